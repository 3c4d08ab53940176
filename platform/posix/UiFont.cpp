#include "platform/UiFont.h"

std::optional<QFont> systemUiFont()
{
    return std::nullopt;
}
