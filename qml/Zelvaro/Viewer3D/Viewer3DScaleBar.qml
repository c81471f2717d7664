import QtQuick

import Zelvaro
import Zelvaro.Controls

// The 3D view's scale: a bar of a round length in metres for the scene's current zoom.
// Shown only with a camera controller that tells the scene units per pixel.
Item {
    id: _root
    objectName: "viewer3DScaleBar"

    property var controller: null
    // Hide after a few seconds without a change in scale.
    property bool autoHide: false

    readonly property real _unitsPerPixel: controller && typeof controller.sceneUnitsPerPixel === "function"
                                           ? Number(controller.sceneUnitsPerPixel()) : NaN
    readonly property real _maxBarWidth: ScreenTools.defaultFontPixelWidth * 12
    readonly property real _metres: _roundLength(_unitsPerPixel * _maxBarWidth)
    property bool _recentlyChanged: true

    visible: !!controller && isFinite(_unitsPerPixel) && _unitsPerPixel > 0 && (!autoHide || _recentlyChanged)
    width: _maxBarWidth
    height: _label.height + ScreenTools.defaultFontPixelHeight / 2

    // The largest 1, 2 or 5 times a power of ten not above length.
    function _roundLength(length) {
        if (!(length > 0)) {
            return 0
        }
        const power = Math.pow(10, Math.floor(Math.log(length) / Math.LN10))
        const steps = [5, 2, 1]
        for (let i = 0; i < steps.length; i++) {
            if (steps[i] * power <= length) {
                return steps[i] * power
            }
        }
        return power
    }

    on_MetresChanged: {
        _recentlyChanged = true
        _hideTimer.restart()
    }

    Timer {
        id: _hideTimer
        interval: 5000
        running: _root.autoHide
        onTriggered: _root._recentlyChanged = false
    }

    ZVRLabel {
        id: _label
        anchors.left: parent.left
        text: _root._metres >= 1000 ? (_root._metres / 1000) + " km" : _root._metres + " m"
    }

    Rectangle {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: _root._unitsPerPixel > 0 ? _root._metres / _root._unitsPerPixel : 0
        height: 2
        color: Zelvaro.globalPalette.text
    }
}
