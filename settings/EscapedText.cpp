#include "settings/EscapedText.h"

using namespace Qt::StringLiterals;

QString escapedText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool pairedSurrogate
            = (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            || (c.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate());
        const bool hidden = c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter
            || (c.isSurrogate() && !pairedSurrogate);
        if (hidden)
            result += u"\\u"_s + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
        else
            result += c;
    }
    return result;
}
