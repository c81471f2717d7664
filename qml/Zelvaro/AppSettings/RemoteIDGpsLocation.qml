import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The GPS device that gives Remote ID the ground station position: the same device and list
// as the NMEA section of the link settings.
NmeaGpsSettings {
    heading: qsTr("GPS Location")
    keys: ["autoConnectNmeaPort", "autoConnectNmeaBaud"]
}
