#!/usr/bin/env bash
# CI set-up for the Windows checks (tests/native/run.sh): installs mingw-w64 (its posix thread
# model, the one with std::thread) and Wine from Debian when they are missing. Needs root.
set -euo pipefail
packages=(g++-mingw-w64-x86-64-posix wine64)
dpkg -s "${packages[@]}" >/dev/null 2>&1 && exit 0
if [ "$(id -u)" != 0 ]; then
    echo "native tools: need ${packages[*]}: install them as root" >&2
    exit 1
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
echo "native tools: installing ${packages[*]}"
{ DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${packages[@]}"; } >"$log" 2>&1 ||
    { cat "$log" >&2; exit 1; }
