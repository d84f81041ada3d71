# The set-up that the scripts share. Sourcing it moves to the top of the project.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# Debian 12 packages, by what they are needed for.
build_packages=(g++ cmake ninja-build ccache)
test_packages=(libgtest-dev libgmock-dev make pkg-config binutils locales)
guest_packages=(qemu-system-x86 busybox-static kmod cpio dmidecode pciutils ipmitool strace)
bench_packages=(libbenchmark-dev libpugixml-dev libtinyxml2-dev libxml2-dev pciutils dmidecode)
clang_packages=(clang libclang-rt-14-dev llvm-14)
lint_packages=(clang-format clang-tidy)

# Installs those of the named packages that are missing. On other systems they are left to the user.
need() {
    command -v dpkg-query >/dev/null || return 0
    local package missing=() as_root=()
    for package in "$@"; do
        dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    echo "Installing ${missing[*]}" >&2
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=300 "${missing[@]}" >&2
}

# Gets all that the emulated server needs, or fails with the reason.
need_guest() {
    need "${guest_packages[@]}" || true # What is still missing is named below.
    tests/guest/prepare >/dev/null
}

# build PRESET [TARGET...] builds into build/PRESET.
build() {
    local preset=$1
    shift
    cmake --preset "$preset" --log-level=WARNING >/dev/null
    # A dry run first, since a build that has nothing to do says so, on the output that a script may be printing.
    [ "$(cmake --build "build/$preset" ${1:+--target} "$@" -- -n)" = "ninja: no work to do." ] ||
        cmake --build "build/$preset" -j "$jobs" ${1:+--target} "$@"
}
