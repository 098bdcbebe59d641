#!/usr/bin/env bash
# The package round trip: validates the desktop entry and the AppStream data,
# checks the Windows version resource, builds the Debian package, checks it
# with lintian, installs it with apt, sees the installed program's window come
# up with its title and icon on X11 and with its app id on Wayland, closes it,
# purges the package and checks that nothing of it is left. Fails on any
# finding.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

tools/setup build run deb package
build=build/package

fail() {
  echo "package: $*" >&2
  exit 1
}

step() { echo "-- $*"; }

build_package() {
  step "release build and Debian package"
  cmake --preset package >/dev/null
  cmake --build --preset package
  rm -f "$build"/*.deb
  cpack --preset package >/dev/null
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  app_id=$(sed -n 's/^Icon=//p' "$build"/packaging/*.desktop)
  deb=$build/mirvalde_${version}_$(dpkg --print-architecture).deb
  [[ -f $deb ]] || fail "no $deb"
}

validate_metadata() {
  step "desktop entry and AppStream data"
  local desktop=$build/packaging/$app_id.desktop found
  found=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $found"
  [[ -z $found ]] || fail "desktop-file-validate: $found"
  appstreamcli validate --no-net --strict --pedantic --explain "$build/packaging/$app_id.metainfo.xml"
  # The installed tree as a software centre reads it: the id, the desktop
  # entry it launches and the icon must all be found under the one id.
  local tree
  tree=$(mktemp -d)
  DESTDIR=$tree cmake --install "$build" >/dev/null
  appstreamcli validate-tree --no-net --strict --pedantic --explain "$tree/usr"
  rm -rf "$tree"
  grep -q "<release version=\"$version\"" "$build/packaging/$app_id.metainfo.xml" ||
    fail "the AppStream release is not $version"
}

# The resource a Windows build links in, compiled and read back: its file and
# product version, fixed and as text, must be the project version.
check_windows_resource() {
  step "Windows version resource"
  local work commas back
  work=$(mktemp -d)
  # The resource needs no headers: the host preprocessor serves.
  x86_64-w64-mingw32-windres --preprocessor=cpp -O res -i "$build/app/mirvalde.rc" \
    -o "$work/mirvalde.res"
  x86_64-w64-mingw32-windres -J res -O rc -i "$work/mirvalde.res" -o "$work/back.rc"
  back=$(grep -E 'VERSION |VALUE "(File|Product)Version"|ICON' "$work/back.rc")
  rm -rf "$work"
  echo "$back"
  commas=${version//./, }
  for expected in "FILEVERSION $commas" "PRODUCTVERSION $commas" \
    "VALUE \"FileVersion\", \"$version\"" "VALUE \"ProductVersion\", \"$version\"" "RT_ICON"; do
    grep -qF "$expected" <<<"$back" || fail "the resource lacks: $expected"
  done
}

run_lintian() {
  step "lintian"
  lintian --info --pedantic --fail-on error,warning "$deb"
}

apt_get() {
  env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q "$@"
}

# A package left by an earlier run that stopped half way is removed first.
purge_package() {
  if dpkg-query -W -f='${db:Status-Status}' mirvalde 2>/dev/null | grep -qv not-installed; then
    apt_get purge mirvalde >/dev/null
  fi
}

install_package() {
  step "apt-get install ./$deb"
  purge_package
  trap purge_package EXIT
  apt_get install --no-install-recommends "./$deb"
  [[ -x /usr/bin/mirvalde ]] || fail "/usr/bin/mirvalde is not installed"
}

check_window() {
  step "the installed program's window"
  # The desktop matches the window to its entry by the window's class.
  local wm_class
  wm_class=$(sed -n 's/^StartupWMClass=//p' "$build/packaging/$app_id.desktop")
  xvfb-run -a -s "-screen 0 640x480x24" bash "$0" --window "$wm_class"
}

# On a Wayland session the compositor knows the window only by the app id
# the program gives it, and finds the icon and the menu entry by that id.
# Runs the installed program on a headless Weston and reads the id and the
# title from the program's side of the conversation.
check_wayland_window() {
  step "the installed program on Wayland"
  local runtime weston app status=0
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=wayland-ci \
    --idle-time=0 >"$runtime/weston.log" 2>&1 &
  weston=$!
  for _ in $(seq 100); do
    [[ -S $runtime/wayland-ci ]] && break
    sleep 0.1
  done
  XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-ci QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    /usr/bin/mirvalde >"$runtime/app.log" 2>&1 &
  app=$!
  for _ in $(seq 200); do
    grep -q 'wl_surface@[0-9]*\.attach' "$runtime/app.log" && break
    sleep 0.1
  done
  kill "$app" "$weston" 2>/dev/null || true
  wait "$app" "$weston" 2>/dev/null || true
  grep -E 'set_app_id|set_title' "$runtime/app.log" | sed 's/^\[[^]]*\] *//' || status=1
  grep -q "set_app_id(\"$app_id\")" "$runtime/app.log" || status=1
  grep -q 'set_title("Mirvalde")' "$runtime/app.log" || status=1
  grep -q 'wl_surface@[0-9]*\.attach' "$runtime/app.log" || status=1
  if ((status)); then
    tail -n 20 "$runtime/weston.log" "$runtime/app.log" >&2
    rm -rf "$runtime"
    fail "the window on Wayland lacks its app id $app_id, its title or its picture"
  fi
  rm -rf "$runtime"
}

