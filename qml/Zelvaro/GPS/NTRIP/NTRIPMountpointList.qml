import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The caster's mountpoints, one row each with its details and a button to select it.
ListView {
    id: _root
    Layout.fillWidth: true
    Layout.preferredHeight: Math.min(contentHeight, ScreenTools.defaultFontPixelHeight * 20)
    clip: true

    property string selectedMountpoint

    signal mountpointSelected(string mountpoint)

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    // Format, navigation systems, country, bitrate and distance, those that are known.
    function detailText(format, navSystem, country, bitrate, distanceKm) {
        const parts = []
        for (const value of [format, navSystem, country]) {
            if (value !== "") {
                parts.push(value)
            }
        }
        if (bitrate > 0) {
            parts.push(qsTr("%1 bps").arg(bitrate))
        }
        if (distanceKm >= 0) {
            parts.push(qsTr("%1 km").arg(distanceKm.toFixed(1)))
        }
        return parts.join(" · ")
    }

    delegate: Rectangle {
        width: _root.width
        height: _row.implicitHeight + ScreenTools.defaultFontPixelHeight / 2
        readonly property bool _selected: model.mountpoint === _root.selectedMountpoint
        color: _selected ? _palette.buttonHighlight : (index % 2 ? _palette.windowShade : _palette.windowShadeDark)

        RowLayout {
            id: _row
            anchors.fill: parent
            anchors.margins: ScreenTools.defaultFontPixelWidth / 2
            ColumnLayout {
                Layout.fillWidth: true
                ZVRLabel {
                    font.bold: true
                    textFormat: Text.PlainText
                    text: model.mountpoint + (_selected ? " " + qsTr("(selected)") : "")
                    color: _selected ? _palette.buttonHighlightText : _palette.text
                }
                ZVRLabel {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    font.pointSize: ScreenTools.smallFontPointSize
                    color: _selected ? _palette.buttonHighlightText : _palette.text
                    text: _root.detailText(model.format, model.navSystem, model.country, model.bitrate, model.distanceKm)
                }
            }
            ZVRButton {
                objectName: "ntripSelect_" + model.mountpoint
                text: _selected ? qsTr("Selected") : qsTr("Select")
                enabled: !_selected
                onClicked: _root.mountpointSelected(model.mountpoint)
            }
        }
    }
}
