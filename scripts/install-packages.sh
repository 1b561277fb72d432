#!/usr/bin/env bash
# Installs whatever is missing from packages.txt. With --test, the packages of the tests as well.
set -euo pipefail

list=$(grep -v '^#' "$(dirname "$0")/packages.txt")
if [ "${1:-}" = --test ]; then
    wanted=$(grep -v '^\[' <<<"$list")
else
    wanted=$(sed '/^\[test\]/,$d' <<<"$list")
fi

if ! command -v apt-get >/dev/null; then
    echo "This is not a Debian system. If the build fails, install your system's equivalents of:" >&2
    echo "$wanted" | xargs | fold -s >&2
    exit 0
fi

missing=()
for package in $wanted; do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -gt 0 ] || exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" = 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
