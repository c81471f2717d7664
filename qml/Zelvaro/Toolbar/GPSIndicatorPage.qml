import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

import "GPSRules.js" as GPSRules

// The vehicle's GPS, the ground station's RTK base and the base's settings.
ToolIndicatorPage {
    id: _page
    showExpand: true

    readonly property string na: qsTr("N/A", "No data to display")
    readonly property string valueNA: qsTr("–.––", "No data to display")

    readonly property var _gpsRtk: Zelvaro.gpsRtk ? Zelvaro.gpsRtk : null
    readonly property bool _rtkConnected: _gpsRtk !== null && Boolean(_gpsRtk.connected.rawValue)
    readonly property var _rtkSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.rtkSettings : null
    readonly property var _autoConnectSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.autoConnectSettings : null
    readonly property var _gps: activeVehicle ? activeVehicle.gps : null

    readonly property int useFixedPosition: _rtkSettings ? Number(_rtkSettings.useFixedBasePosition.rawValue) : GPSRules.BaseSurveyIn
    readonly property int manufacturer: _rtkSettings ? Number(_rtkSettings.baseReceiverManufacturers.rawValue) : 1
    property int settingsDisplayId: GPSRules.ReceiverAll

    onManufacturerChanged: settingsDisplayId = GPSRules.settingsDisplayId(manufacturer)
    Component.onCompleted: settingsDisplayId = GPSRules.settingsDisplayId(manufacturer)

    function _valueOr(fact, fallback) {
        return fact && !isNaN(Number(fact.rawValue)) ? fact.valueString : fallback
    }

    contentComponent: Component {
        ColumnLayout {
            spacing: ScreenTools.defaultFontPixelHeight / 2

            SettingsGroupLayout {
                objectName: "vehicleGpsStatus"
                Layout.fillWidth: true
                heading: qsTr("Vehicle GPS Status")
                visible: !!_page.activeVehicle

                LabelledLabel {
                    Layout.fillWidth: true
                    label: qsTr("Satellites")
                    labelText: _page._gps ? _page._gps.count.valueString : _page.na
                }
                LabelledLabel {
                    Layout.fillWidth: true
                    label: qsTr("GPS Lock")
                    labelText: _page._gps ? _page._gps.lock.enumOrValueString : _page.na
                }
                LabelledLabel {
                    Layout.fillWidth: true
                    label: qsTr("HDOP")
                    labelText: _page._valueOr(_page._gps ? _page._gps.hdop : null, _page.valueNA)
                }
                LabelledLabel {
                    Layout.fillWidth: true
                    label: qsTr("VDOP")
                    labelText: _page._valueOr(_page._gps ? _page._gps.vdop : null, _page.valueNA)
                }
                LabelledLabel {
                    Layout.fillWidth: true
                    label: qsTr("Course Over Ground")
                    labelText: _page._valueOr(_page._gps ? _page._gps.courseOverGround : null, _page.valueNA)
                }
                LabelledLabel {
                    objectName: "gpsErrorRow"
                    Layout.fillWidth: true
                    label: qsTr("GPS Error")
                    labelText: _page._gps ? GPSRules.gpsErrorText(Number(_page._gps.systemErrors.rawValue)) : ""
                    visible: _page._gps !== null && Number(_page._gps.systemErrors.rawValue) > 0
                }
            }

            SettingsGroupLayout {
                objectName: "rtkGpsStatus"
                Layout.fillWidth: true
                heading: qsTr("RTK GPS Status")
                visible: _page._rtkConnected

                ZVRLabel {
                    text: _page._gpsRtk && _page._gpsRtk.active.rawValue ? qsTr("Survey-in Active") : qsTr("RTK Streaming")
                }
                LabelledLabel {
                    Layout.fillWidth: true
                    label: qsTr("Satellites")
                    labelText: _page._gpsRtk ? _page._gpsRtk.numSatellites.valueString : ""
                }
                LabelledLabel {
                    Layout.fillWidth: true
                    label: qsTr("Duration")
                    labelText: _page._gpsRtk ? _page._gpsRtk.currentDuration.valueString + " " + qsTr("s") : ""
                }
                LabelledLabel {
                    Layout.fillWidth: true
                    label: _page._gpsRtk && _page._gpsRtk.valid.rawValue ? qsTr("Accuracy") : qsTr("Current Accuracy")
                    labelText: _page._gpsRtk ? _page._gpsRtk.currentAccuracy.valueString + " "
                                              + (Zelvaro.unitsConversion ? Zelvaro.unitsConversion.appSettingsHorizontalDistanceUnitsString : "") : ""
                    visible: _page._gpsRtk !== null && Number(_page._gpsRtk.currentAccuracy.rawValue) > 0
                }
            }
        }
    }

    expandedComponent: Component {
        SettingsGroupLayout {
            id: _settingsGroup
            heading: qsTr("RTK GPS Settings")

            readonly property var _rtk: _page._rtkSettings
            readonly property bool _surveyIn: _page.useFixedPosition === GPSRules.BaseSurveyIn
            readonly property bool _fixed: _page.useFixedPosition === GPSRules.BaseFixed

            function _receiver(bits) {
                return (_page.settingsDisplayId & bits) !== 0
            }

            FactCheckBoxSlider {
                Layout.fillWidth: true
                text: qsTr("AutoConnect")
                fact: _page._autoConnectSettings ? _page._autoConnectSettings.autoConnectRTKGPS : null
                visible: fact !== null && fact.userVisible
            }

            LabelledFactComboBox {
                Layout.fillWidth: true
                label: qsTr("Settings displayed")
                fact: _settingsGroup._rtk ? _settingsGroup._rtk.baseReceiverManufacturers : null
                indexModel: false
                visible: fact !== null && fact.userVisible
            }

            ZVRRadioButton {
                objectName: "rtkSurveyInRadio"
                text: qsTr("Survey-In")
                checked: _settingsGroup._surveyIn
                visible: _settingsGroup._receiver(GPSRules.ReceiverAll)
                onClicked: if (_settingsGroup._rtk) _settingsGroup._rtk.useFixedBasePosition.rawValue = GPSRules.BaseSurveyIn
            }

            ZVRRadioButton {
                objectName: "rtkFixedRadio"
                text: qsTr("Specify position")
                checked: _settingsGroup._fixed
                visible: _settingsGroup._receiver(GPSRules.ReceiverAll)
                onClicked: if (_settingsGroup._rtk) _settingsGroup._rtk.useFixedBasePosition.rawValue = GPSRules.BaseFixed
            }

            FactTextFieldSlider {
                objectName: "rtkAccuracySlider"
                Layout.fillWidth: true
                label: qsTr("Accuracy")
                fact: _settingsGroup._rtk ? _settingsGroup._rtk.surveyInAccuracyLimit : null
                sliderStepSize: 0.1
                // The fact's own range (0.01 to 5 m) is the slider's.
                allowUsingMinMax: true
                visible: _settingsGroup._surveyIn && fact !== null && fact.userVisible && _settingsGroup._receiver(GPSRules.ReceiverUBlox)
            }

            FactTextFieldSlider {
                objectName: "rtkMinDurationSlider"
                Layout.fillWidth: true
                label: qsTr("Min Duration")
                fact: _settingsGroup._rtk ? _settingsGroup._rtk.surveyInMinObservationDuration : null
                sliderStepSize: 10
                allowUsingMinMax: true
                visible: _settingsGroup._surveyIn && fact !== null && fact.userVisible
                         && _settingsGroup._receiver(GPSRules.ReceiverUBlox | GPSRules.ReceiverFemtomes | GPSRules.ReceiverTrimble)
            }

            Repeater {
                model: _settingsGroup._rtk && _settingsGroup._fixed
                       ? [_settingsGroup._rtk.fixedBasePositionLatitude, _settingsGroup._rtk.fixedBasePositionLongitude,
                          _settingsGroup._rtk.fixedBasePositionAltitude] : []

                LabelledFactTextField {
                    required property var modelData
                    Layout.fillWidth: true
                    fact: modelData
                    visible: _settingsGroup._receiver(GPSRules.ReceiverAll)
                }
            }

            LabelledFactTextField {
                objectName: "rtkFixedAccuracyField"
                Layout.fillWidth: true
                fact: _settingsGroup._rtk ? _settingsGroup._rtk.fixedBasePositionAccuracy : null
                visible: _settingsGroup._fixed && _settingsGroup._receiver(GPSRules.ReceiverUBlox)
            }

            LabelledButton {
                Layout.fillWidth: true
                label: qsTr("Current Base Position")
                buttonText: _page._gpsRtk && _page._gpsRtk.valid.rawValue ? qsTr("Save") : qsTr("Not Yet Valid")
                enabled: _page._gpsRtk !== null && Boolean(_page._gpsRtk.valid.rawValue)
                visible: _settingsGroup._fixed
                onClicked: {
                    var rtk = _settingsGroup._rtk
                    rtk.fixedBasePositionLatitude.rawValue = _page._gpsRtk.currentLatitude.rawValue
                    rtk.fixedBasePositionLongitude.rawValue = _page._gpsRtk.currentLongitude.rawValue
                    rtk.fixedBasePositionAltitude.rawValue = _page._gpsRtk.currentAltitude.rawValue
                    rtk.fixedBasePositionAccuracy.rawValue = _page._gpsRtk.currentAccuracy.rawValue
                }
            }
        }
    }
}
