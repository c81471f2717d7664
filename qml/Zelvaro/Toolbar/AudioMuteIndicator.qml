import QtQuick

import ZVR
import Zelvaro
import Zelvaro.Controls

// Mutes and unmutes the spoken announcements.
Item {
    id: _root
    objectName: "toolbar_audioMuteIndicator"
    anchors.top: parent ? parent.top : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    implicitHeight: ScreenTools.defaultFontPixelHeight * 3
    width: height * 1.1

    property bool showIndicator: true

    readonly property var _audioMuted: Zelvaro.settingsManager ? Zelvaro.settingsManager.appSettings.audioMuted : null
    readonly property bool _muted: _audioMuted !== null && Boolean(_audioMuted.rawValue)

    ZVRPalette { id: _palette }

    ZVRColoredImage {
        objectName: "audioMuteIcon"
        anchors.centerIn: parent
        height: parent.height
        width: height
        source: _root._muted ? "/InstrumentValueIcons/volume-off.svg" : "/InstrumentValueIcons/volume-up.svg"
        color: _root._muted ? "orange" : _palette.buttonText
    }

    MouseArea {
        objectName: "audioMuteMouseArea"
        anchors.fill: parent
        onClicked: if (_root._audioMuted) _root._audioMuted.rawValue = !_root._muted
    }
}
