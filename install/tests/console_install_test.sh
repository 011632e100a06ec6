#!/usr/bin/env bash
# cardels-install from end to end: the package the build laid out, installed
# into a host folder of the stand-in host.
#   console_install_test.sh PKG GEN INDEX   (INDEX: the version whose package folder is GEN)
set -euo pipefail
pkg=$1 gen=$2 index=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  [ -f "$work/out" ] && cat "$work/out"
  exit 1
}
ok() { echo "ok: $*"; }

# install EXPECTED_STATUS ARGS...: runs the package's installer, output in $work/out.
install() {
  local want=$1 rc=0
  shift
  "$work/pkg/cardels-install" "$@" >"$work/out" 2>&1 </dev/null || rc=$?
  [ "$rc" -eq "$want" ] || fail "cardels-install $* ended with $rc, not $want"
}
has_line() { grep -qxF -- "$1" "$work/out" || fail "no line \"$1\""; }

[ -x "$pkg/cardels-install" ] || fail "the package $pkg has no cardels-install"
for d in readme.txt plugcfg "$gen/plugins" "$gen/shaders/include" "$gen/shaders/shaders"; do
  [ -e "$pkg/$d" ] || fail "the package has no $d"
done
ok "the package is laid out"

# The build's package with a plug-in, a shader set and a configuration file added.
cp -r "$pkg" "$work/pkg"
echo plug-in >"$work/pkg/$gen/plugins/Check.dlo"
echo declare >"$work/pkg/$gen/shaders/include/AShader.mi"
echo shaders >"$work/pkg/$gen/shaders/shaders/AShader.so"
echo cfg >"$work/pkg/plugcfg/cardels.ini"
host=$work/host
user=$work/appdata/Autodesk/3dsmax/2008\ -\ 64bit/enu/plugcfg
mkdir -p "$host" "$user" "$work/empty"
: >"$host/3dsmax.exe"
cat >"$work/registry.ini" <<INI
[HKEY_LOCAL_MACHINE\\Software\\Autodesk\\3DSMAX\\10.0\\MAX-1:409]
InstallDir=$host
[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders]
Local AppData=$work/appdata
INI

install 0 --version "$index" --registry "$work/registry.ini" --yes
has_line ": Arbora was installed sucessfully. Follow the tutorials for learning to use it."
has_line "Readme File:"
for f in "$host/plugins/Check.dlo" "$host/mentalray/shaders_autoload/include/AShader.mi" \
  "$host/mentalray/shaders_autoload/shaders/AShader.so" "$host/plugcfg/cardels.ini" "$user/cardels.ini"; do
  [ -f "$f" ] || fail "not installed: $f"
done
ok "installed from the registry file's folder"

printf '\n\n' | "$work/pkg/cardels-install" --version "$index" --registry "$work/registry.ini" >"$work/out" 2>&1 ||
  fail "answers from the terminal"
has_line ": Arbora was installed sucessfully. Follow the tutorials for learning to use it."
ok "answers read from the terminal"

install 1 --version "$index" --registry "$work/registry.ini" --root "$work/empty" --yes
has_line ": 3D Studio was not found in the directory. Please retry."
[ ! -e "$work/empty/plugins" ] || fail "files went into a folder without a host"
ok "a folder without a host"

rm "$host/plugins/Check.dlo" && mkdir "$host/plugins/Check.dlo"
install 1 --version "$index" --root "$host" --yes
has_line "Error: Error copying files. Be sure 3D Studio is not running and try again"
rmdir "$host/plugins/Check.dlo"
ok "a failed copy"

# Links out of the host folder: nothing outside is deleted or written, nothing is installed.
link_message="Error: Nothing was installed: a link leads outside the folder being installed into. Please remove it and retry."
out=$work/outside
mkdir -p "$out"
for f in Cdcam.dlm Umbrex.dlo Arbcam.dlu Check.dlo; do echo "user data" >"$out/$f"; done
rm -rf "$host/plugins" && ln -s "$out" "$host/plugins"
install 1 --version "$index" --root "$host" --yes
has_line "$link_message"
has_line "$host/plugins -> $out"
rm "$host/plugins" && mkdir "$host/plugins"
ln -s "$out/Check.dlo" "$host/plugins/Check.dlo"
ln -s "$out/Cdcam.dlm" "$host/plugins/Cdcam.dlm"
install 1 --version "$index" --root "$host" --yes
has_line "$host/plugins/Cdcam.dlm -> $out/Cdcam.dlm"
[ -L "$host/plugins/Cdcam.dlm" ] || fail "an old plug-in's link was removed"
rm "$host/plugins/Cdcam.dlm"
install 1 --version "$index" --root "$host" --yes
has_line "$host/plugins/Check.dlo -> $out/Check.dlo"
[ -L "$host/plugins/Check.dlo" ] || fail "a plug-in's link was replaced"
[ "$(cat "$out"/*.dl? | sort -u)" = "user data" ] && [ "$(ls "$out" | wc -l)" -eq 4 ] ||
  fail "files outside the host folder were changed"
rm -rf "$host/plugins"
ok "links out of the host folder"

# A version whose generation folder the package lacks.
rm -rf "$host/plugins"
install 1 --version 0 --root "$host" --yes
has_line "Error: This package has no build for 4.x. Nothing was installed."
[ ! -e "$host/plugins" ] || fail "a version without a build installed something"
ok "a version the package has no build for"

# A readme that is a folder is named; the installation goes on.
mv "$work/pkg/readme.txt" "$work/readme.txt" && mkdir "$work/pkg/readme.txt"
install 0 --version "$index" --root "$host" --yes
has_line "Error: Could not read the readme file"
has_line "$work/pkg/readme.txt"
rmdir "$work/pkg/readme.txt" && mv "$work/readme.txt" "$work/pkg/readme.txt"
ok "a readme that cannot be read"

install 2 --version 10
install 2 --version "$index" --registry "$work/missing.ini"
grep -q "cannot read registry file" "$work/out" || fail "no word of the missing registry file"
ok "bad arguments"

# The build's own package, as it is, into a fresh host.
rm -rf "$host" && mkdir -p "$host" && : >"$host/3dsmax.exe"
"$pkg/cardels-install" --version "$index" --root "$host" --yes >"$work/out" 2>&1 || fail "the build's package"
for f in "$pkg/$gen/plugins"/*; do
  [ -e "$f" ] || continue
  cmp -s "$f" "$host/plugins/$(basename "$f")" || fail "not installed: $f"
done
ok "the build's package installs"
