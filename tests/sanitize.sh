#!/usr/bin/env bash
# Builds the modules and the stand-ins for debugging (assertions on) with AddressSanitizer and
# UndefinedBehaviorSanitizer into a venv and build directory of their own (.venv-sanitize,
# build/sanitize) and runs the test suite under them; any sanitizer report fails the run.
# Usage: ./run sanitize [pytest arguments]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
python="${QX_PYTHON:-python3.10}"
venv="$root/.venv-sanitize"
logs="$root/build/sanitize/reports"

if [ ! -x "$venv/bin/python" ]; then
    "$python" -m venv "$venv"
fi
requires="$("$venv/bin/python" build_requires.py)"
mapfile -t build_requires <<<"$requires"
"$venv/bin/python" -m pip install -q --disable-pip-version-check "${build_requires[@]}"
# A Debug build: the assertions of the modules, the stand-ins and pybind11 are on too. The tests
# are told, for the few texts pybind11 words differently then.
export QX_BUILD_TYPE=Debug
"$venv/bin/python" -m pip install -q --disable-pip-version-check --no-build-isolation \
    --config-settings=cmake.define.QX_SANITIZE=ON "--config-settings=cmake.build-type=$QX_BUILD_TYPE" \
    --config-settings=cmake.define.QX_LIBRARY_DIR= \
    "--config-settings=build-dir=build/sanitize/{wheel_tag}" ".[test]"

# The interpreter is not instrumented, so the runtime is preloaded, with the C++ runtime (loaded
# before it, the sanitizer could not intercept C++ exceptions). CPython keeps memory at exit on
# purpose: no leak report. Python's own allocator is bypassed so that the modules' reads of freed
# Python objects are seen too.
libasan="$(${CXX:-c++} -print-file-name=libasan.so)"
libstdcxx="$(${CXX:-c++} -print-file-name=libstdc++.so.6)"
for lib in "$libasan" "$libstdcxx"; do
    [ -f "$lib" ] || { echo "$lib not found (install the compiler's libasan)" >&2; exit 1; }
done
# Not the programs that end while callbacks run: CPython ends such threads with a forced unwind
# through instrumented frames, which AddressSanitizer cannot follow (it reports the redzones left
# on the ended thread's stack as overflows).
rm -rf "$logs" && mkdir -p "$logs"
status=0
LD_PRELOAD="$libasan:$libstdcxx" PYTHONMALLOC=malloc \
ASAN_OPTIONS="detect_leaks=0:log_path=$logs/asan:halt_on_error=1" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$logs/ubsan:suppressions=$root/tests/ubsan.supp" \
    "$venv/bin/python" -m pytest -p no:cacheprovider --ignore=tests/test_ending.py "$@" || status=$?

if compgen -G "$logs/*" >/dev/null; then
    echo "sanitizer reports:" >&2
    cat "$logs"/* >&2
    exit 1
fi
exit "$status"
