import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

import "EscRules.js" as EscRules

// How many motors are online and whether all of them are healthy.
Item {
    id: _root
    objectName: "toolbar_escIndicator"
    anchors.top: parent ? parent.top : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    implicitHeight: ScreenTools.defaultFontPixelHeight * 3
    width: _row.width

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property var _escs: _activeVehicle && _activeVehicle.escs ? _activeVehicle.escs : null
    readonly property int _rowCount: _escs ? _escs.count : 0

    property bool showIndicator: _rowCount > 0

    readonly property var _firstRow: _rowCount > 0 ? _escs.get(0) : null
    readonly property int _motorCount: _firstRow ? Number(_firstRow.count.rawValue) : 0
    readonly property int _onlineBitmask: _firstRow ? Number(_firstRow.info.rawValue) : 0
    readonly property int _onlineMotorCount: EscRules.onlineMotorCount(_motorCount, _onlineBitmask)
    readonly property bool _escHealthy: {
        var flags = []
        for (var i = 0; i < _rowCount; i++) {
            flags.push(Number(_escs.get(i).failureFlags.rawValue))
        }
        return EscRules.escHealthy(_motorCount, _onlineBitmask, flags)
    }

    ZVRPalette { id: _palette }

    RowLayout {
        id: _row
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        spacing: ScreenTools.defaultFontPixelWidth / 2

        ZVRColoredImage {
            Layout.fillHeight: true
            Layout.preferredWidth: height
            source: "/qmlimages/EscIndicator.svg"
            color: _palette.text
        }

        ColumnLayout {
            spacing: 0

            ZVRLabel {
                objectName: "escOnlineCount"
                text: _root._onlineMotorCount
                font.pointSize: ScreenTools.smallFontPointSize
            }
            ZVRLabel {
                objectName: "escHealth"
                text: _root._escHealthy ? qsTr("OK") : qsTr("ERR")
                color: _root._escHealthy ? _palette.colorGreen : _palette.colorRed
                font.pointSize: ScreenTools.smallFontPointSize
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: mainWindow.showIndicatorDrawer(_escPage, _root)
    }

    Component {
        id: _escPage

        EscIndicatorPage { }
    }
}
