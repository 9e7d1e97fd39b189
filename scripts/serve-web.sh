#!/usr/bin/env bash
# Serves the built web site with Debian's nginx in the foreground, on
# 127.0.0.1 only, as web/nginx.conf.in says, until Ctrl+C or SIGTERM.
#   serve-web.sh SITE_FOLDER PORT
# nginx serves a copy of the site in a new folder of its own under
# ${TMPDIR:-/tmp}, beside the filled-in configuration and nginx's own files
# (its process id, its temporary folders); the folder is removed when the
# server stops. Started by root, nginx serves from worker processes running as
# nobody: they read only that copy, never the folder the site was built in,
# which may lie in a private home (mode 0700) and stays as it is.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
site=$(cd "$1" && pwd)
port=$2
[ -f "$site/index.html" ] || { echo "no site in $site: build it first (./run web)" >&2; exit 1; }
umask 022
runtime=$(mktemp -d "${TMPDIR:-/tmp}/guess-the-number-nginx.XXXXXX")
trap 'rm -rf "$runtime"' EXIT
chmod 755 "$runtime"
cp -R --preserve=timestamps "$site" "$runtime/site"  # the same Last-Modified and ETag as the built files
chmod -R u=rwX,go=rX "$runtime/site"
if [ "$(id -u)" = 0 ] && ! runuser -u nobody -- test -r "$runtime/site/index.html"; then
  echo "nginx's workers (user nobody) cannot read $runtime: set TMPDIR to a folder readable by all" >&2
  exit 1
fi
sed -e "s|@SITE@|$runtime/site|g" -e "s|@PORT@|$port|g" -e "s|@RUNTIME@|$runtime|g" \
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