check_purged() {
  step "purge"
  apt_get purge mirvalde >/dev/null
  trap - EXIT
  if dpkg-query -W -f='${db:Status-Status}' mirvalde 2>/dev/null | grep -qv not-installed; then
    fail "dpkg still knows the package after the purge"
  fi
  # Every file of the package is gone, and so is every folder of its own;
  # the shared ones (/usr/share/applications, the icon theme's) stay.
  local left=() path
  while read -r path; do
    path=/${path#./}
    [[ $path == */ && $path != *mirvalde* ]] && continue
    [[ -e $path ]] && left+=("$path")
  done < <(dpkg-deb --fsys-tarfile "$deb" | tar -t)
  ((${#left[@]} == 0)) || fail "left behind: ${left[*]}"
}

# Inside the virtual X server: starts /usr/bin/mirvalde, checks the window's
# title, class, icon and application id, and closes it as a window manager
# would, with WM_DELETE_WINDOW; the program must then end by itself.
window_inside() {
  local wm_class=$1 pid wid props
  /usr/bin/mirvalde &
  pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Mirvalde$' | head -n1) ||
    { kill "$pid"; fail "no window named Mirvalde came up"; }
  props=$(xprop -id "$wid" -notype -f _NET_WM_ICON 32c WM_NAME WM_CLASS _NET_WM_ICON)
  cut -c1-120 <<<"$props"
  local title_bar=$((0xff3c6eb8))  # the blue of the icon's title bar
  for expected in 'WM_NAME = "Mirvalde"' "WM_CLASS = \"mirvalde\", \"$wm_class\"" \
    "_NET_WM_ICON = 32, 32, " "$title_bar"; do
    grep -qF "$expected" <<<"$props" || { kill "$pid"; fail "the window lacks: $expected"; }
  done
  /usr/bin/python3 - "$wid" <<'EOF'
import sys
from Xlib import X, display
from Xlib.protocol import event

d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1]))
protocols = d.intern_atom("WM_PROTOCOLS")
close = event.ClientMessage(window=window, client_type=protocols,
                            data=(32, [d.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
window.send_event(close, event_mask=X.NoEventMask)
d.flush()
EOF
  local status=0
  timeout 20 tail --pid="$pid" -f /dev/null || { kill "$pid"; fail "the program did not end"; }
  wait "$pid" || status=$?
  ((status == 0)) || fail "the program ended with status $status"
}

if [[ ${1:-} == --window ]]; then
  window_inside "$2"
  exit
fi

build_package
validate_metadata
check_windows_resource
run_lintian
install_package
check_window
check_wayland_window
check_purged
echo "package: $deb ($(stat -c %s "$deb") bytes) built, validated, installed, run and purged"
