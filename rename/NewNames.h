#pragma once

#include "platform/FileNamePool.h"
#include "platform/OperationError.h"
#include "rename/RunFields.h"
#include "rename/TextFunctions.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <QUtf8StringView>

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>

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

// A text that a rule puts into new names, in the form that each reading of a name joins: the
// text itself into a name read as text, its UTF-8 into an ASCII name read as its bytes.
class InsertedText {
public:
    explicit InsertedText(const QString &text);

    QStringView joinedTo(QStringView) const { return m_text; }
    QUtf8StringView joinedTo(QLatin1StringView) const { return m_utf8; }
    // Whether names may be read as their bytes for it: where it is a plain file name itself (or
    // empty), its joins with an ASCII name's parts hold only units a file name may hold, and
    // their UTF-8 is the join of the parts' UTF-8.
    bool joinsAsBytes() const { return m_joinsAsBytes; }

private:
    QString m_text;
    QByteArray m_utf8;
    bool m_joinsAsBytes;
};

// Sets text to the parts one after another, in the room text has where that is enough.
template <typename Result, typename... Parts> void setJoined(Result &text, Parts... parts)
{
    text.resize((qsizetype(0) + ... + parts.size()));
    auto *out = text.data();
    ((out = std::copy(parts.begin(), parts.end(), out)), ...);
}

// The add's rule at place: text in front of each name, behind it, or before its last four
// characters. Where names join as units the run joins them instead (for a text that makes every
// name one a file may take). text must outlive the rule.
inline auto addNameRule(const InsertedText &text, AddPlace place)
{
    return [&text, place](auto name, auto &newName) {
        switch (place) {
        case AddPlace::Front:
            setJoined(newName, text.joinedTo(name), name);
            break;
        case AddPlace::Back:
            setJoined(newName, name, text.joinedTo(name));
            break;
        case AddPlace::BeforeLastFour:
            // A name shorter than four characters makes the first part negative: a trapped
            // failure.
            setJoined(newName, TextFunctions::leftChars(name, name.size() - 4), text.joinedTo(name),
                TextFunctions::rightChars(name, 4));
            break;
        }
        return true;
    };
}

// The new names of one operation's rule. The rule puts the new name of a file from its old name
// into newName, or returns false when the file is passed over and keeps its name; it throws
// OperationError for a trapped failure. It is called as rule(QStringView oldName, QString &newName)
// for a name read as text, and, where it may read names as their bytes, as
// rule(QLatin1StringView oldName, QByteArray &newName) for an ASCII name, its new name in UTF-8:
// no name is decoded and no new name encoded. newName holds the last file's new name, whose room
// the rule may use.
class RuleNamesBase : public NewNameBuilder {
public:
    enum class EmptyNameCheck { Off, On };
    enum class Reading {
        AsText, // every name
        BytesWhereAscii, // where the texts the rule inserts join as bytes (InsertedText)
    };

    QString oldText() const override;
    QString newText() const override;

protected:
    RuleNamesBase(EmptyNameCheck emptyNameCheck, Reading reading);
    // Appends the new name of the file last read from the rule's outcome (renamed: whether it
    // was not passed over; newName: the text or the UTF-8 the rule built) and says what it is.
    // Inline, for each form apart (its gain: the README, Benchmarks, Tuned code).
    template <typename NewName>
    Built built(
        bool renamed, const FileNamePool &oldNames, FileNamePool &newNames, const NewName &newName)
    {
        if (!renamed) {
            newNames.append(oldNames.at(m_index));
            return Built::PassedOver;
        }
        bool renamable = false;
        if constexpr (std::is_same_v<NewName, QString>)
            renamable = newNames.appendNewName(newName);
        else
            renamable = newNames.appendNewNameUtf8(newName);
        if (m_emptyNameCheck == EmptyNameCheck::On && newName.isEmpty())
            return Built::EmptyName;
        return renamable ? Built::Renamable : Built::Refused;
    }

    const EmptyNameCheck m_emptyNameCheck;
    const Reading m_reading;
    // The last name built, for the texts of a box.
    const FileNamePool *m_oldNames = nullptr;
    const FileNamePool *m_newNames = nullptr;
    qsizetype m_index = 0;
    bool m_readAsText = true;
    // Each text is made in the room of the one before.
    QString m_oldName;
    QString m_newName;
    QByteArray m_newUtf8;
};

template <typename Rule> class RuleNames final : public RuleNamesBase {
public:
    RuleNames(Rule rule, EmptyNameCheck emptyNameCheck, Reading reading = Reading::AsText)
        : RuleNamesBase(emptyNameCheck, reading)
        , m_rule(std::move(rule))
    {
    }

    Built build(const FileNamePool &oldNames, qsizetype index, FileNamePool &newNames) override
    {
        m_oldNames = &oldNames;
        m_newNames = &newNames;
        m_index = index;
        const NativeFileName oldName = oldNames.at(index);
        const std::optional<QLatin1StringView> bytes
            = m_reading == Reading::BytesWhereAscii ? oldName.asciiText() : std::nullopt;
        m_readAsText = !bytes;
        bool renamed = false;
        try {
            if (bytes) {
                renamed = m_rule(*bytes, m_newUtf8);
            } else {
                oldName.decode(m_oldName);
                renamed = m_rule(QStringView(m_oldName), m_newName);
            }
        } catch (const OperationError &) {
            return Built::Failed;
        }
        return bytes ? built(renamed, oldNames, newNames, m_newUtf8)
                     : built(renamed, oldNames, newNames, m_newName);
    }

private:
    Rule m_rule;
};
