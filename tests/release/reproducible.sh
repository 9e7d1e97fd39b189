#!/usr/bin/env bash
# Builds the release twice from the same commit, each in a fresh clone in a
# private (0700) temporary folder of its own, with everything around the
# build varied: the folder's path, time zone, locale, umask, home and number
# of jobs, and run as root the second build is made by another user
# (nobody). The two folders must hold the same files bit for bit: where they
# differ, diffoscope shows how. Each folder's SHA256SUMS must check, and one of
# them passes check.sh and the Debian package's own checks (package.sh), and
# its site is the one ./run web builds and serves.
# A clone outside a checkout must say that it needs SOURCE_DATE_EPOCH.
# Usage: reproducible.sh SOURCE_DIR
#   RELEASE_COMMIT  the commit to build (default HEAD: uncommitted changes are
#                   not built; `git stash create` makes a commit of them)
set -euo pipefail
src=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
git_() { git -c safe.directory="$src" -C "$src" "$@"; }
commit=$(git_ rev-parse --verify "${RELEASE_COMMIT:-HEAD}^{commit}")
echo "Commit: $commit"
work=$(mktemp -d)
two=$(mktemp -d)
trap 'rm -rf "$work" "$two"' EXIT

# A copy of the commit without its history: release.sh must not guess.
mkdir "$work/archive"
git_ archive "$commit" | tar -x -C "$work/archive"
status=0
(unset SOURCE_DATE_EPOCH; "$work/archive/scripts/release.sh" "$work/archive-out") >"$work/archive.log" 2>&1 || status=$?
[ "$status" != 0 ] || fail "release.sh built outside a checkout without SOURCE_DATE_EPOCH"
grep -q "is not a git checkout: set SOURCE_DATE_EPOCH" "$work/archive.log" ||
    { cat "$work/archive.log"; fail "release.sh did not say that it needs SOURCE_DATE_EPOCH"; }
[ ! -e "$work/archive/build-release" ] || fail "release.sh started building before it failed"

# A Russian locale made for the second build, whose collation and messages
# differ from C.UTF-8's.
export LOCPATH=$two/locales
mkdir -p "$LOCPATH"
localedef -i ru_RU -f UTF-8 "$LOCPATH/ru_RU.UTF-8" 2>/dev/null || [ -d "$LOCPATH/ru_RU.UTF-8" ] ||
    fail "could not make the ru_RU.UTF-8 locale (Debian's locales package)"

# Each build: a clone of the commit in a folder of its own, with the home
# beside it; then release.sh run by the given user from the given folder into
# out/ beside the clone, under the given umask, time zone, locale and jobs.
#   build NAME TOP CLONE_PATH USER RUN_FROM UMASK TZ LOCALE JOBS
build() {
    local name=$1 top=$2 clone=$3 user=$4 from=$5 mask=$6 zone=$7 locale=$8 jobs=$9
    mkdir -p "$(dirname "$clone")" "$top/home"
    git clone -q --no-checkout "$src" "$clone"
    git -C "$clone" checkout -q --detach "$commit"
    local as=()
    if [ "$user" != "$(id -un)" ]; then
        chown -R "$user:$(id -gn "$user")" "$top"
        as=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups)
    fi
    echo "Build $name: $clone, user $user, umask $mask, TZ=$zone, LC_ALL=$locale, HOME=$top/home, JOBS=$jobs, from $from"
    local started=$SECONDS
    (
        unset SOURCE_DATE_EPOCH LANGUAGE
        umask "$mask"
        cd "$from"
        HOME=$top/home TZ=$zone LC_ALL=$locale LANG=$locale JOBS=$jobs \
            "${as[@]}" "$clone/scripts/release.sh" "$(dirname "$clone")/out"
    ) >"$work/$name.log" 2>&1 || { tail -40 "$work/$name.log"; fail "build $name failed"; }
    echo "  built in $((SECONDS - started)) s"
}
one=$(mktemp -d "$work/one.XXXXXX")
other_user=$(id -un)
[ "$(id -u)" != 0 ] || other_user=nobody
build one "$one" "$one/src" "$(id -un)" / 022 UTC C.UTF-8 2
build two "$two" "$two/a/deeper/folder/guess-the-number" "$other_user" "$two" 002 Pacific/Kiritimati ru_RU.UTF-8 1
out_one=$one/out
out_two=$two/a/deeper/folder/out

for out in "$out_one" "$out_two"; do
    (cd "$out" && sha256sum -c SHA256SUMS) || fail "SHA256SUMS does not check in $out"
done
echo "SHA256SUMS:"; cat "$out_one/SHA256SUMS"
different=()
while read -r name; do
    cmp -s "$out_one/$name" "$out_two/$name" || different+=("$name")
done < <( (cd "$out_one" && ls; cd "$out_two" && ls) | sort -u)
if ((${#different[@]})); then
    echo "Different: ${different[*]}" >&2
    for name in "${different[@]}"; do
        if [ -f "$out_one/$name" ] && [ -f "$out_two/$name" ]; then
            timeout 600 diffoscope --text - --max-report-size 200000 --exclude-directory-metadata=yes \
                "$out_one/$name" "$out_two/$name" | head -c 60000 >&2 || true
        else
            echo "$name is in only one of the folders" >&2
        fi
    done
    fail "two builds of $commit differ: ${different[*]}"
fi
echo "The two builds are the same, bit for bit"

# The site ./run web serves is the one the release archives: built from the
# same commit as ./run web builds it (scripts/setup.sh web), file for file.
WEB_BUILD_DIR=$one/run-web "$one/src/scripts/setup.sh" web >"$work/run-web.log" 2>&1 ||
    { tail -40 "$work/run-web.log"; fail "./run web's build failed"; }
mkdir "$work/archived"
tar -xzf "$out_one"/guess-the-number-site-*.tar.gz -C "$work/archived"
diff -r "$one/run-web/site" "$work/archived"/guess-the-number-site-* >&2 ||
    fail "./run web serves another site than the release's archive"
echo "./run web serves the release's site"

"$here/check.sh" "$out_one" || fail "the release's files"
"$here/../resources/package.sh" "$out_one"/guess-the-number_*_amd64.deb || fail "the release's Debian package"
echo "1 passed, 0 failed"
