import QtQuick

import ZVR
import Zelvaro
import Zelvaro.Controls

// The altitude frame of mission items, offering only the frames this vehicle can use.
ZVRComboBox {
    id: _root
    textRole: "text"
    model: _frameEntries
    currentIndex: _indexOfFrame(altitudeFrame)

    required property int altitudeFrame
    required property var vehicle

    readonly property bool _showAbsolute: {
        var plugin = Zelvaro.corePlugin
        return !plugin || !plugin.options || plugin.options.showMissionAbsoluteAltitude !== false
    }
    // Without a vehicle nothing says terrain frames are supported.
    readonly property bool _terrainSupported: vehicle && vehicle.supports ? vehicle.supports.terrainFrame === true : false

    readonly property var _frameEntries: {
        var frames = [Zelvaro.AltitudeFrameRelative, Zelvaro.AltitudeFrameAbsolute, Zelvaro.AltitudeFrameTerrain, Zelvaro.AltitudeFrameCalcAboveTerrain]
        var entries = []
        for (var i = 0; i < frames.length; i++) {
            var frame = frames[i]
            if (frame === Zelvaro.AltitudeFrameAbsolute && !_showAbsolute && altitudeFrame !== Zelvaro.AltitudeFrameAbsolute) {
                continue
            }
            if (frame === Zelvaro.AltitudeFrameTerrain && !_terrainSupported) {
                continue
            }
            entries.push({ text: Zelvaro.altitudeFrameExtraUnits(frame), value: frame })
        }
        return entries
    }

    function _indexOfFrame(frame) {
        for (var i = 0; i < _frameEntries.length; i++) {
            if (_frameEntries[i].value === frame) {
                return i
            }
        }
        return -1
    }

    onActivated: (index) => {
        if (index >= 0 && index < _frameEntries.length) {
            altitudeFrame = _frameEntries[index].value
        }
    }
}
