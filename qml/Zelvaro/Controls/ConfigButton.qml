import QtQuick

import ZVR
import Zelvaro.Controls

SettingsButton {
    id: control

    property bool setupComplete: true

    icon.color: setupComplete ? textColor : "red"
}
