// closewindow <title> <seconds>: waits at most that long for a shown top-level window of that
// title, then asks it to close with the WM_CLOSE message its close button sends, and leaves the
// rest to the program. Exits with 1 when no such window appeared.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: closewindow <title> <seconds>\n");
        return 2;
    }
    const int tries = std::atoi(argv[2]) * 10;
    for (int i = 0; i < tries; ++i) {
        const HWND window = FindWindowA(nullptr, argv[1]);
        if (window && IsWindowVisible(window))
            return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
        Sleep(100);
    }
    std::fprintf(stderr, "closewindow: no window \"%s\" appeared\n", argv[1]);
    return 1;
}
