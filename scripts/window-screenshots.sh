#!/usr/bin/env bash
# Takes a screenshot of every window of the built program, as an operator reaches it from the
# keyboard, at each scale factor on each screen size: a virtual display with a window manager,
# a stand-in source with generated schools, a home folder of its own.
#
#   scripts/window-screenshots.sh OUTDIR [SCREEN...]     (SCREEN: 1366x768, 1920x1080, ...)
#
# OUTDIR/<screen>-<scale>-<window>.png, the whole screen each.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: scripts/window-screenshots.sh OUTDIR [SCREEN...]}
shift
screens=("$@")
[ ${#screens[@]} -gt 0 ] || screens=(1366x768 1920x1080)
source scripts/packages.sh
tavovl_install_packages xvfb imagemagick openbox xdotool x11-utils
[ -x build/app/tavovl ] || scripts/build.sh
mkdir -p "$out"
out=$(cd "$out" && pwd -P)

work=$(mktemp -d)
chmod 755 "$work"
xvfb=
wm=
tavovl=
stop_display() {
    for pid in $tavovl $wm $xvfb; do kill "$pid" 2>/dev/null || true; done
    for pid in $tavovl $wm $xvfb; do wait "$pid" 2>/dev/null || true; done
    tavovl= wm= xvfb=
}
trap 'stop_display; standin/standin.sh stop --dir "$work/standin" --remove >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

values=$(standin/standin.sh start --dir "$work/standin" --schools 40 --seed 1)
user=$(awk -F' *: *' '/^User ID/ {print $2}' <<<"$values")
password=$(awk -F' *: *' '/^Password/ {print $2}' <<<"$values")
database=$(awk -F' *: *' '/^Database/ {print $2}' <<<"$values")
export ODBCSYSINI=$work/standin/odbc
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
build/app/tavovl transfer --user "$user" --database "$database" --password-stdin --yes \
    <<<"$password" >/dev/null

display=:$((70 + RANDOM % 20))
export DISPLAY=$display

pause() { sleep "${1:-1.5}"; }
keys() { xdotool key --delay 120 "$@"; pause; }
shot() { import -window root -strip "$out/$name-$1.png"; }
waitFor() { # a window of that title
    for _ in $(seq 50); do
        xdotool search --name "^$1\$" >/dev/null 2>&1 && { pause; return 0; }
        sleep 0.2
    done
    echo "window-screenshots: \"$1\" did not open ($name)" >&2
    return 1
}

for screen in "${screens[@]}"; do
    for scale in 1 1.5 2; do
        name=$screen-$scale
        Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
        xvfb=$!
        sleep 1
        openbox >/dev/null 2>&1 &
        wm=$!
        sleep 1
        QT_SCALE_FACTOR=$scale build/app/tavovl >/dev/null 2>&1 &
        tavovl=$!
        waitFor Logon
        shot launcher

        # The logon boxes, Enter after each, then "View TAVO Tables".
        xdotool type --delay 40 "$user"; keys Return
        xdotool type --delay 40 "$password"; keys Return
        xdotool type --delay 40 "$database"; keys Return Tab space
        waitFor "KEP - Veldra"
        shot browser
        # The first table, then the first procedure, from the keyboard.
        keys Down Right Down
        shot browser-table
        keys Left Left Down Down Right Down
        shot browser-procedure
        keys alt+x Return

        # "Data Transmission" from the launcher.
        waitFor Logon
        keys shift+Tab space
        waitFor "KEP - Veldra"
        shot transfer
        keys alt+F4

        # "DEVELOPED BY", then "School Report Card".
        waitFor Logon
        keys Tab Tab Tab space
        waitFor "About This Package ......"
        shot about
        keys Return
        keys shift+Tab space
        waitFor "Print School Report Card"
        shot selection
        # A block, its first management with schools, its first school, then the card.
        keys Down Tab Down Tab Down Tab Tab Tab space
        waitFor "School Report Card"
        shot card
        keys Next
        shot card-page2
        keys ctrl+w
        stop_display
    done
done
ls "$out"
