#include "rename/NewNames.h"

#include "platform/OperationError.h"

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
