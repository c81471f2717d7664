import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The NMEA GPS device that gives the ground station its position.
SettingsFactGroup {
    heading: qsTr("NMEA GPS")
    keys: ["autoConnectNmeaPort", "autoConnectNmeaBaud", "nmeaUdpPort", "nmeaUdpAllowRemote"]
    // The port setting stores these words (or a serial port's location) as they are.
    valueTexts: ({ autoConnectNmeaPort: { "Disabled": qsTr("Disabled"), "UDP Port": qsTr("UDP Port") } })
}
