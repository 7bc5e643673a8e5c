#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary DESTDIR under the /usr prefix and checks what a
# Linux desktop reads from it: the tree, the desktop entry, the AppStream metadata, the
# MIME entry and the manual pages; then runs the installed zenthara-cli on the installed
# default project from an unrelated start folder.
#
#   install_tree_test.sh BUILD_DIR SOURCE_DIR WITH_GUI(ON|OFF)
set -euo pipefail
build=$1 source=$2 gui=$3

for tool in desktop-file-validate appstreamcli update-mime-database groff file; do
  command -v $tool >/dev/null ||
    { echo "FAIL: $tool is missing; run scripts/install-dependencies.sh" >&2; exit 1; }
done

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >"$root.log" 2>&1 ||
  { cat "$root.log" >&2; rm -f "$root.log"; echo "FAIL: cmake --install" >&2; exit 1; }
rm -f "$root.log"
usr=$root/usr
id=org.zenthara.Zenthara

# The tree.
expected=(
  bin/zenthara-cli
  share/zenthara/ZENTHARA.DB0 share/zenthara/MAPZONES.MZO share/zenthara/DEFAULT
  share/zenthara/help/zenthara_help_glossary_eng.html
  share/zenthara/help/zenthara_help_glossary_cat.html
  share/zenthara/help/zenthara_help_glossary_spa.html
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml
  share/mime/packages/zenthara.xml
  share/man/man1/zenthara.1.gz share/man/man1/zenthara-cli.1.gz
  share/doc/zenthara/copyright
)
[ "$gui" = ON ] && expected+=(bin/zenthara)
for size in 16 32 48 128; do
  expected+=(share/icons/hicolor/${size}x$size/apps/zenthara.png)
  expected+=(share/icons/hicolor/${size}x$size/mimetypes/application-x-zenthara-project.png)
done
for file in "${expected[@]}"; do [ -f "$usr/$file" ] || fail "missing /usr/$file"; done
for program in zenthara zenthara-cli; do
  [ -f "$usr/bin/$program" ] && { [ -x "$usr/bin/$program" ] || fail "/usr/bin/$program is not executable"; }
done
# The installed data are the data of the source tree, byte for byte.
diff -r "$source/data" "$usr/share/zenthara" >/dev/null || fail "share/zenthara differs from data/"
# An icon installed under a size folder has that size.
for size in 16 32 48 128; do
  file "$usr/share/icons/hicolor/${size}x$size/apps/zenthara.png" | grep -q ", $size x $size," ||
    fail "the ${size}x$size icon has another size"
done

# The validators.
desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=zenthara %f' "$usr/share/applications/$id.desktop" || fail "the desktop entry does not start zenthara with %f"
grep -qx 'MimeType=application/x-zenthara-project;' "$usr/share/applications/$id.desktop" ||
  fail "the desktop entry does not name the project type"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metadata does not give the program's licence"
# Every screenshot the metadata lists is committed, at the size the metadata says.
while read -r width height name; do
  shot=$source/packaging/screenshots/$name
  [ -f "$shot" ] || { fail "screenshot $name is not in packaging/screenshots"; continue; }
  file "$shot" | grep -q ", $width x $height," || fail "screenshot $name is not $width x $height"
done < <(sed -n 's|.*width="\([0-9]*\)" height="\([0-9]*\)">.*/screenshots/\([^<]*\)</image>.*|\1 \2 \3|p' \
  "$usr/share/metainfo/$id.metainfo.xml")
grep -q '/screenshots/' "$usr/share/metainfo/$id.metainfo.xml" || fail "the metadata lists no screenshot"

# The MIME entry compiles and maps *.znt to the project type.
update-mime-database "$usr/share/mime" || fail "update-mime-database"
grep -q ':application/x-zenthara-project:\*\.znt' "$usr/share/mime/globs2" ||
  fail "*.znt does not map to application/x-zenthara-project"

# The manual pages format without warnings and name every option the programs accept.
for page in zenthara zenthara-cli; do
  warnings=$(zcat "$usr/share/man/man1/$page.1.gz" | groff -man -ww -z 2>&1) || fail "groff on $page.1"
  [ -z "$warnings" ] || fail "$page.1: $warnings"
done
options_of() { grep -o -- '--[a-z][a-z-]*' | sort -u; }
# The page is read whole first: grep -q that stops early on a pipe would fail the run.
page_text() { zcat "$usr/share/man/man1/$1.1.gz" | sed 's/\\-/-/g'; }
cli_page=$(page_text zenthara-cli)
for option in $("$build/programs/zenthara-cli" --help | options_of); do
  grep -q -- "$option" <<<"$cli_page" || fail "zenthara-cli.1 does not describe $option"
done
if [ "$gui" = ON ]; then
  gui_page=$(page_text zenthara)
  for option in $(QT_QPA_PLATFORM=offscreen "$build/programs/zenthara" --help 2>/dev/null | options_of); do
    grep -q -- "$option" <<<"$gui_page" || fail "zenthara.1 does not describe $option"
  done
fi

# The installed command-line program computes the installed default project from an
# unrelated start folder, with the results of the build tree's program.
elsewhere=$(mktemp -d -p "$root")
installed=$(cd "$elsewhere" && "$usr/bin/zenthara-cli" compute "$usr/share/zenthara/DEFAULT") ||
  fail "the installed zenthara-cli could not compute the installed DEFAULT"
reference=$("$build/programs/zenthara-cli" compute "$source/data/DEFAULT")
[ "$installed" = "$reference" ] || fail "the installed program computes other results"
# The run left nothing in its start folder.
[ -z "$(ls -A "$elsewhere")" ] || fail "zenthara-cli wrote into its start folder"

[ $failures -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "install tree under $root/usr: all checks passed"
