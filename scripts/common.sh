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

    # One line a step here; what the package tools print goes to the log.
    local log=$root/build/packages.log
    mkdir -p "$root/build"
    : >"$log"
    ((EUID == 0)) || sudo=(sudo)
    echo "Installing ${#missing[@]} packages: ${missing[*]}"
    echo "  updating the package lists"
    if ! "${sudo[@]}" apt-get update >>"$log" 2>&1; then
        echo "The package lists could not be updated; see $log" >&2
        return 1
    fi
    echo "  downloading and installing (the full output is in $log)"
    if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
        "${missing[@]}" >>"$log" 2>&1; then
        tail -n 20 "$log" >&2
        echo "The packages could not be installed; see $log" >&2
        return 1
    fi
    echo "  done"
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
