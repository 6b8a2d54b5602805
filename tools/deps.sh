# Sourced by ./run and ./test: installs the Debian packages the project needs, once.
# shellcheck shell=bash

ORVEX_PACKAGES=(
    cmake ninja-build g++ ccache pkg-config git
    qt6-base-dev qt6-serialport-dev qt6-multimedia-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    libgl-dev libpq-dev postgresql postgresql-client libcups2-dev cups-daemon cups-client libzint-dev libzxing-dev
    libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
)

orvex_missing_packages() {
    local p missing=()
    for p in "${ORVEX_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    echo "${missing[@]}"
}

orvex_install_packages() {
    local missing
    missing=$(orvex_missing_packages)
    [ -z "$missing" ] && return 0
    echo "Installing: $missing"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "These Debian packages are missing and this user cannot install them: $missing" >&2
            echo "Ask an administrator to run: apt-get install $missing" >&2
            return 1
        fi
    fi
    # shellcheck disable=SC2086
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# Configures (first time) and builds into build/.
orvex_build() {
    # Cache hits across clones in other folders (CI builds a fresh clone each time).
    export CCACHE_BASEDIR="$PWD"
    local werror=OFF
    [ -n "${CI:-}" ] && werror=ON
    if [ ! -f build/build.ninja ]; then
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_WERROR="$werror"
    fi
    ninja -C build "$@"
}
