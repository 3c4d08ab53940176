#include "platform/FontWarmUp.h"

// Qt asks Windows for its fonts when the first font is needed; there is nothing to read ahead.
FontWarmUp::FontWarmUp() = default;
