#include "rename/TextFunctions.h"

#include "platform/OperationError.h"
#include "rename/RunMessages.h"

namespace TextFunctions {

void requireLength(qint64 n)
{
    if (n < 0)
        throw OperationError(RunMessages::kNegativeLength.arg(n));
}

} // namespace TextFunctions
