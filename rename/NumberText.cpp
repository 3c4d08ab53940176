#include "rename/NumberText.h"

#include "platform/OperationError.h"
#include "rename/RunMessages.h"

#include <QStringView>

#include <limits>
#include <optional>

namespace NumberText {

namespace {

    struct DecimalNumber {
        bool negative = false;
        QStringView whole; // digits before the decimal point, possibly none
        QStringView fraction; // digits after it, possibly none
    };

    bool isAsciiDigit(QChar c)
    {
        return c >= u'0' && c <= u'9';
    }

    qsizetype digitRunEnd(QStringView text, qsizetype from)
    {
        while (from < text.size() && isAsciiDigit(text[from]))
            ++from;
        return from;
    }

    std::optional<DecimalNumber> parseDecimal(const QString &text)
    {
        const QStringView number = QStringView(text).trimmed();
        DecimalNumber result;
        qsizetype pos = 0;
        if (pos < number.size() && (number[pos] == u'+' || number[pos] == u'-')) {
            result.negative = number[pos] == u'-';
            ++pos;
        }
        const qsizetype wholeEnd = digitRunEnd(number, pos);
        result.whole = number.sliced(pos, wholeEnd - pos);
        pos = wholeEnd;
        if (pos < number.size() && number[pos] == u'.') {
            const qsizetype fractionEnd = digitRunEnd(number, pos + 1);
            result.fraction = number.sliced(pos + 1, fractionEnd - pos - 1);
            pos = fractionEnd;
        }
        if (pos != number.size() || (result.whole.isEmpty() && result.fraction.isEmpty()))
            return std::nullopt;
        return result;
    }

} // namespace

bool isNumericText(const QString &text)
{
    return parseDecimal(text).has_value();
}

qint32 toInt32(const QString &text)
{
    const std::optional<DecimalNumber> number = parseDecimal(text);
    if (!number)
        throw OperationError(RunMessages::kNotANumber.arg(text));

    QStringView whole = number->whole;
    while (!whole.isEmpty() && whole.front() == u'0')
        whole = whole.sliced(1);
    const auto outOfRange
        = [&] { return OperationError(RunMessages::kNumberOutOfRange.arg(text)); };
    // Eleven significant digits or more are beyond 32 bits even after rounding.
    if (whole.size() > 10)
        throw outOfRange();
    qint64 magnitude = 0;
    for (QChar digit : whole)
        magnitude = magnitude * 10 + (digit.unicode() - u'0');

    const QStringView fraction = number->fraction;
    if (!fraction.isEmpty()) {
        // Above a half rounds up, below it down, and exactly a half to the even neighbour.
        const QChar first = fraction.front();
        bool aboveHalf = first > u'5';
        for (QChar digit : fraction.sliced(1))
            aboveHalf = aboveHalf || (first == u'5' && digit != u'0');
        if (aboveHalf || (first == u'5' && magnitude % 2 != 0))
            ++magnitude;
    }

    const qint64 value = number->negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw outOfRange();
    return static_cast<qint32>(value);
}

} // namespace NumberText
