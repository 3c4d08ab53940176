# Sourced by the Windows scripts: runs Windows programs under Wine, headless, quietly and with the
# ANSI code page of Japanese Windows (932).
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Wine takes the ANSI code page from the Unix locale; ja_JP.UTF-8 gives 932. A private copy of the
# locale, made once in the folder $1, spares the system's locale set-up. One that an interrupted
# run left incomplete (the locale then falls back to ASCII) is made again.
wine_japanese_locale() {
    if [ "$(LOCPATH=$1 LC_ALL=ja_JP.UTF-8 locale charmap 2>/dev/null)" != UTF-8 ]; then
        rm -rf "$1/ja_JP.UTF-8"
        mkdir -p "$1"
        localedef -i ja_JP -f UTF-8 "$1/ja_JP.UTF-8"
        [ "$(LOCPATH=$1 LC_ALL=ja_JP.UTF-8 locale charmap)" = UTF-8 ] \
            || { echo "The Japanese locale in $1 is incomplete." >&2; return 1; }
    fi
    export LOCPATH=$1
    # The shell itself cannot take the private locale (it reads LOCPATH only at its start).
    { export LC_ALL=ja_JP.UTF-8; } 2>/dev/null
}

# Starts Wine in the folder $1, making it first if it does not exist. The null graphics driver
# lets window programs run without a display. Wine marks files whose names begin with "." as
# hidden, which Windows does not: ShowDotFiles makes them ordinary files, as on Windows. Wine then
# ends, so that its next start reads these settings; its server and services start again and stay
# up until wine_stop: started by a later program they would inherit that program's output, and
# whoever reads that output (CTest) would wait for them to end.
wine_start() {
    export WINEPREFIX=$1
    "$wine" wineboot --init >/dev/null 2>&1
    "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
    "$wine" reg add 'HKCU\Software\Wine' /v ShowDotFiles /d Y /f >/dev/null 2>&1
    "$wineserver" -w
    "$wineserver" -p
    "$wine" wineboot >/dev/null 2>&1
}

wine_stop() {
    "$wineserver" -k 2>/dev/null || true
}
