import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The joystick setup page: the active joystick and whether it is calibrated. Calibration,
// button assignment and settings arrive with joystick input.
SetupPage {
    id: _setupPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            width: _setupPage.availableWidth
            spacing: ScreenTools.defaultFontPixelHeight

            readonly property var _joystick: _setupPage.vehicleComponent ? _setupPage.vehicleComponent.activeJoystick : null

            ZVRLabel {
                objectName: "joystickNoneLabel"
                text: qsTr("No joysticks or gamepads detected.")
                visible: parent._joystick === null
            }

            RowLayout {
                visible: parent._joystick !== null
                spacing: ScreenTools.defaultFontPixelWidth * 2

                ZVRLabel { text: parent.parent._joystick ? parent.parent._joystick.name : "" }
                ZVRLabel {
                    objectName: "joystickCalibrationLabel"
                    text: parent.parent._joystick && parent.parent._joystick.settings.calibrated.rawValue
                          ? qsTr("Calibrated") : qsTr("Requires Calibration")
                }
            }
        }
    }
}
