#!/usr/bin/env bash
# CI: the install against a directory of real libraries, done as the README tells a user, with
# copies of the stand-ins standing in for them; then the switch back to the stand-ins by ./run.
# Fails loudly unless the installed package is whole and holds exactly the given libraries.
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
libs="$work/libs" given="$work/given" site="$work/site"
mkdir -p "$libs" "$given"
cp -P "$work/standin/libQXApi.so" "$work/standin/libQXMarketApi.so" "$work/standin/libQXMarketApi.so.1" "$libs/"
cp -L "$libs/libQXApi.so" "$libs/libQXMarketApi.so.1" "$given/"
[ -L "$libs/libQXMarketApi.so" ] || fail "libQXMarketApi.so is not a symlink"
readelf -d "$libs/libQXApi.so" | grep SONAME >/dev/null && fail "libQXApi.so has a soname"
readelf -d "$libs/libQXMarketApi.so.1" | grep 'soname: \[libQXMarketApi.so.1\]' >/dev/null || fail "libQXMarketApi.so.1 has not its soname"

# The README's command, into a directory of its own; the build directory is the one ./run uses.
.venv/bin/python -m pip install -q --disable-pip-version-check --no-build-isolation --target "$site" \
    --config-settings=cmake.define.QX_LIBRARY_DIR="$libs" .
# Nothing may come from the given directory once installed.
mv "$libs" "$work/libs-gone"

for f in libQXApi.so libQXMarketApi.so.1; do
    [ -f "$site/$f" ] && [ ! -L "$site/$f" ] || fail "$f is not installed as a file beside the modules"
    cmp -s "$site/$f" "$given/$f" || fail "the installed $f is not the given one"
done
[ ! -e "$site/libQXMarketApi.so" ] || fail "a stand-in libQXMarketApi.so was installed too"

env -u LD_LIBRARY_PATH -u PYTHONPATH .venv/bin/python -I - "$site" <<'PY' || fail "the installed modules do not import and run"
import os, sys
site = os.path.realpath(sys.argv[1])
sys.path.insert(0, site)
import qxfuture, qxmarket, qxstock
for module, api in ((qxfuture, qxfuture.FutureApi), (qxstock, qxstock.StockApi), (qxmarket, qxmarket.MarketApi)):
    assert os.path.dirname(os.path.realpath(module.__file__)) == site, module.__file__
    version = api().getVersion()
    assert isinstance(version, str) and version, (module.__name__, version)
    print(f"{module.__name__}: getVersion() = {version!r}")
with open("/proc/self/maps") as maps:
    loaded = {os.path.realpath(line.split()[-1]) for line in maps if "libQX" in line}
expected = {os.path.join(site, "libQXApi.so"), os.path.join(site, "libQXMarketApi.so.1")}
assert loaded == expected, f"libraries loaded from {sorted(loaded)}, not {sorted(expected)}"
PY

# A plain ./run builds and links the stand-ins again, whatever the build's cache remembers.
./run test -q tests/test_lifecycle.py >/dev/null || fail "./run test after the install failed"
venv_site="$(.venv/bin/python -c 'import qxfuture, os; print(os.path.dirname(os.path.realpath(qxfuture.__file__)))')"
# The given libQXApi.so has no soname; the stand-in built here has one.
readelf -d "$venv_site/libQXApi.so" | grep 'soname: \[libQXApi.so\]' >/dev/null || fail "./run did not install the stand-in libQXApi.so"
[ ! -e "$venv_site/libQXMarketApi.so.1" ] || fail "./run installed the given libQXMarketApi.so.1"
readelf -d "$venv_site"/qxmarket*.so | grep 'NEEDED.*\[libQXMarketApi.so\]' >/dev/null || fail "./run's qxmarket does not link the stand-in"
echo "given libraries: installed whole, imported and called; ./run is back on the stand-ins"
