#!/usr/bin/env bash
# CI: the install against a directory of real libraries, done as the README tells a user, with
# copies of the stand-ins standing in for them; then the switch back to the stand-ins by ./run.
# Fails loudly unless directories holding the wrong libraries are refused with a message that says
# what is wrong, and the installed package is whole and holds exactly the given libraries.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
[ -x .venv/bin/python ] || { echo "no .venv: run ./run test first" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "given libraries: $*" >&2; exit 1; }

# The given libraries vary the way vendors' do: libQXApi.so without a soname, libQXMarketApi.so a
# symlink to libQXMarketApi.so.1, whose soname that is.
cat >"$work/vary.cmake" <<'CMAKE'
cmake_language(DEFER CALL set_target_properties QXApi PROPERTIES NO_SONAME ON)
cmake_language(DEFER CALL set_target_properties QXMarketApi PROPERTIES SOVERSION 1)
CMAKE
cmake -S standin -B "$work/standin" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PROJECT_INCLUDE="$work/vary.cmake" >/dev/null
cmake --build "$work/standin" >/dev/null
libs="$work/given libs" given="$work/given" site="$work/site"
mkdir -p "$libs" "$given"
cp -P "$work/standin/libQXApi.so" "$work/standin/libQXMarketApi.so" "$work/standin/libQXMarketApi.so.1" "$libs/"
cp -L "$libs/libQXApi.so" "$libs/libQXMarketApi.so.1" "$given/"
[ -L "$libs/libQXMarketApi.so" ] || fail "libQXMarketApi.so is not a symlink"
readelf -d "$libs/libQXApi.so" | grep SONAME >/dev/null && fail "libQXApi.so has a soname"
readelf -d "$libs/libQXMarketApi.so.1" | grep 'soname: \[libQXMarketApi.so.1\]' >/dev/null || fail "libQXMarketApi.so.1 has not its soname"

install() {  # install <library directory> [pip arguments]: the README's command
    local dir=$1
    shift
    .venv/bin/python -m pip install -q --disable-pip-version-check --no-build-isolation "$@" \
        --config-settings=cmake.define.QX_LIBRARY_DIR="$dir" .
}

# A directory that does not hold what the modules need is refused at build time, with a message
# that names the library (or directory) and what is missing: never a package whose modules fail
# to import. refused <case> <directory> <text the message must hold>...
refused() {
    local case=$1 dir=$2
    shift 2
    if install "$dir" --target "$work/refused" >"$work/refused.log" 2>&1; then
        fail "$case: installed"
    fi
    for text in "$@"; do
        grep -qF -- "$text" "$work/refused.log" || { cat "$work/refused.log" >&2; fail "$case: no \"$text\" in the message"; }
    done
    echo "given libraries: refused $case"
}
mkdir -p "$work/swapped" "$work/unrelated" "$work/half" "$work/data" "$work/static" "$work/renamed"
cp "$given/libQXMarketApi.so.1" "$work/swapped/libQXApi.so"
cp "$given/libQXMarketApi.so.1" "$work/swapped/libQXMarketApi.so"
cp "$given/libQXApi.so" "$work/unrelated/libQXApi.so"
cp -L "$(${CXX:-c++} -print-file-name=libstdc++.so.6)" "$work/unrelated/libQXMarketApi.so"
cp "$given/libQXApi.so" "$work/half/libQXApi.so"
# Every function the trading library exports, under its own name, made a variable: a program still
# links against it, and a call jumps into data.
nm -D --defined-only "$given/libQXApi.so" | awk '$2 == "T" { printf "char f%d[16] __asm__(\"%s\") = {1};\n", NR, $3 }' \
    | ${CXX:-c++} -x c -shared -fPIC -o "$work/data/libQXApi.so" -
cp "$given/libQXMarketApi.so.1" "$work/data/libQXMarketApi.so"
# The trading library as a static archive only.
find "$work/standin/CMakeFiles" -name '*.o' ! -path '*/QXMarketApi.dir/*' -print0 | xargs -0 ar rcs "$work/static/libQXApi.a"
cp "$given/libQXMarketApi.so.1" "$work/static/libQXMarketApi.so"
cp "$work/static/libQXApi.a" "$work/renamed/libQXApi.so"
cp "$given/libQXMarketApi.so.1" "$work/renamed/libQXMarketApi.so"
refused "the market library as libQXApi.so" "$work/swapped" \
    "$work/swapped/libQXApi.so" "Quexlink::CFutureApi::CreateFutureApi" "Quexlink::CStockApi::GetVersion"
refused "an unrelated library as libQXMarketApi.so" "$work/unrelated" \
    "$work/unrelated/libQXMarketApi.so" "QXMARKET::CQXMarketDataApi::CreateMarketApi"
