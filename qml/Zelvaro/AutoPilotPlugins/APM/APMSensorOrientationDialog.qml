import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import QtPositioning

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The board orientation with, before a calibration, what that calibration needs: the simple
// accelerometer choice, or the compasses with the fast pointing-north calibration. As
// "Sensor Settings" it only edits the orientation, the compasses and the declination.
ZVRPopupDialog {
    id: _root

    enum Kind { Accelerometer, Compass, Settings }

    required property int kind
    required property var controller
    required property var sensorParams
    required property var decoder

    title: kind === APMSensorOrientationDialog.Accelerometer ? qsTr("Calibrate Accelerometer")
         : kind === APMSensorOrientationDialog.Compass ? qsTr("Calibrate Compass") : qsTr("Sensor Settings")
    buttons: kind === APMSensorOrientationDialog.Settings ? Dialog.Ok : (Dialog.Ok | Dialog.Cancel)

    readonly property var _vehicle: controller.vehicle
    readonly property bool _vehiclePositionValid: _vehicle !== null && _vehicle.coordinate.isValid
    readonly property var _gcsPosition: Zelvaro.zvrPositionManger ? Zelvaro.zvrPositionManger.gcsPosition : QtPositioning.coordinate()
    readonly property bool _gcsPositionValid: _gcsPosition.isValid
    readonly property var _mapPosition: Zelvaro.flightMapPosition ?? QtPositioning.coordinate()
    readonly property real _latitude: parseFloat(_latitudeField.text)
    readonly property real _longitude: parseFloat(_longitudeField.text)
    // An edition whose sensors are mounted one way only offers no rotations.
    readonly property bool _fixedOrientation: !!Zelvaro.corePlugin && !!Zelvaro.corePlugin.options
                                              && Zelvaro.corePlugin.options.sensorsHaveFixedOrientation

    ZVRPalette { id: _palette }

    onAccepted: {
        if (kind === APMSensorOrientationDialog.Accelerometer) {
            controller.calibrateAccel(_simpleAccel.checked)
        } else if (kind === APMSensorOrientationDialog.Compass) {
            if (!_fastCal.checked) {
                controller.calibrateCompass()
                return
            }
            var lat = _latitude
            var lon = _longitude
            if (_useGcs.visible && _useGcs.checked) {
                lat = _gcsPosition.latitude
                lon = _gcsPosition.longitude
            } else if (_useMap.visible && _useMap.checked) {
                lat = _mapPosition.latitude
                lon = _mapPosition.longitude
            }
            if (isNaN(lat) || isNaN(lon)) {
                return
            }
            var mask = 0
            for (var slot = 0; slot < 3; slot++) {
                var fact = sensorParams.compassPrioFacts[slot]
                if (fact && Number(fact.rawValue) !== 0) {
                    mask |= 1 << slot
                }
            }
            controller.calibrateCompassNorth(lat, lon, mask)
        }
    }

    ColumnLayout {
        width: ScreenTools.defaultFontPixelWidth * 60
        spacing: ScreenTools.defaultFontPixelHeight / 2

        ZVRLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            visible: !_root._fixedOrientation
            text: (_root.kind === APMSensorOrientationDialog.Settings ? "" : qsTr("Before calibrating make sure rotation settings are correct. "))
                  + qsTr("If mounted in the direction of flight, select None.")
        }

        RowLayout {
            visible: _root.sensorParams.boardOrientationFact !== null && !_root._fixedOrientation
            ZVRLabel { text: qsTr("Autopilot Rotation:") }
            FactComboBox {
                objectName: "boardOrientationCombo"
                sizeToContents: true
                indexModel: false
                fact: _root.sensorParams.boardOrientationFact
            }
        }

        ZVRCheckBox {
            id: _simpleAccel
            objectName: "simpleAccelCheckBox"
            Layout.fillWidth: true
            visible: _root.kind === APMSensorOrientationDialog.Accelerometer
            text: qsTr("Simple accelerometer calibration is less precise but allows calibrating without rotating the vehicle. Check this if you have a large/heavy vehicle.")
        }

        Repeater {
            model: _root.kind === APMSensorOrientationDialog.Accelerometer ? 0 : 3
            APMSensorCompassSettings {
                // Its own required properties end the delegate's implicit model roles.
                required property int index
                Layout.fillWidth: true
                visible: _root.sensorParams.compassAvailable[index]
                sensorParams: _root.sensorParams
                compassIndex: index
                decoder: _root.decoder
            }
        }

        ZVRCheckBox {
            objectName: "manualDeclinationCheckBox"
            visible: _root.kind !== APMSensorOrientationDialog.Accelerometer && _root.sensorParams.autoDeclinationFact !== null
            text: qsTr("Manual Magnetic Declination")
            checked: visible && Number(_root.sensorParams.autoDeclinationFact.rawValue) === 0
            onClicked: _root.sensorParams.autoDeclinationFact.value = checked ? 0 : 1
        }
        RowLayout {
            visible: _root.kind !== APMSensorOrientationDialog.Accelerometer && _root.sensorParams.declinationFact !== null
                     && _root.sensorParams.autoDeclinationFact !== null
                     && Number(_root.sensorParams.autoDeclinationFact.rawValue) === 0
            ZVRLabel { text: qsTr("Declination:") }
            FactTextField {
                objectName: "declinationField"
                fact: _root.sensorParams.declinationFact
            }
        }

        ColumnLayout {
            visible: _root.kind === APMSensorOrientationDialog.Compass
            Layout.fillWidth: true

            ZVRCheckBox {
                id: _fastCal
                objectName: "fastCompassCalCheckBox"
                text: qsTr("Fast Calibration")
                // A vehicle that knows where it is gives the fields their start.
                onCheckedChanged: {
                    if (checked && _root._vehiclePositionValid) {
                        _latitudeField.text = _root._vehicle.coordinate.latitude.toFixed(7)
                        _longitudeField.text = _root._vehicle.coordinate.longitude.toFixed(7)
                    }
                }
            }
            ZVRLabel {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                visible: _fastCal.checked
                text: qsTr("Fast compass calibration given vehicle position and yaw. This "
                           + "results in zero diagonal and off-diagonal elements, so is only "
                           + "suitable for vehicles where the field is close to spherical. It is "
                           + "useful for large vehicles where moving the vehicle to calibrate it "
                           + "is difficult. Point the vehicle North before using it.")
            }
            GridLayout {
                columns: 2
                visible: _fastCal.checked && !(_useGcs.visible && _useGcs.checked) && !(_useMap.visible && _useMap.checked)
                ZVRLabel { text: qsTr("Latitude:") }
                ZVRTextField {
                    id: _latitudeField
                    objectName: "fastCalLatitude"
                    Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 16
                    text: "0.00"
                    textColor: isNaN(_root._latitude) ? _palette.warningText : _palette.textFieldText
                }
                ZVRLabel { text: qsTr("Longitude:") }
                ZVRTextField {
                    id: _longitudeField
                    objectName: "fastCalLongitude"
                    Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 16
                    text: "0.00"
                    textColor: isNaN(_root._longitude) ? _palette.warningText : _palette.textFieldText
                }
            }
            ZVRLabel {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                visible: _fastCal.checked && !_root._vehiclePositionValid
                text: qsTr("Vehicle has no valid position, please provide it")
            }
            ZVRCheckBox {
                id: _useGcs
                objectName: "fastCalUseGcsPosition"
                visible: _fastCal.checked && !_root._vehiclePositionValid && _root._gcsPositionValid
                checked: true
                text: qsTr("Use GCS position instead")
            }
            ZVRCheckBox {
                id: _useMap
                objectName: "fastCalUseMapPosition"
                visible: _fastCal.checked && !_root._vehiclePositionValid && !_root._gcsPositionValid
                text: qsTr("Use current map position instead")
            }
            ZVRLabel {
                visible: _useMap.visible && _useMap.checked
                text: qsTr("Lat: ") + _root._mapPosition.latitude.toFixed(4) + "  " + qsTr("Lon: ") + _root._mapPosition.longitude.toFixed(4)
            }
        }
    }
}
