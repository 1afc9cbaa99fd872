# What the scripts share; sourced, not run.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_packages() {
    local packages missing=() sudo=()
    mapfile -t packages < <(grep -Ev '^(#|$)' "$root/scripts/packages.txt")
    if ! command -v apt-get >/dev/null; then
        echo "This is not Debian. Make sure you have the equivalents of: ${packages[*]}" >&2
        return
    fi
    for package in "${packages[@]}"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...] builds into build/PRESET. Warnings are errors in CI.
build() {
    local preset=$1 options=()
    shift
    install_packages
    [[ -z ${CI:-} ]] || options=(-DVANTO_WERROR=ON)
    if [[ ! -f $root/build/$preset/build.ninja || -n ${CI:-} ]]; then
        cmake -S "$root" --preset "$preset" "${options[@]}"
    fi
    cmake --build "$root/build/$preset" --target "${@:-all}"
}
