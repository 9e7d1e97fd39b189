#!/usr/bin/env bash
# Serves the built web site with Debian's nginx in the foreground, on
# 127.0.0.1 only, as web/nginx.conf.in says, until Ctrl+C or SIGTERM.
#   serve-web.sh SITE_FOLDER PORT
# The filled-in configuration and nginx's own files (its process id, its
# temporary folders) live in a new folder under ${TMPDIR:-/tmp}, removed when
# the server stops.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
site=$(cd "$1" && pwd)
port=$2
if [ "$(id -u)" = 0 ] && ! runuser -u nobody -- test -r "$site/index.html"; then
  # Started by root, nginx serves from worker processes running as nobody.
  echo "nginx's workers (user nobody) cannot read $site: make it and its parent folders readable by all" >&2
  exit 1
fi
runtime=$(mktemp -d "${TMPDIR:-/tmp}/guess-the-number-nginx.XXXXXX")
trap 'rm -rf "$runtime"' EXIT
sed -e "s|@SITE@|$site|g" -e "s|@PORT@|$port|g" -e "s|@RUNTIME@|$runtime|g" \
  "$root/web/nginx.conf.in" > "$runtime/nginx.conf"
/usr/sbin/nginx -e stderr -p "$runtime" -c "$runtime/nginx.conf" &
server=$!
# Stopping this script stops nginx (a quick shutdown, as on Ctrl+C).
trap 'kill -TERM "$server" 2>/dev/null' TERM INT
status=0
wait "$server" || status=$?
# After a signal, wait for nginx itself to finish.
while kill -0 "$server" 2>/dev/null; do wait "$server" || true; done
exit "$status"
