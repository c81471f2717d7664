#!/usr/bin/env bash
# Installs everything Zelvaro needs to build, run and test on Debian 12, as root.
# Idempotent: when every package is present it only checks and returns.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
    # toolchain
    build-essential cmake ninja-build ccache pkg-config git file xvfb xauth
    # xwininfo: tests see which windows a program shows on the virtual display
    x11-utils
    # moc output is cached by a small Python script (cmake/zvr-moc-cache)
    python3
    # LLVM's linker: links the many test programs several times faster than ld.bfd
    lld
    # fuzzing (tools/fuzz.sh): clang, its libFuzzer and sanitizer runtimes, the symbolizer
    clang-14 libclang-rt-14-dev llvm-14
    # Qt 6 modules
    qt6-base-dev qt6-base-private-dev qt6-base-dev-tools
    qt6-declarative-dev qt6-declarative-private-dev qt6-declarative-dev-tools
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-shadertools-dev
    qt6-svg-dev qt6-websockets-dev libqt6sql6-sqlite qt6-serialport-dev
    # Qt's own texts (dialog buttons and the like) in the interface's languages
    qt6-translations-l10n
    # the tile cache hardens foreign tile-set files through the SQLite handle
    libsqlite3-dev sqlite3
    qt6-connectivity-dev qt6-positioning-dev qt6-multimedia-dev
    qt6-speech-dev qt6-speech-flite-plugin qt6-sensors-dev qt6-scxml-dev
    qt6-charts-dev qt6-quick3d-dev qt6-httpserver-dev qt6-5compat-dev
    libqt6opengl6-dev libgl-dev libxkbcommon-dev
    # QML run-time modules
    qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtquick
    qml6-module-qtquick-controls qml6-module-qtquick-templates
    qml6-module-qtquick-layouts qml6-module-qtquick-window
    qml6-module-qtquick-shapes qml6-module-qtquick-dialogs
    qml6-module-qtquick-localstorage qml6-module-qtcore
    qml6-module-qt-labs-settings qml6-module-qt-labs-platform
    qml6-module-qt-labs-folderlistmodel qml6-module-qt5compat-graphicaleffects
    qml6-module-qtcharts qml6-module-qtpositioning qml6-module-qtmultimedia
    qml6-module-quick3d qml6-module-quick3d-helpers qml6-module-qtscxml
    qml6-module-qtsensors qml6-module-qttexttospeech qml6-module-qtwebsockets
    qml6-module-qttest
    # video
    libglib2.0-dev libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
    libgstreamer-plugins-bad1.0-dev gstreamer1.0-plugins-base
    gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-libav
    gstreamer1.0-gl
    # the loopback RTSP server of the video receiver tests
    libgstrtspserver-1.0-dev
    # Mesa's OpenGL for the video tests that run on a virtual X display
    libgl1-mesa-dri
    # libraries
    libsdl2-dev libarchive-dev zlib1g-dev liblzma-dev libzstd-dev libbz2-dev
    liblz4-dev libexif-dev libshp-dev libgeographiclib-dev qtkeychain-qt6-dev
    libosmium2-dev libexpat1-dev nlohmann-json3-dev libvalijson-dev
    libsodium-dev
    # a private session bus with a real key store for the tests that start one:
    # gnome-keyring's Secret Service, the library that reaches it, secret-tool to look inside
    dbus-daemon dbus-bin gnome-keyring libsecret-1-0 libsecret-tools
    # a private sound server with a null sink, so speech tests play on machines without audio
    pulseaudio
    # fonts
    fonts-open-sans fonts-nanum
)

# Node.js may come from elsewhere (a newer build than Debian's); take Debian's only when none is there.
command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
    if [ "$(id -u)" -ne 0 ]; then
        echo "setup: run as root to install: ${missing[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# npm packages: the MAVLink definitions the generator reads, and the
# independent MAVLink implementation the tests cross-check against.
if [ ! -f "$here/node_modules/.package-lock.json" ] \
   || [ "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]; then
    (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
