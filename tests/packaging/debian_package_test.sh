#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the build with CPack into a temporary folder and checks its
# control fields and contents: the dependencies read from the binaries, the ones the
# program loads at run time, the installed tree under /usr, and the copyright file that
# gives the licence and the data's sources.
#
#   debian_package_test.sh BUILD_DIR SOURCE_DIR WITH_GUI(ON|OFF)
set -euo pipefail
build=$1 source=$2 gui=$3

for tool in cpack dpkg-deb dpkg-shlibdeps file iconv; do
  command -v $tool >/dev/null ||
    { echo "FAIL: $tool is missing; run scripts/install-dependencies.sh" >&2; exit 1; }
done

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) ||
  { cat "$out/cpack.log" >&2; echo "FAIL: cpack -G DEB" >&2; exit 1; }
packages=("$out"/zenthara_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || { echo "FAIL: no zenthara_*.deb" >&2; exit 1; }
package=${packages[0]}

depends=$(dpkg-deb --field "$package" Depends)
needed=(libc6 libstdc++6 qt6-qpa-plugins fonts-dejavu-core fonts-liberation2)
[ "$gui" = ON ] && needed+=(libqt6widgets6 libqt6gui6)
for name in "${needed[@]}"; do
  [[ ", $depends," == *", $name"[\ ,]* ]] || fail "Depends lacks $name: $depends"
done
[ "$(dpkg-deb --field "$package" Package)" = zenthara ] || fail "the package is not named zenthara"
[ -n "$(dpkg-deb --field "$package" Description)" ] || fail "the package has no description"

contents=$(dpkg-deb --contents "$package" | awk '{print $NF}')
expected=(./usr/bin/zenthara-cli ./usr/share/zenthara/DEFAULT ./usr/share/zenthara/ZENTHARA.DB0
  ./usr/share/applications/org.zenthara.Zenthara.desktop ./usr/share/man/man1/zenthara-cli.1.gz
  ./usr/share/doc/zenthara/copyright)
[ "$gui" = ON ] && expected+=(./usr/bin/zenthara)
for path in "${expected[@]}"; do grep -qx -- "$path" <<<"$contents" || fail "the package lacks $path"; done

# The programs in the package carry no debugging symbols.
dpkg-deb --extract "$package" "$out/root"
for program in "$out"/root/usr/bin/*; do
  file "$program" | grep -q ', stripped' || fail "$(basename "$program") is not stripped"
done

# The copyright file, as Debian wants it: plain UTF-8 text readable by everyone, in the
# machine-readable format. The program is GPL-3+; the licence's text is the system's
# common licence (which is why the package holds no copy of LICENSE), and it is the text
# of the source tree's LICENSE.
copyright=$out/root/usr/share/doc/zenthara/copyright
if [ -f "$copyright" ]; then
  mode=$(dpkg-deb --contents "$package" | awk '$NF == "./usr/share/doc/zenthara/copyright" {print $1}')
  [ "$mode" = -rw-r--r-- ] || fail "the copyright file's mode is $mode"
  iconv -f UTF-8 -t UTF-8 "$copyright" >/dev/null 2>&1 || fail "the copyright file is not UTF-8"
  [ "$(head -1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "the copyright file does not start with the format of machine-readable copyright files"
  # Paragraphs: the header, then Files paragraphs (Files, Copyright, License) and the
  # stand-alone License paragraphs that give the text of each licence named.
  while read -r problem; do fail "copyright: $problem"; done < <(awk '
    BEGIN { RS = ""; FS = "\n" }
    NR == 1 { next }
    {
      files = ""; copyright = 0; license = ""; text = 0
      for (i = 1; i <= NF; i++) {
        if ($i ~ /^ /) continue
        if ($i ~ /^Files: /) files = $i
        else if ($i ~ /^Copyright: /) copyright = 1
        else if ($i ~ /^License: /) {
          license = substr($i, 10)
          text = i < NF && $(i + 1) ~ /^ /
        } else if ($i !~ /^Comment: /) print "unknown field " $i
      }
      if (license == "") { print "paragraph " NR " names no licence"; next }
      if (files != "") {
        if (!copyright) print files " has no Copyright"
        if (++filesParagraphs == 1 && (files != "Files: *" || license != "GPL-3+"))
          print "the first Files paragraph is not \"Files: *\" under GPL-3+"
        named[license] = 1
      } else if (!text) print "the License paragraph of " license " has no text"
      if (text) given[license] = 1
    }
    END { for (l in named) if (!(l in given)) print "no text of the licence " l }
  ' "$copyright")
  grep -q '"/usr/share/common-licenses/GPL-3"' "$copyright" ||
    fail "the copyright file does not name the GPL's common licence file"
  cmp -s "$source/LICENSE" /usr/share/common-licenses/GPL-3 ||
    fail "LICENSE is not the text of /usr/share/common-licenses/GPL-3"
  # The data's sources keep their own terms, so each is named: the maps' and every
  # publisher of the climate normals of tools/data/stations.csv (spelled there without
  # accents).
  plain=$(LC_ALL=C.UTF-8 iconv -f UTF-8 -t ASCII//TRANSLIT "$copyright" | tr -s ' \n' '  ')
  [[ "$plain" == *"Natural Earth"*"public domain"* ]] || fail "the copyright file does not name Natural Earth's terms"
  while read -r publisher; do
    [[ "$plain" == *"$publisher"* ]] || fail "the copyright file does not name $publisher"
  done < <(sed -n 's/.*,\([^,]*\) normals [0-9].*/\1/p' "$source/tools/data/stations.csv" | sort -u)
fi

[ $failures -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "$(basename "$package"): Depends: $depends"
