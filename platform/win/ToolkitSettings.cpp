#include "platform/ToolkitSettings.h"

#include <QScopeGuard>

#include <windows.h>

void withoutToolkitSettings(const std::function<void()> &step)
{
    // Qt keeps them in the registry under HKEY_CURRENT_USER\Software\QtProject, a key it makes
    // when it first reads them. While step runs, this process's HKEY_CURRENT_USER names the user's
    // Environment key, opened for reading only: it holds no Software key, and none can be made
    // in it, so Qt finds no settings and its writes fail. Other processes see the registry as it
    // is.
    HKEY readOnly = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Environment", 0, KEY_READ, &readOnly) != ERROR_SUCCESS
        || RegOverridePredefKey(HKEY_CURRENT_USER, readOnly) != ERROR_SUCCESS) {
        if (readOnly)
            RegCloseKey(readOnly);
        step();
        return;
    }
    const auto restore = qScopeGuard([readOnly] {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(readOnly);
    });
    step();
}
