#!/usr/bin/env bash
# Builds what a user downloads, from scratch, into one folder:
#   guess-the-number_VERSION_amd64.deb        the Debian package (Release, /usr)
#   GuessTheNumber-VERSION-win64.exe          the Windows installer
#   GuessTheNumber-VERSION-win64.zip          the Windows program as a zip
#   guess-the-number-site-VERSION.tar.gz      the web page's static site
#   SHA256SUMS                                their checksums (sha256sum -c)
# Built twice from the same commit, the files are the same bit for bit,
# whatever the folder, time zone, locale, umask, home and number of jobs.
#
# Usage: scripts/release.sh [OUTPUT_DIR]     (default: release/ in the checkout)
# Environment:
#   SOURCE_DATE_EPOCH  the time stamped into the files; by default the time of
#                      the checkout's last commit (required outside a checkout)
#   RELEASE_BUILD_DIR  where the three builds go (default: build-release/ in
#                      the checkout); emptied first
#   JOBS               parallel compile jobs (default: the number of cores)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fail() { echo "release.sh: $*" >&2; exit 1; }

out=${1:-$root/release}
build=${RELEASE_BUILD_DIR:-$root/build-release}
jobs=${JOBS:-$(nproc)}

# The checkout may belong to another user (a root checkout built by a user,
# or the other way round): git is told this one is meant.
git_() { git -c safe.directory="$root" -C "$root" "$@"; }
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git_ log -1 --format=%ct 2>/dev/null) ||
    fail "$root is not a git checkout: set SOURCE_DATE_EPOCH (seconds since 1970) to the time to stamp into the files"
fi
[[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] || fail "SOURCE_DATE_EPOCH must be a number of seconds, not '$SOURCE_DATE_EPOCH'"
export SOURCE_DATE_EPOCH
if commit=$(git_ rev-parse HEAD 2>/dev/null); then
  echo "Commit $commit, SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH ($(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC'))"
  [ -z "$(git_ status --porcelain --untracked-files=no)" ] ||
    echo "release.sh: warning: the checkout has uncommitted changes; the files are not those of $commit" >&2
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)

# What the three builds need (missing packages are installed as root or
# through sudo; otherwise the list of what is missing is printed).
"$root/scripts/install-packages.sh" "$root/scripts/packages-play.txt" "$root/scripts/packages-web.txt" \
  "$root/scripts/packages-release.txt"

# The source and build folders do not reach the files: paths in compiled code
# (__FILE__, debug information) are written relative to them.
maps="-ffile-prefix-map=$root/=./ -ffile-prefix-map=$build/="
rm -rf "$build"
mkdir -p "$build"

echo "== The Debian package"
cmake -S "$root" -B "$build/linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$maps" >/dev/null
cmake --build "$build/linux" -j "$jobs"
# CPack gives the Debian package's own members (debian-binary, control.tar,
# data.tar) the modes of the files it writes for them, so the umask's.
(cd "$build/linux" && umask 022 && cpack -G DEB -B "$build/linux/packages")

echo "== The Windows installer and zip"
cmake -S "$root" -B "$build/windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_CXX_FLAGS="$maps" >/dev/null
cmake --build "$build/windows" -j "$jobs"
# A zip keeps each file's time as a local time: the release's are in UTC.
(cd "$build/windows" && TZ=UTC0 cpack -G "NSIS;ZIP" -B "$build/windows/packages")
python3 "$root/scripts/normalize-zip.py" "$build"/windows/packages/*.zip

echo "== The web page's site"
export NODE_PATH=/usr/share/nodejs
cmake -S "$root" -B "$build/web" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_CXX_FLAGS="$maps" >/dev/null
cmake --build "$build/web" -j "$jobs"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/web/CMakeCache.txt")
site_name=guess-the-number-site-$version
# One folder at the top, names in byte order, every entry owned by root with
# the same modes and time, no name or time in the gzip header.
tar -C "$build/web" --transform "s,^site,$site_name," --sort=name --format=gnu \
  --owner=0 --group=0 --numeric-owner --mode=u=rwX,go=rX --mtime="@$SOURCE_DATE_EPOCH" -cf - site |
  gzip -n -9 >"$build/web/$site_name.tar.gz"

# The folder holds these files and nothing older.
rm -f "$out"/guess-the-number_*.deb "$out"/GuessTheNumber-*-win64.exe "$out"/GuessTheNumber-*-win64.zip \
  "$out"/guess-the-number-site-*.tar.gz "$out/SHA256SUMS"
files=("$build"/linux/packages/*.deb "$build"/windows/packages/*.exe "$build"/windows/packages/*.zip
       "$build/web/$site_name.tar.gz")
install -m 644 "${files[@]}" "$out/"
names=()
for file in "${files[@]}"; do names+=("$(basename "$file")"); done
(cd "$out" && sha256sum -- "${names[@]}" >SHA256SUMS)
echo "== $out"
(cd "$out" && cat SHA256SUMS)
