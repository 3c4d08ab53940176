// sendkeys <title> <seconds> <key>...: waits at most that long for a shown top-level window of
// that title, brings it to the front and types the keys into it as the keyboard would: "{tab}",
// "{enter}" and "{alt+<letter>}" are those keys, any other argument is typed as text. Exits with 1
// when no such window appeared or the input was not taken.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

INPUT virtualKey(WORD key, bool up)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

INPUT character(wchar_t c, bool up)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = c;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

std::vector<INPUT> keystrokes(const wchar_t *key)
{
    if (std::wcscmp(key, L"{tab}") == 0)
        return { virtualKey(VK_TAB, false), virtualKey(VK_TAB, true) };
    if (std::wcscmp(key, L"{enter}") == 0)
        return { virtualKey(VK_RETURN, false), virtualKey(VK_RETURN, true) };
    if (std::wcsncmp(key, L"{alt+", 5) == 0 && std::wcslen(key) == 7 && key[6] == L'}') {
        const WORD letter = static_cast<WORD>(std::towupper(key[5]));
        return { virtualKey(VK_MENU, false), virtualKey(letter, false), virtualKey(letter, true),
            virtualKey(VK_MENU, true) };
    }
    std::vector<INPUT> inputs;
    for (const wchar_t *c = key; *c; ++c) {
        inputs.push_back(character(*c, false));
        inputs.push_back(character(*c, true));
    }
    return inputs;
}

} // namespace

int main()
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 4) {
        std::fprintf(stderr, "usage: sendkeys <title> <seconds> <key>...\n");
        return 2;
    }
    const int tries = _wtoi(argv[2]) * 10;
    HWND window = nullptr;
    for (int i = 0; i < tries && !window; ++i) {
        const HWND found = FindWindowW(nullptr, argv[1]);
        if (found && IsWindowVisible(found))
            window = found;
        else
            Sleep(100);
    }
    if (!window) {
        std::fprintf(stderr, "sendkeys: no such window appeared\n");
        return 1;
    }
    SetForegroundWindow(window);
    // Each key waits for the one before it to be handled, as a typist's would.
    for (int i = 3; i < argc; ++i) {
        for (INPUT input : keystrokes(argv[i])) {
            if (SendInput(1, &input, sizeof input) != 1) {
                std::fprintf(stderr, "sendkeys: the input was refused\n");
                return 1;
            }
            Sleep(20);
        }
        Sleep(200);
    }
    return 0;
}
