#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators with nothing to say:
# no error, no warning, no hint (appstreamcli's pedantic notes aside).
#   validate_desktop_files.sh <app.desktop> <app.metainfo.xml>
set -euo pipefail
desktop="$1"
metainfo="$2"
status=0
out="$(desktop-file-validate "$desktop" 2>&1)" || status=1
if [ -n "$out" ]; then
  echo "desktop-file-validate $desktop:"
  echo "$out"
  status=1
fi
# --strict fails on anything above the pedantic notes.
if ! out="$(appstreamcli validate --no-net --strict --explain "$metainfo" 2>&1)"; then
  echo "appstreamcli validate $metainfo:"
  echo "$out"
  status=1
fi
[ "$status" -eq 0 ] && echo "desktop entry and metainfo valid"
exit "$status"
