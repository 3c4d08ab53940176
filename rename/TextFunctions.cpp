#include "rename/TextFunctions.h"

#include "platform/OperationError.h"
#include "rename/RunMessages.h"

namespace TextFunctions {

void throwNegativeLength(qint64 n)
{
    throw OperationError(RunMessages::kNegativeLength.arg(n));
}

} // namespace TextFunctions
