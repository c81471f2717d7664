import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// Follow me: enabling it, the vehicle's follow parameters in the supported form, and where
// the vehicle keeps itself relative to the ground station.
SetupPage {
    id: _followPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            spacing: ScreenTools.defaultFontPixelHeight

            APMFollowComponentController {
                id: _controller
                onMissingParametersAvailable: _column._waitingForParameters = false
            }

            property bool _waitingForParameters: false
            property bool _specifyOffsets: true

            readonly property Fact _enable: _controller.getParameterFact(-1, "FOLL_ENABLE", false)
            readonly property bool _enabled: _enable !== null && Number(_enable.rawValue) === 1
            readonly property bool _paramsAvailable: _controller.parameterExists(-1, "FOLL_OFS_X") && _controller.parameterExists(-1, "FOLL_SYSID")
            readonly property var _mavlinkSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.mavlinkSettings : null
            readonly property int _gcsSystemId: _mavlinkSettings ? Number(_mavlinkSettings.gcsMavlinkSystemID.rawValue) : 255

            function _param(name) {
                return _controller.getParameterFact(-1, name, false)
            }
            function _number(name) {
                var fact = _param(name)
                return fact ? Number(fact.rawValue) : 0
            }

            readonly property bool _supported: {
                if (!_paramsAvailable) {
                    return false
                }
                if (_number("FOLL_SYSID") !== _gcsSystemId || _number("FOLL_OFS_TYPE") !== 1) {
                    return false
                }
                return _controller.roverFirmware || (_number("FOLL_ALT_TYPE") === 1 && [0, 1, 3].indexOf(_number("FOLL_YAW_BEHAVE")) !== -1)
            }

            function _writeOffsets() {
                var offsets = _controller.offsetsFromSettings(Number(_controller.angle.rawValue), Number(_controller.distance.rawValue),
                                                              Number(_controller.height.rawValue))
                _param("FOLL_OFS_X").rawValue = offsets[0]
                _param("FOLL_OFS_Y").rawValue = offsets[1]
                _param("FOLL_OFS_Z").rawValue = offsets[2]
            }

            function _readOffsets() {
                if (!_paramsAvailable) {
                    return
                }
                var settings = _controller.settingsFromOffsets(_number("FOLL_OFS_X"), _number("FOLL_OFS_Y"), _number("FOLL_OFS_Z"))
                _specifyOffsets = !(_number("FOLL_OFS_X") === 0 && _number("FOLL_OFS_Y") === 0 && _number("FOLL_OFS_Z") === 0)
                _controller.angle.rawValue = settings[0]
                _controller.distance.rawValue = settings[1]
                _controller.height.rawValue = settings[2]
            }

            function _resetToSupported() {
                _param("FOLL_SYSID").rawValue = _gcsSystemId
                _param("FOLL_OFS_TYPE").rawValue = 1
                if (!_controller.roverFirmware) {
                    _param("FOLL_ALT_TYPE").rawValue = 1
                    _param("FOLL_YAW_BEHAVE").rawValue = 1
                }
                _controller.angle.rawValue = _controller.angle.defaultValue
                _controller.distance.rawValue = _controller.distance.defaultValue
                _controller.height.rawValue = _controller.height.defaultValue
                // The offsets written are the defaults, so the page shows them as specified.
                _specifyOffsets = true
                _writeOffsets()
            }

            Component.onCompleted: _readOffsets()

            ZVRCheckBox {
                objectName: "followEnableCheckBox"
                text: qsTr("Enable Follow Me")
                visible: _column._enable !== null
                checked: _column._enabled
                onClicked: {
                    _column._enable.rawValue = checked ? 1 : 0
                    if (checked) {
                        var names = ["FOLL_DIST_MAX", "FOLL_SYSID", "FOLL_OFS_X", "FOLL_OFS_Y", "FOLL_OFS_Z", "FOLL_OFS_TYPE"]
                        if (!_controller.roverFirmware) {
                            names.push("FOLL_ALT_TYPE", "FOLL_YAW_BEHAVE")
                        }
                        _column._waitingForParameters = true
                        _controller.getMissingParameters(names)
                    }
                }
            }

            ZVRLabel {
                objectName: "followWaitingLabel"
                text: qsTr("Waiting for Vehicle to update")
                visible: _column._waitingForParameters
            }

            ColumnLayout {
                Layout.fillWidth: true
                visible: _column._enabled && _column._paramsAvailable && !_column._waitingForParameters && !_column._supported

                ZVRLabel {
                    objectName: "followUnsupportedLabel"
                    Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 60
                    wrapMode: Text.WordWrap
                    text: qsTr("The vehicle parameters required for follow me are currently set in a way which is not supported. Using follow with this setup may lead to unpredictable/hazardous results.")
                }
                ZVRButton {
                    objectName: "followResetButton"
                    text: qsTr("Reset To Supported Settings")
                    onClicked: _column._resetToSupported()
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                visible: _column._enabled && _column._paramsAvailable && !_column._waitingForParameters && _column._supported

                ZVRRadioButton {
                    objectName: "followMaintainOffsets"
                    text: qsTr("Maintain Current Offsets")
                    checked: !_column._specifyOffsets
                    onClicked: {
                        _column._specifyOffsets = false
                        _controller.angle.rawValue = 0
                        _controller.distance.rawValue = 0
                        _controller.height.rawValue = 0
                        _column._writeOffsets()
                    }
                }
                ZVRRadioButton {
                    objectName: "followSpecifyOffsets"
                    text: qsTr("Specify Offsets")
                    checked: _column._specifyOffsets
                    onClicked: {
                        _column._specifyOffsets = true
                        _controller.angle.rawValue = _controller.angle.defaultValue
                        _controller.distance.rawValue = _controller.distance.defaultValue
                        _controller.height.rawValue = _controller.height.defaultValue
                        _column._writeOffsets()
                    }
                }
                GridLayout {
                    columns: 2
                    enabled: _column._specifyOffsets

                    ZVRLabel { text: qsTr("Angle") }
                    FactTextField { objectName: "followAngleField"; fact: _controller.angle; onUpdated: _column._writeOffsets() }
                    ZVRLabel { text: qsTr("Distance") }
                    FactTextField { objectName: "followDistanceField"; fact: _controller.distance; onUpdated: _column._writeOffsets() }
                    ZVRLabel { text: qsTr("Height") }
                    FactTextField { objectName: "followHeightField"; fact: _controller.height; onUpdated: _column._writeOffsets() }
                }
            }
        }
    }
}
