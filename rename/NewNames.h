#pragma once

#include "platform/FileNamePool.h"
#include "rename/RunFields.h"

#include <QString>

#include <functional>

// How a run builds each file's new name into its table of new names, one file after another in
// list order. A run chooses one builder and keeps it for every file.
class NewNameBuilder {
public:
    enum class Built {
        Renamable, // a name a file may take
        Refused, // a name no rename may take (newNameRefusal says why)
        PassedOver, // the file keeps its name: its old name was appended
        EmptyName, // an empty name, where the operation stops at one
        Failed, // the rule failed (a trapped failure)
    };

    virtual ~NewNameBuilder() = default;
    // Appends the new name of the file at index to newNames, unless the rule failed.
    virtual Built build(const FileNamePool &oldNames, qsizetype index, FileNamePool &newNames) = 0;
    // The old and the new name of the file last built, as text, for a box.
    virtual QString oldText() const = 0;
    virtual QString newText() const = 0;
};

// An add in front of or behind every name that joins the text's units to each old name's, so that
// the run reads no name as text: only where names join as units (kNamesJoinAsUnits) and the text
// makes every new name one that a file may take.
class JoinedNames final : public NewNameBuilder {
public:
    JoinedNames(const QString &text, bool front);
    Built build(const FileNamePool &oldNames, qsizetype index, FileNamePool &newNames) override;
    QString oldText() const override { return m_oldNames->name(m_index); }
    QString newText() const override { return m_newNames->name(m_index); }

private:
    FileNamePool m_text; // its one name: the text in the system's form
    bool m_front;
    const FileNamePool *m_oldNames = nullptr;
    const FileNamePool *m_newNames = nullptr;
    qsizetype m_index = 0;
};

// The rule of one operation over the names as text: puts the new name of a file from its old name
// into newName, or returns false when the file is passed over and keeps its name. newName holds
// the last file's new name, whose room the rule may use. Throws OperationError for a trapped
// failure.
using NameRule = std::function<bool(const QString &oldName, QString &newName)>;

// The add's rule at place, over the names as text: text in front of each name, behind it, or
// before its last four characters. Where names join as units the run joins them instead (for a
// text that makes every name one a file may take). text must outlive the rule.
NameRule addNameRule(const QString &text, AddPlace place);

class RuleNames final : public NewNameBuilder {
public:
    enum class EmptyNameCheck { Off, On };

    RuleNames(NameRule rule, EmptyNameCheck emptyNameCheck);
    Built build(const FileNamePool &oldNames, qsizetype index, FileNamePool &newNames) override;
    QString oldText() const override { return m_oldName; }
    QString newText() const override { return m_newName; }

private:
    NameRule m_rule;
    EmptyNameCheck m_emptyNameCheck;
    // Each text is made in the room of the one before.
    QString m_oldName;
    QString m_newName;
};
