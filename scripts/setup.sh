# Set-up shared by ./test and ./run: installs the Debian packages the build
# needs (with sudo when not root, nothing when all are there), then configures
# and builds. Sourced, not run.

lf_packages=(cmake ninja-build g++ libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
    libpng-dev libcups2-dev cups cups-client cups-daemon unifont hyperfine)

lf_install_missing_packages() {
    local missing=()
    local package
    for package in "${lf_packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ "${#missing[@]}" -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}" >&2
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "These packages are missing and there is no sudo to install them: ${missing[*]}" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q </dev/null
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
}

# lf_configure DIR [CMAKE OPTIONS...]: configure a build in DIR.
lf_configure() {
    local dir=$1
    shift
    cmake -S "$lf_root" -B "$dir" -G Ninja "$@" >/dev/null
}

# lf_build DIR [CMAKE OPTIONS...]: configure and build everything in DIR.
lf_build() {
    lf_configure "$@"
    cmake --build "$1" --parallel
}

lf_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
