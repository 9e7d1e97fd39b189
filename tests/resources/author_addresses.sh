#!/usr/bin/env bash
# The author's addresses are build settings, checked when the build is
# configured: a plain e-mail address and an http:// or https:// address are
# taken; anything else (another scheme, a query, a script, a quote, a space)
# stops the configuration with a message naming the setting.
# Usage: author_addresses.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# configure E-MAIL HOME_PAGE: configures a tree of its own; its output in $work/out
configure() {
    rm -rf "$work/tree"
    cmake -S "$source_dir" -B "$work/tree" -G Ninja -DBUILD_TESTING=OFF \
        "-DAUTHOR_EMAIL=$1" "-DAUTHOR_HOME_PAGE=$2" >"$work/out" 2>&1
}
row() {  # row NAME E-MAIL HOME_PAGE accepted|SETTING
    local name=$1 mail=$2 page=$3 expected=$4 outcome
    if configure "$mail" "$page"; then outcome=accepted; else outcome=refused; fi
    if [ "$expected" = accepted ]; then
        [ "$outcome" = accepted ] && echo "ok: $name" && return
        echo "FAIL: $name: refused: $(grep -m1 -E 'must be|Error' "$work/out" || tail -n 3 "$work/out")"
    else
        [ "$outcome" = refused ] && grep -q "$expected must be" "$work/out" && echo "ok: $name" && return
        echo "FAIL: $name: $outcome, without the message '$expected must be ...'"
    fi
    failed=$((failed + 1))
}
default_mail=Bortomir@Nordelsk.example
default_page=Http://www.Bortomir.example/
row "the defaults" "$default_mail" "$default_page" accepted
row "https, a port, a path, capitals" name.last+games@Mail-Host.Example "HTTPS://Host.Example:8080/a_b/c-d.html" accepted
row "a mail host without a dot" name@host "$default_page" AUTHOR_EMAIL
row "a space in the address" "name host@host.example" "$default_page" AUTHOR_EMAIL
row "a mailto: address" mailto:name@host.example "$default_page" AUTHOR_EMAIL
row "a second command after the address" "name@host.example;rm" "$default_page" AUTHOR_EMAIL
row "no e-mail address" "" "$default_page" AUTHOR_EMAIL
row "an ftp address" "$default_mail" ftp://host.example/ AUTHOR_HOME_PAGE
row "a script address" "$default_mail" "javascript:alert(1)" AUTHOR_HOME_PAGE
row "no scheme" "$default_mail" host.example AUTHOR_HOME_PAGE
row "a query" "$default_mail" "http://host.example/?q=1" AUTHOR_HOME_PAGE
row "a quote" "$default_mail" 'http://host.example/"onclick' AUTHOR_HOME_PAGE
row "a scheme alone" "$default_mail" https:// AUTHOR_HOME_PAGE
[ "$failed" = 0 ] || { echo "FAIL: $failed rows" >&2; exit 1; }
echo "1 passed, 0 failed"
