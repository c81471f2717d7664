import QtQuick
import QtQuick.Window
import Qt.labs.settings

import Zelvaro
import Zelvaro.Controls

// Restores and stores the main window's geometry.
Item {
    id: _root
    visible: false

    property var window

    readonly property bool _enabled: !ScreenTools.isMobile && !ScreenTools.isFakeMobile
                                     && Zelvaro.corePlugin.options.enableSaveMainWindowPosition

    // Read and written by key only: declared properties would be written back even unchanged.
    Settings {
        id: _settings
        category: "MainWindowState"
    }

    function _stored(key) {
        return Number(_settings.value(key, 0))
    }

    // A stored geometry is used only when it is sane and lies on a screen: whole numbers, at
    // least the minimum size, not many times the screen, and its top edge on that screen with
    // enough of the window to be seen and moved. A damaged one would hide the window at every start.
    function _usableGeometry(x, y, width, height) {
        if (![x, y, width, height].every(value => Number.isInteger(value))) {
            return false
        }
        if (width < window.minimumWidth || height < window.minimumHeight) {
            return false
        }
        const screens = Qt.application.screens
        for (let i = 0; i < screens.length; i++) {
            const screen = screens[i]
            const left = Math.max(x, screen.virtualX)
            const right = Math.min(x + width, screen.virtualX + screen.width)
            const shownHeight = Math.min(y + height, screen.virtualY + screen.height) - y
            const topOnScreen = y >= screen.virtualY && y < screen.virtualY + screen.height
            if (width <= 4 * screen.width && height <= 4 * screen.height && topOnScreen
                    && right - left >= Math.min(width, 100) && shownHeight >= Math.min(height, 50)) {
                return true
            }
        }
        return false
    }

    // A window saved on a larger screen (or another resolution) is moved, and shrunk where it
    // must be, onto the screen its top edge lies on, instead of opening partly off it.
    function _fitOnScreen(x, y, width, height) {
        const screens = Qt.application.screens
        for (let i = 0; i < screens.length; i++) {
            const screen = screens[i]
            if (x >= screen.virtualX + screen.width || x + width <= screen.virtualX
                    || y < screen.virtualY || y >= screen.virtualY + screen.height) {
                continue
            }
            const fittedWidth = Math.max(Math.min(width, screen.width), window.minimumWidth)
            const fittedHeight = Math.max(Math.min(height, screen.height), window.minimumHeight)
            return Qt.rect(Math.max(screen.virtualX, Math.min(x, screen.virtualX + screen.width - fittedWidth)),
                           Math.max(screen.virtualY, Math.min(y, screen.virtualY + screen.height - fittedHeight)),
                           fittedWidth, fittedHeight)
        }
        return Qt.rect(x, y, width, height)
    }

    function _setDefaultSize() {
        const density = Screen.pixelDensity > 0 ? Screen.pixelDensity : 96 / 25.4
        window.width = Math.min(250 * density, Screen.width)
        window.height = Math.min(150 * density, Screen.height)
        window.x = Screen.virtualX + (Screen.width - window.width) / 2
        window.y = Screen.virtualY + (Screen.height - window.height) / 2
    }

    Component.onCompleted: {
        if (ScreenTools.isFakeMobile) {
            window.width = ScreenTools.screenWidth
            window.height = ScreenTools.screenHeight
        } else if (ScreenTools.isMobile) {
            window.showFullScreen()
        } else if (_enabled) {
            window.minimumWidth = Math.min(ScreenTools.defaultFontPixelWidth * 100, Screen.width)
            window.minimumHeight = Math.min(ScreenTools.defaultFontPixelWidth * 50, Screen.height)
            // A stored width or height of 0 means nothing was saved.
            if (_usableGeometry(_stored("x"), _stored("y"), _stored("width"), _stored("height"))) {
                const fitted = _fitOnScreen(_stored("x"), _stored("y"), _stored("width"), _stored("height"))
                window.x = fitted.x
                window.y = fitted.y
                window.width = fitted.width
                window.height = fitted.height
                // Only a shown state is restored: a missing or hidden one would leave the
                // program without a window, and it does not start minimised.
                const visibility = _stored("visibility")
                window.visibility = visibility === Window.Maximized || visibility === Window.FullScreen
                                    ? visibility : Window.Windowed
            } else {
                _setDefaultSize()
            }
        } else {
            _setDefaultSize()
        }
    }

    Timer {
        id: _saveTimer
        interval: 500
        repeat: false
        onTriggered: {
            if (window.visibility === Window.Windowed) {
                _settings.setValue("x", window.x)
                _settings.setValue("y", window.y)
                _settings.setValue("width", window.width)
                _settings.setValue("height", window.height)
                _settings.setValue("visibility", window.visibility)
            } else if (window.visibility === Window.FullScreen || window.visibility === Window.Maximized) {
                _settings.setValue("visibility", window.visibility)
            }
        }
    }

    Connections {
        target: _root._enabled ? _root.window : null
        function onXChanged() { _saveTimer.restart() }
        function onYChanged() { _saveTimer.restart() }
        function onWidthChanged() { _saveTimer.restart() }
        function onHeightChanged() { _saveTimer.restart() }
        function onVisibilityChanged() { _saveTimer.restart() }
    }
}
