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

QStringView leftChars(QStringView text, qint64 n)
{
    requireLength(n);
    return text.left(n);
}

QStringView rightChars(QStringView text, qint64 n)
{
    requireLength(n);
    return text.right(n);
}

} // namespace TextFunctions
