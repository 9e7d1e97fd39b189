#!/usr/bin/env bash
# Installs the Debian packages listed in the given files (one a line, '#'
# starts a comment) that are not installed yet, as root or through sudo.
set -euo pipefail
mapfile -t wanted < <(cat "$@" | grep -v -e '^#' -e '^[[:space:]]*$')
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
((${#missing[@]})) || exit 0
echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" != 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
# A package of a server (nginx) would start it as a system service: the
# project runs its servers itself, so no service starts while installing.
policy=/usr/sbin/policy-rc.d
denied=
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | "${sudo[@]}" tee "$policy" >/dev/null
  "${sudo[@]}" chmod 755 "$policy"
  denied=1
  trap '"${sudo[@]}" rm -f "$policy"' EXIT
fi
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
[ -z "$denied" ] || { "${sudo[@]}" rm -f "$policy"; trap - EXIT; }
