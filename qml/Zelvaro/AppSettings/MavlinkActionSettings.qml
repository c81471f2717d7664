import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The files of custom MAVLink actions offered in the fly view and on joystick buttons.
SettingsFactGroup {
    heading: qsTr("MAVLink Actions")
    keys: ["flyViewActionsFile", "joystickActionsFile"]
}
