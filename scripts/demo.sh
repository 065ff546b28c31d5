#!/usr/bin/env bash
# Installs what the program needs, builds and installs it (with its desktop entry and icon),
# starts the stand-in source database with generated data and opens the launcher.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
tavovl_install_packages "${TAVOVL_RUN_PACKAGES[@]}" xvfb
scripts/build.sh -DTAVOVL_BUILD_TESTS=OFF -DTAVOVL_BUILD_BENCHMARKS=OFF

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" cmake --install build --prefix /usr/local >/dev/null
command -v update-desktop-database >/dev/null && "${sudo[@]}" update-desktop-database -q /usr/local/share/applications || true

run=(build/app/tavovl)
# Started through sudo: the program runs as the person who asked for it.
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
    run=(runuser -u "$SUDO_USER" -- env DISPLAY="${DISPLAY:-}" XAUTHORITY="${XAUTHORITY:-}" "${run[@]}")
fi

if [ -x standin/standin.sh ]; then
    echo "Starting the stand-in source database with generated data..."
    values=$(standin/standin.sh start --schools "${TAVOVL_DEMO_SCHOOLS:-500}" --seed 1)
    trap 'standin/standin.sh stop >/dev/null 2>&1 || true' EXIT
    odbc=$(grep '^ODBCSYSINI=' <<<"$values" | cut -d= -f2-)
    echo "Type these values at the launcher:"
    grep -v '^ODBCSYSINI=' <<<"$values"
    export ODBCSYSINI="$odbc"
    run=(env ODBCSYSINI="$odbc" "${run[@]}")
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: starting the launcher on a virtual display (Xvfb :99)."
    Xvfb :99 -screen 0 1600x1000x24 >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null || true; standin/standin.sh stop >/dev/null 2>&1 || true' EXIT
    sleep 1
    export DISPLAY=:99
    run=(env DISPLAY=:99 "${run[@]}")
fi
"${run[@]}"