refused "a directory without libQXMarketApi.so" "$work/half" "QXMarketApi" "$work/half"
refused "a directory that does not exist" "$work/none" "$work/none"
refused "entry points defined as data" "$work/data" \
    "$work/data/libQXApi.so" "Quexlink::CFutureApi::CreateFutureApi" "Quexlink::CStockApi::GetVersion" "not a function"
refused "a static archive only" "$work/static" "$work/static/libQXApi.a" "not a shared library"
refused "a static archive named libQXApi.so" "$work/renamed" "$work/renamed/libQXApi.so" "not a shared library"

# The README's command, into a directory of its own; the build directory is the one ./run uses.
# Given as a path relative to the project, with a space and a trailing slash, as users write them.
install "$(realpath --relative-to="$root" "$libs")/" --target "$site"
# Nothing may come from the given directory once installed.
mv "$libs" "$work/gone"

# The libraries sit in the distribution's own folder, named after it as its wheel spells it
# (<name>-<version>.dist-info), never at the top of site-packages.
dist_info=("$site"/*.dist-info)
[ ${#dist_info[@]} = 1 ] && [ -d "${dist_info[0]}" ] || fail "not one distribution installed: $(ls "$site")"
dist_info="$(basename "${dist_info[0]}")"
folder="${dist_info%%-*}.libs"
for f in libQXApi.so libQXMarketApi.so.1; do
    [ -f "$site/$folder/$f" ] && [ ! -L "$site/$folder/$f" ] || fail "$f is not installed as a file in $folder/"
    cmp -s "$site/$folder/$f" "$given/$f" || fail "the installed $f is not the given one"
done
[ "$(ls "$site/$folder")" = "$(printf 'libQXApi.so\nlibQXMarketApi.so.1')" ] || fail "$folder/ holds more than the given libraries: $(ls "$site/$folder")"
! compgen -G "$site/lib*" >/dev/null || fail "libraries at the top of the installation: $(ls "$site")"
# Each module names the library it needs, whatever the linker's habit of dropping libraries, and
# finds it in the distribution's folder.
needs() {
    readelf -d "$site"/"$1".*.so | grep -q "(NEEDED).*\[$2\]" || fail "$1 does not name $2 among its libraries"
    readelf -d "$site"/"$1".*.so | grep -qF "Library runpath: [\$ORIGIN/$folder]" || fail "$1 does not look in $folder/"
}
needs qxfuture libQXApi.so
needs qxstock libQXApi.so
needs qxmarket libQXMarketApi.so.1

env -u LD_LIBRARY_PATH -u PYTHONPATH .venv/bin/python -I - "$site" "$folder" <<'PY' || fail "the installed modules do not import and run"
import os, sys
site, libs = os.path.realpath(sys.argv[1]), sys.argv[2]
sys.path.insert(0, site)
import qxfuture, qxmarket, qxstock
for module, api in ((qxfuture, qxfuture.FutureApi), (qxstock, qxstock.StockApi), (qxmarket, qxmarket.MarketApi)):
    assert os.path.dirname(os.path.realpath(module.__file__)) == site, module.__file__
    version = api().getVersion()
    assert isinstance(version, str) and version, (module.__name__, version)
    print(f"{module.__name__}: getVersion() = {version!r}")
with open("/proc/self/maps") as maps:
    loaded = {os.path.realpath(line.split()[-1]) for line in maps if "libQX" in line}
expected = {os.path.join(site, libs, "libQXApi.so"), os.path.join(site, libs, "libQXMarketApi.so.1")}
assert loaded == expected, f"libraries loaded from {sorted(loaded)}, not {sorted(expected)}"
PY

# A plain ./run builds and links the stand-ins again, whatever the build's cache remembers.
./run test -q tests/test_lifecycle.py >/dev/null || fail "./run test after the install failed"
venv_site="$(.venv/bin/python -c 'import qxfuture, os; print(os.path.dirname(os.path.realpath(qxfuture.__file__)))')"
# The given libQXApi.so has no soname; the stand-in built here has one.
readelf -d "$venv_site/$folder/libQXApi.so" | grep 'soname: \[libQXApi.so\]' >/dev/null || fail "./run did not install the stand-in libQXApi.so"
[ ! -e "$venv_site/$folder/libQXMarketApi.so.1" ] || fail "./run installed the given libQXMarketApi.so.1"
! compgen -G "$venv_site/libQX*" >/dev/null || fail "libraries at the top of site-packages after ./run"
readelf -d "$venv_site"/qxmarket*.so | grep 'NEEDED.*\[libQXMarketApi.so\]' >/dev/null || fail "./run's qxmarket does not link the stand-in"
echo "given libraries: installed whole, imported and called; ./run is back on the stand-ins"
