#!/usr/bin/env bash
# The Windows side, checked from Linux: the tests of the text helpers and of standard output lines
# built natively and with mingw-w64 and run under Wine, the Windows headers compiled together, and
# the stand-in DLLs cross-built with the project's CMake. Needs mingw-w64 and Wine (CI installs
# them: .ci/native_tools.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build/native"
cxx_win=x86_64-w64-mingw32-g++-posix

step() { printf '\n== %s\n' "$*"; }

find_wine() {
    command -v wine64 || command -v wine || { [ -x /usr/lib/wine/wine64 ] && echo /usr/lib/wine/wine64; } || true
}

if ! command -v "$cxx_win" >/dev/null || [ -z "$(find_wine)" ]; then
    echo "need $cxx_win (Debian: g++-mingw-w64-x86-64-posix) and Wine (wine64); .ci/native_tools.sh installs them" >&2
    exit 1
fi
wine="$(find_wine)"
wineserver="$(command -v wineserver || echo "$(dirname "$(readlink -f "$wine")")/wineserver")"

rm -rf "$out/standin"
mkdir -p "$out"
prefix="$(mktemp -d)"
cleanup() {
    WINEPREFIX="$prefix" "$wineserver" -k >/dev/null 2>&1 || true
    rm -rf "$prefix"
}
trap cleanup EXIT

flags=(-std=c++17 -O2 -Wall -Wextra -Werror -I"$root" -I"$root/include")

step "text helpers, Linux branch"
g++ "${flags[@]}" "$root/tests/native/text_test.cpp" -o "$out/text_test"
"$out/text_test"

step "standard output lines, Linux branch"
g++ "${flags[@]}" "$root/tests/native/line_test.cpp" -o "$out/line_test"
(cd "$out" && timeout 120 ./line_test)  # a hung write fails, not waits

step "text helpers, Windows branch (mingw-w64, under Wine)"
"$cxx_win" "${flags[@]}" -static "$root/tests/native/text_test.cpp" -o "$out/text_test.exe"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# A new prefix says a few words on its first start; the test's own output follows alone.
"$wine" wineboot --init >"$out/wineboot.log" 2>&1 || { cat "$out/wineboot.log"; exit 1; }
"$wine" "$out/text_test.exe"

step "standard output lines, Windows branch (mingw-w64, under Wine)"
"$cxx_win" "${flags[@]}" -static "$root/tests/native/line_test.cpp" -o "$out/line_test.exe"
(cd "$out" && timeout 120 "$wine" ./line_test.exe)

step "Windows headers together (mingw-w64)"
"$cxx_win" "${flags[@]}" -fsyntax-only "$root/tests/native/windows_headers.cpp"
echo "ok"

step "stand-in DLLs (mingw-w64, the project's CMake)"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$root/standin" -B "$out/standin" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" >"$out/standin.log" 2>&1 \
    && cmake --build "$out/standin" -j "$(nproc)" >>"$out/standin.log" 2>&1 \
    || { cat "$out/standin.log"; exit 1; }
ls "$out/standin" | grep -E '_x64\.dll(\.a)?$'
