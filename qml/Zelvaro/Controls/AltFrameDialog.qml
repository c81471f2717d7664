import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The choice of the altitude frame for mission items.
ZVRPopupDialog {
    id: _root
    title: qsTr("Altitude Frame")
    buttons: Dialog.Close

    property var rgRemoveModes: []
    property var updateAltFrameFn: null
    property int currentAltFrame: Zelvaro.AltitudeFrameNone

    readonly property bool _showAbsolute: {
        var plugin = Zelvaro.corePlugin
        return !plugin || !plugin.options || plugin.options.showMissionAbsoluteAltitude !== false
    }

    readonly property var _choices: {
        var all = [
            { frame: Zelvaro.AltitudeFrameRelative, help: qsTr("Altitude above home position") },
            { frame: Zelvaro.AltitudeFrameAbsolute, help: qsTr("Altitude above mean sea level") },
            { frame: Zelvaro.AltitudeFrameTerrain, help: qsTr("Altitude above terrain at waypoint using MAVLink terrain protocol") },
            { frame: Zelvaro.AltitudeFrameCalcAboveTerrain, help: qsTr("Altitudes are terrain-relative; converting to AMSL before upload") },
            { frame: Zelvaro.AltitudeFrameMixed, help: qsTr("Each waypoint specifies its own altitude frame") }
        ]
        var removed = rgRemoveModes ? rgRemoveModes.slice() : []
        if (!_showAbsolute && currentAltFrame !== Zelvaro.AltitudeFrameAbsolute) {
            removed.push(Zelvaro.AltitudeFrameAbsolute)
        }
        return all.filter(function(choice) { return removed.indexOf(choice.frame) === -1 })
    }

    ColumnLayout {
        spacing: ScreenTools.defaultFontPixelHeight / 2

        ZVRLabel {
            text: qsTr("Altitude frame for mission items")
            font.pointSize: ScreenTools.smallFontPointSize
        }

        Repeater {
            model: _root._choices

            AbstractButton {
                id: _choice
                objectName: "altFrameDialog_choice" + modelData.frame
                Layout.fillWidth: true
                padding: ScreenTools.defaultFontPixelWidth
                hoverEnabled: true

                readonly property bool _highlighted: pressed || hovered || modelData.frame === _root.currentAltFrame

                ZVRPalette { id: _choicePalette; colorGroupEnabled: _choice.enabled }

                background: Rectangle {
                    radius: ScreenTools.defaultFontPixelHeight / 2
                    color: _choice._highlighted ? _choicePalette.buttonHighlight : _choicePalette.button
                }

                contentItem: ColumnLayout {
                    spacing: 0

                    ZVRLabel {
                        text: Zelvaro.altitudeFrameShortDescription(modelData.frame)
                        color: _choice._highlighted ? _choicePalette.buttonHighlightText : _choicePalette.buttonText
                    }

                    ZVRLabel {
                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 40
                        text: modelData.help
                        wrapMode: Text.WordWrap
                        font.pointSize: ScreenTools.smallFontPointSize
                        color: _choice._highlighted ? _choicePalette.buttonHighlightText : _choicePalette.buttonText
                    }
                }

                onClicked: {
                    if (_root.updateAltFrameFn) {
                        _root.updateAltFrameFn(modelData.frame)
                    }
                    _root.close()
                }
            }
        }
    }
}
