#!/usr/bin/env bash
# Links the question files to the editor for the current user, so that they
# open in it from a file manager: installs the file kinds into the user's
# MIME database and a desktop entry for each program found in the program
# folder. Nothing is written outside the user's data folder.
#
#   tools/install-desktop.sh [program folder]     (default: build/bin)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program_dir="$(cd "${1:-$here/build/bin}" && pwd)"
data_home="${XDG_DATA_HOME:-$HOME/.local/share}"

[ -x "$program_dir/mve" ] || { echo "No editor (mve) in $program_dir: build it first." >&2; exit 1; }

mkdir -p "$data_home/mime/packages" "$data_home/applications"
install -m 0644 "$here/data/desktop/morvane-files.xml" "$data_home/mime/packages/morvane-files.xml"
if command -v update-mime-database >/dev/null; then
  update-mime-database "$data_home/mime"
else
  echo "update-mime-database is missing (Debian package shared-mime-info); the file kinds wait for it." >&2
fi

# A desktop entry's Exec needs "\" and the blank escaped; the folder is quoted.
escaped_dir="$(printf '%s' "$program_dir" | sed 's/[\\"`$]/\\\\&/g')"
for program in editor:mve builder:mvs; do
  name="${program%%:*}" binary="${program##*:}"
  [ -x "$program_dir/$binary" ] || continue
  sed -e "s|@PROGRAM_DIR@/$binary|\"$escaped_dir/$binary\"|g" -e "s|@PROGRAM_DIR@|$program_dir|g" \
    "$here/data/desktop/morvane-$name.desktop" > "$data_home/applications/morvane-$name.desktop"
  chmod 0644 "$data_home/applications/morvane-$name.desktop"
done
command -v update-desktop-database >/dev/null && update-desktop-database "$data_home/applications" || true
if command -v xdg-mime >/dev/null; then
  xdg-mime default morvane-editor.desktop application/x-morvane-question application/x-morvane-list || true
fi
echo "Question files now open in the editor for $(id -un)."
