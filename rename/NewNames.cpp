#include "rename/NewNames.h"

#include "platform/FileNames.h"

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

InsertedText::InsertedText(const QString &text)
    : m_text(text)
    , m_utf8(text.toUtf8())
    , m_joinsAsBytes(text.isEmpty() || isPlainFileName(text))
{
}

RuleNamesBase::RuleNamesBase(EmptyNameCheck emptyNameCheck, Reading reading)
    : m_emptyNameCheck(emptyNameCheck)
    , m_reading(reading)
{
}

QString RuleNamesBase::oldText() const
{
    return m_readAsText ? m_oldName : m_oldNames->name(m_index);
}

QString RuleNamesBase::newText() const
{
    // A name read as bytes is built in UTF-8 that decodes to the text it stands for.
    return m_readAsText ? m_newName : m_newNames->name(m_index);
}
