#include "rename/TextFunctions.h"

#include "platform/OperationError.h"
#include "rename/RunMessages.h"

namespace TextFunctions {

namespace {

    void requireLength(qint64 n)
    {
        if (n < 0)
            throw OperationError(RunMessages::kNegativeLength.arg(n));
    }

} // namespace

QString leftChars(const QString &text, qint64 n)
{
    requireLength(n);
    return text.left(n);
}

QString rightChars(const QString &text, qint64 n)
{
    requireLength(n);
    return text.right(n);
}

} // namespace TextFunctions
