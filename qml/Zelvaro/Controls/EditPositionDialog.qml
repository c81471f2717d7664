import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// Moves a point to a position typed as latitude/longitude, UTM or MGRS, or to the active
// vehicle's. Callers open it on a coordinate and act in onCoordinateChanged.
ZVRPopupDialog {
    id: _root
    title: qsTr("Edit Position")
    buttons: Dialog.Close

    property alias coordinate: _controller.coordinate
    property Fact altitudeFact: null
    property int altitudeFrame: Zelvaro.AltitudeFrameNone

    readonly property var _vehicle: typeof globals !== "undefined" && globals ? globals.activeVehicle : null
    readonly property real _textFieldWidth: ScreenTools.defaultFontPixelWidth * 20

    // At least 20 characters wide, wider where the text needs it: an MGRS text with its
    // blanks lost its zone at the left.
    component EntryField: FactTextField {
        Layout.preferredWidth: Math.max(_root._textFieldWidth,
                                        contentWidth + leftPadding + rightPadding + ScreenTools.defaultFontPixelWidth)
    }
    readonly property int _geographic: 0
    readonly property int _utm: 1
    readonly property int _mgrs: 2
    readonly property int _vehiclePosition: 3
    readonly property var _vehicleAltitudeFact: {
        if (!_vehicle) {
            return null
        }
        switch (altitudeFrame) {
        case Zelvaro.AltitudeFrameRelative: return _vehicle.altitudeRelative
        case Zelvaro.AltitudeFrameAbsolute: return _vehicle.altitudeAMSL
        case Zelvaro.AltitudeFrameTerrain:
        case Zelvaro.AltitudeFrameCalcAboveTerrain: return _vehicle.altitudeAboveTerr
        }
        return null
    }
    readonly property string _altitudeLabel: {
        switch (altitudeFrame) {
        case Zelvaro.AltitudeFrameAbsolute: return qsTr("Alt (AMSL)")
        case Zelvaro.AltitudeFrameRelative: return qsTr("Alt (Rel)")
        case Zelvaro.AltitudeFrameTerrain:
        case Zelvaro.AltitudeFrameCalcAboveTerrain: return qsTr("Alt (AGL)")
        }
        return ""
    }

    function _move() {
        switch (_systemCombo.currentIndex) {
        case _geographic:
            _controller.setFromGeo()
            break
        case _utm:
            _controller.setFromUTM()
            break
        case _mgrs:
            _controller.setFromMGRS()
            break
        case _vehiclePosition:
            if (_positionFromVehicle.checked) {
                _controller.setFromVehicle()
            }
            if (_altitudeFromVehicle.checked && altitudeFact && _vehicle && _vehicleAltitudeFact) {
                var altitude = Number(_vehicleAltitudeFact.rawValue)
                if (isFinite(altitude)) {
                    altitudeFact.rawValue = altitude
                }
            }
            break
        }
        close()
    }

    TransformPositionController {
        id: _controller
        Component.onCompleted: initValues()
    }

    ColumnLayout {
        spacing: ScreenTools.defaultFontPixelWidth / 2

        LabelledComboBox {
            id: _systemCombo
            objectName: "editPosition_system"
            Layout.fillWidth: true
            label: qsTr("Coordinate System")
            model: _root._vehicle
                   ? [qsTr("Geographic"), qsTr("Universal Transverse Mercator"), qsTr("Military Grid Reference"), qsTr("Vehicle Position")]
                   : [qsTr("Geographic"), qsTr("Universal Transverse Mercator"), qsTr("Military Grid Reference")]
        }

        GridLayout {
            columns: 2
            columnSpacing: ScreenTools.defaultFontPixelWidth
            rowSpacing: ScreenTools.defaultFontPixelWidth / 2
            visible: _systemCombo.currentIndex === _root._geographic

            ZVRLabel { text: qsTr("Latitude") }
            EntryField { objectName: "editPosition_latitude"; fact: _controller.latitude }
            ZVRLabel { text: qsTr("Longitude") }
            EntryField { objectName: "editPosition_longitude"; fact: _controller.longitude }
        }

        GridLayout {
            columns: 2
            columnSpacing: ScreenTools.defaultFontPixelWidth
            rowSpacing: ScreenTools.defaultFontPixelWidth / 2
            visible: _systemCombo.currentIndex === _root._utm

            ZVRLabel { text: qsTr("Zone") }
            EntryField { objectName: "editPosition_zone"; fact: _controller.zone }
            ZVRLabel { text: qsTr("Hemisphere") }
            FactComboBox { fact: _controller.hemisphere; indexModel: false; Layout.preferredWidth: _root._textFieldWidth }
            ZVRLabel { text: qsTr("Easting") }
            EntryField { objectName: "editPosition_easting"; fact: _controller.easting }
            ZVRLabel { text: qsTr("Northing") }
            EntryField { objectName: "editPosition_northing"; fact: _controller.northing }
        }

        GridLayout {
            columns: 2
            columnSpacing: ScreenTools.defaultFontPixelWidth
            visible: _systemCombo.currentIndex === _root._mgrs

            ZVRLabel { text: qsTr("MGRS") }
            EntryField { objectName: "editPosition_mgrs"; fact: _controller.mgrs }
        }

        GridLayout {
            columns: 2
            columnSpacing: ScreenTools.defaultFontPixelWidth
            rowSpacing: ScreenTools.defaultFontPixelWidth / 2
            visible: _systemCombo.currentIndex === _root._vehiclePosition

            ZVRLabel { text: qsTr("Latitude") }
            ZVRLabel { text: _root._vehicle ? _root._vehicle.coordinate.latitude.toFixed(7) : "" }
            ZVRLabel { text: qsTr("Longitude") }
            ZVRLabel { text: _root._vehicle ? _root._vehicle.coordinate.longitude.toFixed(7) : "" }
            ZVRLabel {
                text: _root._altitudeLabel
                visible: !!_root.altitudeFact && _root._altitudeLabel !== ""
            }
            ZVRLabel {
                text: _root._vehicleAltitudeFact ? _root._vehicleAltitudeFact.valueString + " " + _root._vehicleAltitudeFact.units : ""
                visible: !!_root.altitudeFact && _root._altitudeLabel !== ""
            }
            ZVRCheckBox {
                id: _positionFromVehicle
                Layout.columnSpan: 2
                text: qsTr("Set position from vehicle")
                checked: true
            }
            ZVRCheckBox {
                id: _altitudeFromVehicle
                Layout.columnSpan: 2
                text: qsTr("Set altitude from vehicle")
                checked: false
                visible: !!_root.altitudeFact
            }
        }

        LabelledButton {
            objectName: "editPosition_move"
            Layout.fillWidth: true
            label: qsTr("Set position")
            buttonText: qsTr("Move")
            onClicked: _root._move()
        }
    }
}
