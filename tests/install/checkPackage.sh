#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it: lintian finds no error
# and no warning in it (information tags may stay), and no hardening tag of
# any level, since the build takes Debian's hardening flags; its changelog's latest
# entry is the package's version; the Depends line holds what the binaries
# link (found by dpkg-shlibdeps) and the dialog's font, and no sound server;
# Qt's Wayland plugin and its translations are recommended, not required; the package names an
# https homepage; the package holds exactly the installed files under
# /usr; and a program placed in its /usr/bin records through the encoder
# library the package carries.
#
#   checkPackage.sh <build folder> <encoder probe> <expected file list> <lintian>
set -euo pipefail
build=$1 probe=$2 expected=$3 lintian=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack could not build the package"; }
packages=("$work"/out/sonavel_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "no single sonavel_*.deb: ${packages[*]}"
package=${packages[0]}

[ "$(dpkg-deb -f "$package" Package)" = sonavel ] || fail "package name"
[ "$(dpkg-deb -f "$package" Version)" = 1.0.0.1 ] || fail "version $(dpkg-deb -f "$package" Version)"
[ "$(dpkg-deb -f "$package" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"

# The Debian profile whatever the machine's vendor; --fail-on none so that a
# non-zero status means lintian itself failed, and the tags are judged here.
"$lintian" --profile debian --display-info --fail-on none "$package" >"$work/lintian.log" 2>&1 \
  || { cat "$work/lintian.log" >&2; fail "lintian could not check the package"; }
cat "$work/lintian.log"
if grep -Eq '^[EW]: ' "$work/lintian.log"; then
  fail "lintian reports errors or warnings: $(grep -E '^[EW]: ' "$work/lintian.log" | tr '\n' ';')"
fi
if grep -Eq '^[EWIP]: .* hardening-' "$work/lintian.log"; then
  fail "the binaries lack hardening: $(grep -E '^[EWIP]: .* hardening-' "$work/lintian.log" | tr '\n' ';')"
fi

dpkg-deb -x "$package" "$work/root"
gzip -dc "$work/root/usr/share/doc/sonavel/changelog.gz" >"$work/changelog"
changelogVersion=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$changelogVersion" = "$(dpkg-deb -f "$package" Version)" ] \
  || fail "the changelog's latest entry is $changelogVersion, the package is $(dpkg-deb -f "$package" Version)"

depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
# One package name a line, versions and alternatives set aside.
names=$(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*)//; s/^ *//; s/ *$//' | sort -u)
for wanted in libc6 libstdc++6 libpulse0 libmp3lame0 libqt6widgets6 libqt6gui6 libqt6core6 \
              fonts-liberation2; do
  grep -qx "$wanted" <<<"$names" || fail "Depends lacks $wanted"
done
if grep -qx qt6-wayland <<<"$names"; then fail "Depends requires qt6-wayland, which is only recommended"; fi
[ "$(dpkg-deb -f "$package" Recommends)" = "qt6-wayland, qt6-translations-l10n" ] \
  || fail "Recommends is '$(dpkg-deb -f "$package" Recommends)', not qt6-wayland and qt6-translations-l10n"
[[ "$(dpkg-deb -f "$package" Homepage)" == https://?* ]] \
  || fail "no https homepage: '$(dpkg-deb -f "$package" Homepage)'"
for daemon in pulseaudio pipewire pipewire-pulse wireplumber; do
  if grep -qx "$daemon" <<<"$names"; then fail "Depends names the sound server $daemon"; fi
done

dpkg-deb -c "$package" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort >"$work/packaged"
diff -u "$expected" "$work/packaged" || fail "the package's files differ from $expected"

cp "$probe" "$work/root/usr/bin/"
(cd "$work" && "$work/root/usr/bin/$(basename "$probe")" "$work/tone.mp3") \
  || fail "a program in the package's /usr/bin could not record through its encoder library"

echo "package $(basename "$package") checked"
