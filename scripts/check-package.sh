#!/usr/bin/env bash
# Checks the Debian package built by scripts/package.sh the way a site uses it: lintian and the
# AppStream validator on the package, then installs it with apt-get, runs the installed program
# and validates its desktop entry, removes it and checks that none of its files stayed.
# It installs system-wide: run it on its own, never beside the tests. A tavovl package that was
# installed before is installed again at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
tavovl_install_packages "${TAVOVL_CHECK_PACKAGES[@]}"

debs=(tavovl_*_amd64.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "check-package: no single tavovl_*_amd64.deb here; run scripts/package.sh first" >&2
    exit 1
fi
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=600)
# One check at a time on a machine: another one's install or removal would disturb this one's.
lock=/tmp/tavovl-check-package.lock
{ exec 9>>"$lock"; } 2>/dev/null || exec 9<"$lock"
flock 9

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
        passed=$((passed + 1))
    else
        echo "FAILED: $what"
        failed=$((failed + 1))
    fi
}

# The files of the package that are still on the machine: every file, and every folder that no
# other package owns and that holds nothing else.
leftovers() {
    local path
    while IFS= read -r path; do
        [ "$path" = /. ] && continue
        [ -e "$path" ] || [ -L "$path" ] || continue
        if [ -d "$path" ] && [ ! -L "$path" ]; then
            dpkg-query -S "$path" >/dev/null 2>&1 && continue
            [ -n "$(ls -A "$path")" ] && continue
        fi
        echo "$path"
    done <"$1"
}

# Whether every command that `tavovl --help` lists has a section in the manual page, and every
# option of its own --help a line in that section; what lacks one is printed.
man_documents_every_option() {
    local page=$1 missing=0 command option section
    for command in $(/usr/bin/tavovl --help | sed -n '/^Commands:/,/^$/s/^  \([a-z-]*\) .*/\1/p'); do
        section=$(zcat "$page" | sed 's/\\-/-/g' | awk -v c="$command" '
            /^\.S[SH] / { inside = index($0, ".SS \"" c " ") == 1 || index($0, ".SS \"" c "\"") == 1 }
            inside')
        if [ -z "$section" ]; then
            echo "  the manual page has no section for $command"
            missing=1
            continue
        fi
        for option in $(/usr/bin/tavovl "$command" --help |
            sed -n 's/^  \(-[a-z], \)\{0,1\}--\([a-z-]*\).*/\2/p'); do
            case $option in help | help-all | version | store) continue ;; esac
            if ! grep -qE -- "--$option( |\$)" <<<"$section"; then
                echo "  the manual page's $command section lacks --$option"
                missing=1
            fi
        done
    done
    return $missing
}

installed_before=false
dpkg-query -W -f='${Status}' tavovl 2>/dev/null | grep -q "install ok installed" && installed_before=true

check "lintian reports no error" lintian "$deb"

dpkg-deb -x "$deb" "$work/content"
# The component, its metainfo file and desktop entry carry the program's reverse-domain name.
app_id=org.example.tavovl
metainfo=$work/content/usr/share/metainfo/$app_id.metainfo.xml
check "appstreamcli validate accepts the metainfo" \
    appstreamcli validate --no-net "$metainfo"
check "the metainfo names the home page the package names" \
    grep -qF "<url type=\"homepage\">$(dpkg-deb -f "$deb" Homepage)</url>" "$metainfo"
screenshot=$(sed -n 's|.*<image[^>]*>.*/\(screenshots/[^<]*\)</image>.*|\1|p' "$metainfo")
check "the metainfo's screenshot ($screenshot) ships with the package" \
    test -s "$work/content/usr/share/tavovl/$screenshot"

"${apt[@]}" install --reinstall "./$deb" >"$work/install.log" 2>&1 || cat "$work/install.log" >&2
check "apt-get install ./$deb" \
    bash -c "dpkg-query -W -f='\${Status}' tavovl | grep -q 'install ok installed'"
check "tavovl --version says $version, then the copyright" \
    bash -c "/usr/bin/tavovl --version | head -1 | grep -qx 'tavovl $version' &&
        /usr/bin/tavovl --version | sed -n 2p | grep -q '^Copyright (C) '"
check "tavovl --help fits 80 columns" \
    bash -c "! { /usr/bin/tavovl --help; for c in transfer export report-card report-cards store; do
        /usr/bin/tavovl \$c --help; done; } | grep -q '.\{81\}'"
check "desktop-file-validate accepts the installed desktop entry" \
    desktop-file-validate /usr/share/applications/$app_id.desktop
check "man tavovl finds the manual page" \
    bash -c "man -w tavovl | grep -q '^/usr/share/man/man1/tavovl.1.gz$'"
# Said, not failed on: a new option is documented by whoever adds it, and a page one behind
# should not stop the rest from being checked.
man_documents_every_option /usr/share/man/man1/tavovl.1.gz >"$work/manual" ||
    sed 's/^ */warning: /' "$work/manual"
# The installed program sets up a store and reads it (through Qt's SQLite driver, a dependency
# the linker does not show), as its own user with an empty home.
check "the installed program makes a store and exports from it" \
    bash -c "env -i PATH=/usr/bin:/bin HOME='$work/home' /usr/bin/tavovl store init \
        --store '$work/store.sqlite' >/dev/null &&
        env -i PATH=/usr/bin:/bin HOME='$work/home' /usr/bin/tavovl export \
        --store '$work/store.sqlite' --output '$work/schools.xlsx' >/dev/null &&
        test -s '$work/schools.xlsx'"

dpkg-query -L tavovl >"$work/files"
"${apt[@]}" remove tavovl >"$work/remove.log" 2>&1 || cat "$work/remove.log" >&2
check "apt-get remove tavovl" \
    bash -c "! dpkg-query -W -f='\${Status}' tavovl 2>/dev/null | grep -q 'ok installed'"
leftovers "$work/files" >"$work/left"
check "no file of the package remains ($(wc -l <"$work/files") listed)" test ! -s "$work/left"
sed 's/^/  left behind: /' "$work/left"

if $installed_before; then
    "${apt[@]}" install --reinstall "./$deb" >/dev/null 2>&1 || echo "check-package: could not reinstall $deb" >&2
fi
echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
