# Debian 12 packages of the project, sourced by the set-up scripts.
# What the program needs to build and run (the packages it loads at run time are listed once,
# in packaging/loaded-packages.txt, which the Debian package's Depends names too):
mapfile -t TAVOVL_LOADED_PACKAGES < <(grep '^[a-z0-9]' "$(dirname "${BASH_SOURCE[0]}")/../packaging/loaded-packages.txt")
TAVOVL_RUN_PACKAGES=(
    cmake ninja-build g++ pkg-config dpkg-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev
    unixodbc unixodbc-dev odbc-postgresql postgresql-15 libsqlite3-dev
    libxlsxwriter-dev libminizip-dev
    "${TAVOVL_LOADED_PACKAGES[@]}"
    xdg-utils desktop-file-utils
)
# What building the Debian package needs besides (scripts/package.sh), and checking it:
TAVOVL_PACKAGE_PACKAGES=(dpkg-dev file librsvg2-bin)
TAVOVL_CHECK_PACKAGES=(lintian appstream desktop-file-utils man-db)
# What the tests and benchmarks need besides:
TAVOVL_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    poppler-utils qpdf unzip
    libsqliteodbc libpq-dev
)

# Installs the given packages when one of them is missing (as root, or through sudo).
tavovl_install_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}
