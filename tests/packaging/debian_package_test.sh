#!/usr/bin/env bash
# Builds the Debian package of the build with CPack into a temporary folder and checks its
# control fields and contents: the dependencies read from the binaries, the ones the
# program loads at run time, and the installed tree under /usr.
#
#   debian_package_test.sh BUILD_DIR WITH_GUI(ON|OFF)
set -euo pipefail
build=$1 gui=$2

for tool in cpack dpkg-deb dpkg-shlibdeps file; do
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
  ./usr/share/applications/org.zenthara.Zenthara.desktop ./usr/share/man/man1/zenthara-cli.1.gz)
[ "$gui" = ON ] && expected+=(./usr/bin/zenthara)
for path in "${expected[@]}"; do grep -qx -- "$path" <<<"$contents" || fail "the package lacks $path"; done

# The programs in the package carry no debugging symbols.
dpkg-deb --extract "$package" "$out/root"
for program in "$out"/root/usr/bin/*; do
  file "$program" | grep -q ', stripped' || fail "$(basename "$program") is not stripped"
done

[ $failures -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "$(basename "$package"): Depends: $depends"
