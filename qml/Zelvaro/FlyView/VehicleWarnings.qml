import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls

// The warnings that stop a flight, large in the middle of the fly view.
Rectangle {
    id: _root
    objectName: "vehicleWarnings"

    readonly property var _vehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property bool noGpsLock: !!_vehicle && _vehicle.requiresGpsFix === true && !(_vehicle.coordinate && _vehicle.coordinate.isValid)
    readonly property bool prearmFailed: !!_vehicle && !_vehicle.armed && !!_vehicle.prearmError
                                         && !(_vehicle.healthAndArmingCheckReport && _vehicle.healthAndArmingCheckReport.supported)

    visible: noGpsLock || prearmFailed
    width: _column.implicitWidth + ScreenTools.defaultFontPixelWidth * 4
    height: _column.implicitHeight + ScreenTools.defaultFontPixelHeight * 2
    radius: ScreenTools.defaultFontPixelHeight / 2
    color: Qt.rgba(1, 1, 1, 0.5)

    ColumnLayout {
        id: _column
        anchors.centerIn: parent
        spacing: ScreenTools.defaultFontPixelHeight

        ZVRLabel {
            Layout.alignment: Qt.AlignHCenter
            visible: _root.noGpsLock
            color: "black"
            font.pointSize: ScreenTools.largeFontPointSize
            text: qsTr("No GPS Lock for Vehicle")
        }
        ZVRLabel {
            Layout.alignment: Qt.AlignHCenter
            visible: _root.prearmFailed
            color: "black"
            font.pointSize: ScreenTools.largeFontPointSize
            text: _root._vehicle && _root._vehicle.prearmError ? _root._vehicle.prearmError : ""
        }
        ZVRLabel {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: ScreenTools.defaultFontPixelWidth * 50
            visible: _root.prearmFailed
            color: "black"
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pointSize: ScreenTools.largeFontPointSize
            text: qsTr("The vehicle has failed a pre-arm check. In order to arm the vehicle, resolve the failure.")
        }
    }
}
