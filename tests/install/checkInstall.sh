#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that what lands there is a
# program that records: the expected files and nothing else, icons at their
# sizes, menu entry and AppStream data that validate and compose into a
# software centre's catalogue, an executable that starts and refers to nothing
# in the build folder and speaks the user's language, and an encoder library
# that a program in <prefix>/bin finds and encodes with.
#
#   checkInstall.sh <build folder> <encoder probe> <expected file list>
set -euo pipefail
build=$1 probe=$2 expected=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

# Exactly the expected files.
(cd "$prefix" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$work/installed"
diff -u "$expected" "$work/installed" || fail "the installed files differ from $expected"

for size in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/sonavel.png
  file -b "$icon" | grep -q "PNG image data, $size x $size," \
    || fail "$icon is not a ${size} x ${size} PNG: $(file -b "$icon")"
done

desktop-file-validate "$prefix/share/applications/com.halvick.Sonavel.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/com.halvick.Sonavel.metainfo.xml"
# A software centre lists only what its catalogue composer takes in whole:
# no error, no warning (a missing icon size is an error there).
composed=$(appstreamcli compose --no-net --origin=sonavel --result-root="$work/catalogue" \
             --prefix=/ "$prefix" 2>&1) || fail "the catalogue does not compose: $composed"
if grep -Eq '(^|[^A-Za-z])[EW]: ' <<<"$composed"; then
  fail "the catalogue composes with complaints: $composed"
fi
[ -s "$work/catalogue/share/swcatalog/xml/sonavel.xml.gz" ] || fail "the composer wrote no catalogue"
gzip -t "$prefix/share/man/man1/sonavel.1.gz"

# Nothing may lead back into the build folder: no run path, no library that
# only the build folder holds.
for binary in "$prefix/bin/sonavel" "$prefix/lib/sonavel/liblame_enc.so"; do
  if readelf -d "$binary" | grep -Eq 'R(UN)?PATH'; then
    fail "$binary carries a run path: $(readelf -d "$binary" | grep -E 'R(UN)?PATH')"
  fi
  if ldd "$binary" | grep -q 'not found'; then
    fail "$binary needs a library the system lacks: $(ldd "$binary" | grep 'not found')"
  fi
done

# The installed program finds its translations beside it, and speaks the
# user's language; English under the C locale.
help=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8 "$prefix/bin/sonavel" --help | head -1)
[ "$help" = "Aufruf: sonavel [OPTION]" ] || fail "the installed program under LANG=de_DE.UTF-8 says '$help'"
help=$(env -u LANGUAGE LC_ALL=C "$prefix/bin/sonavel" --help | head -1)
[ "$help" = "Usage: sonavel [OPTION]" ] || fail "the installed program under LC_ALL=C says '$help'"

# The encoder path, from where the installed program runs.
cp "$probe" "$prefix/bin/"
probeName=$(basename "$probe")
(cd "$work" && "$prefix/bin/$probeName" "$work/tone.mp3") \
  || fail "a program in <prefix>/bin could not record through the installed encoder library"

# Without the installed library the same program must fail: it found that
# copy and no other.
mv "$prefix/lib/sonavel/liblame_enc.so" "$work/"
if message=$(cd "$work" && "$prefix/bin/$probeName" "$work/again.mp3" 2>&1); then
  fail "recorded without the installed encoder library: some other copy was found"
fi
[ "$message" = "Error loading lame_enc.DLL" ] || fail "unexpected failure without the library: $message"
mv "$work/liblame_enc.so" "$prefix/lib/sonavel/"

# The installed program starts and keeps running until it is told to end.
mkdir -p "$work/home" "$work/config"
status=0
env HOME="$work/home" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen \
    PULSE_SERVER=unix:$work/no-server \
    timeout 5 "$prefix/bin/sonavel" >"$work/sonavel.out" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$work/sonavel.out" >&2; fail "the installed sonavel ended by itself (status $status)"; }

# A session bus that reads the installed service files starts the program for
# a caller of its name, and the started program answers the call.
service=$prefix/share/dbus-1/services/com.halvick.Sonavel.service
grep -qx "Exec=$prefix/bin/sonavel" "$service" || fail "the bus service does not start $prefix/bin/sonavel: $(cat "$service")"
cat >"$work/bus.conf" <<EOF
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$work</listen>
  <servicedir>$prefix/share/dbus-1/services</servicedir>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
answer=$(env HOME="$work/home" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen \
           PULSE_SERVER=unix:$work/no-server \
           timeout 60 dbus-run-session --config-file="$work/bus.conf" -- bash -c '
  answer=$(dbus-send --session --print-reply --reply-timeout=30000 --dest=com.halvick.Sonavel \
             /com/halvick/Sonavel com.halvick.Sonavel.Status) || exit 1
  pid=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
          org.freedesktop.DBus.GetConnectionUnixProcessID string:com.halvick.Sonavel | awk "/uint32/ {print \$2}")
  kill "$pid"
  echo "$answer"' 2>&1) || fail "the bus did not start the installed program for a call: $answer"
grep -q 'string "idle"' <<<"$answer" || fail "the program the bus started answered: $answer"

echo "installed into a fresh prefix: files, validators, encoder, start-up and bus start all pass"
