# Shared by the set-up commands: installs what the build needs when it is
# missing, then configures and builds the project into build/.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"

# Debian 12 packages: compiler and build tools, Qt 6 with WebEngine (the
# question pages), print support (in qt6-base-dev), giflib for the window
# pictures, Qt Svg (qt6-svg-dev) with which the build draws the program's
# scalable icon, Andika (fonts-sil-andika), the font made for beginning
# readers in which the question pages and answers are set, xdg-utils with
# which the About link finds and opens the browser, a virtual X server for
# headless runs, pdftotext (poppler-utils) with which the tests read the
# report card printed as PDF, python3, whose csv module reads the class's
# results as a spreadsheet would, clang-format, whose layout the tests check, and
# for the test of the real program on a desktop: a window manager (openbox),
# the session and accessibility buses (dbus, at-spi2-core), what a screen
# reader reads them with (python3-pyatspi) and xdotool to press its keys;
# Orca itself, speaking through speech-dispatcher and espeak-ng into libao's
# silent driver, so that a test hears what a blind pupil hears; the X DAMAGE
# library, with which the benchmarks see the screen change as the pupil does;
# Qt's text to speech with its speech-dispatcher plugin, with which the
# program reads questions aloud;
# and for the tests of what is shipped: dpkg-dev and file, with which cpack
# works out the Debian package's dependencies, lintian, which checks that
# package as Debian would, desktop-file-utils, which checks the desktop entry,
# and appstream, which checks the metadata software centres show.
PACKAGES=(cmake g++ make qt6-base-dev qt6-webengine-dev qt6-svg-dev qt6-speech-dev
          qt6-speech-speechd-plugin libgif-dev fonts-sil-andika
          xdg-utils xvfb xauth poppler-utils python3 clang-format openbox dbus dbus-bin at-spi2-core
          python3-pyatspi xdotool libxcb-damage0-dev dpkg-dev file lintian desktop-file-utils
          appstream orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng libao4)

install_missing_packages() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq \
        "${missing[@]}"
}

build_project() {
    if [ ! -f "$BUILD/CMakeCache.txt" ]; then
        cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "$BUILD" --parallel "$(nproc)"
}
