#include "rename/NewNames.h"

#include "platform/OperationError.h"
#include "rename/TextFunctions.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

JoinedNames::JoinedNames(const QString &text, bool front)
    : m_front(front)
{
    m_text.append(QStringView(text));
}

NewNameBuilder::Built JoinedNames::build(
    const FileNamePool &oldNames, qsizetype index, FileNamePool &newNames)
{
    m_oldNames = &oldNames;
    m_newNames = &newNames;
    m_index = index;
    if (m_front)
        newNames.appendJoined(m_text.at(0), oldNames.at(index));
    else
        newNames.appendJoined(oldNames.at(index), m_text.at(0));
    return Built::Renamable;
}

RuleNames::RuleNames(NameRule rule, EmptyNameCheck emptyNameCheck)
    : m_rule(std::move(rule))
    , m_emptyNameCheck(emptyNameCheck)
{
}

NewNameBuilder::Built RuleNames::build(
    const FileNamePool &oldNames, qsizetype index, FileNamePool &newNames)
{
    oldNames.at(index).decode(m_oldName);
    bool renamed = false;
    try {
        renamed = m_rule(m_oldName, m_newName);
    } catch (const OperationError &) {
        return Built::Failed;
    }
    if (!renamed) {
        newNames.append(oldNames.at(index));
        return Built::PassedOver;
    }
    const bool renamable = newNames.appendNewName(m_newName);
    if (m_emptyNameCheck == EmptyNameCheck::On && m_newName.isEmpty())
        return Built::EmptyName;
    return renamable ? Built::Renamable : Built::Refused;
}

namespace {

// Sets text to the parts one after another, in the room text has where that is enough.
void setJoined(QString &text, std::initializer_list<QStringView> parts)
{
    qsizetype size = 0;
    for (const QStringView part : parts)
        size += part.size();
    text.resize(size);
    QChar *out = text.data();
    for (const QStringView part : parts)
        out = std::copy(part.begin(), part.end(), out);
}

} // namespace

NameRule addNameRule(const QString &text, AddPlace place)
{
    switch (place) {
    case AddPlace::Front:
        return [&text](const QString &name, QString &newName) {
            setJoined(newName, { text, name });
            return true;
        };
    case AddPlace::Back:
        return [&text](const QString &name, QString &newName) {
            setJoined(newName, { name, text });
            return true;
        };
    case AddPlace::BeforeLastFour:
        break;
    }
    // A name shorter than four characters makes the first part negative: a trapped failure.
    return [&text](const QString &name, QString &newName) {
        setJoined(newName,
            { TextFunctions::leftChars(name, name.size() - 4), text,
                TextFunctions::rightChars(name, 4) });
        return true;
    };
}
