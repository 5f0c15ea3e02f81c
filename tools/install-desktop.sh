#!/usr/bin/env bash
# Links the question files and lists to the editor and the set files to the
# template builder for the current user, so that they open in them from a
# file manager: installs the file kinds into the user's MIME database and a
# desktop entry for each program found in the program folder. Nothing is
# written outside the user's data folder.
#
#   tools/install-desktop.sh [program folder]     (default: build/bin)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program_dir="$(cd "${1:-$here/build/bin}" && pwd)"
data_home="${XDG_DATA_HOME:-$HOME/.local/share}"

[ -x "$program_dir/mve" ] || [ -x "$program_dir/mvs" ] ||
  { echo "No editor (mve) or builder (mvs) in $program_dir: build them first." >&2; exit 1; }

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
linked=()
if command -v xdg-mime >/dev/null; then
  if [ -x "$program_dir/mve" ]; then
    xdg-mime default morvane-editor.desktop application/x-morvane-question application/x-morvane-list || true
    linked+=("question files and lists open in the editor")
  fi
  if [ -x "$program_dir/mvs" ]; then
    xdg-mime default morvane-builder.desktop application/x-morvane-set || true
    linked+=("set files open in the template builder")
  fi
else
  echo "xdg-mime is missing (Debian package xdg-utils): choose the programs for these files in the file manager." >&2
fi
for line in "${linked[@]}"; do echo "For $(id -un), $line."; done
