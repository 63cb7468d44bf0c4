# Sourced by run.sh, test.sh and the check scripts: installs the Debian packages the suite needs
# when they are missing.

# The packages every build needs; rsvg-convert (librsvg2-bin) renders the window programs' icons,
# icotool (icoutils) makes their Windows icon files, lowdown the manual pages.
SUITE_BUILD_PACKAGES=(cmake g++ ninja-build libgtest-dev qt6-base-dev librsvg2-bin icoutils lowdown)
# What the tests of the desktop layout need: groff and man render the manual pages, the
# validators check the desktop entries and the metainfo.
SUITE_DESKTOP_PACKAGES=(groff-base man-db desktop-file-utils appstream)

# ensure_packages PACKAGE...: installs those that are missing, with one line saying which; apt's
# own output goes to a log, shown only when the installation fails.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them as root with:" >&2
        echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    mkdir -p build
    local log=build/packages.log
    echo "Installing ${missing[*]} (log: $log)" >&2
    # Another apt run on the machine holds dpkg's lock for a while: wait for it instead of failing.
    if ! { apt-get update &&
           DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=600 "${missing[@]}"; } \
           >"$log" 2>&1; then
        cat "$log" >&2
        echo "Installing ${missing[*]} failed." >&2
        exit 1
    fi
}
