import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Satellite count and HDOP of the active vehicle, and "RTK" while the ground station's
// RTK base is connected.
Item {
    id: _root
    anchors.top: parent ? parent.top : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    implicitHeight: ScreenTools.defaultFontPixelHeight * 3
    width: _row.width

    property bool showIndicator: true

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property var _gpsRtk: Zelvaro.gpsRtk ? Zelvaro.gpsRtk : null
    readonly property bool _rtkConnected: _gpsRtk !== null && Boolean(_gpsRtk.connected.rawValue)
    readonly property var _gps: _activeVehicle ? _activeVehicle.gps : null
    readonly property bool _showValues: _gps !== null && _gps !== undefined && !isNaN(Number(_gps.hdop.rawValue))

    ZVRPalette { id: _palette }

    RowLayout {
        id: _row
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        spacing: ScreenTools.defaultFontPixelWidth / 2

        ZVRLabel {
            objectName: "gpsRtkMark"
            text: qsTr("RTK")
            rotation: 90
            visible: _root._rtkConnected
            font.pointSize: ScreenTools.smallFontPointSize
        }

        ZVRColoredImage {
            objectName: "gpsIcon"
            Layout.fillHeight: true
            Layout.preferredWidth: height
            source: "/qmlimages/Gps.svg"
            color: _palette.buttonText
            opacity: _root._activeVehicle ? 1 : 0.5
        }

        ColumnLayout {
            objectName: "gpsValues"
            spacing: 0
            visible: !!_root._activeVehicle && _root._showValues

            ZVRLabel {
                objectName: "gpsCount"
                text: _root._gps ? _root._gps.count.valueString : ""
                font.pointSize: ScreenTools.smallFontPointSize
            }
            ZVRLabel {
                objectName: "gpsHdop"
                text: _root._gps ? Number(_root._gps.hdop.rawValue).toFixed(1) : ""
                font.pointSize: ScreenTools.smallFontPointSize
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: mainWindow.showIndicatorDrawer(_gpsPage, _root)
    }

    Component {
        id: _gpsPage

        GPSIndicatorPage { }
    }
}
