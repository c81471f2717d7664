import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The NMEA GPS device that gives the ground station its position, chosen from the serial
// ports this computer has (or UDP, or none) rather than typed.
SettingsFactGroup {
    id: _root
    heading: qsTr("NMEA GPS")
    keys: ["autoConnectNmeaPort", "autoConnectNmeaBaud", "nmeaUdpPort", "nmeaUdpAllowRemote"]

    readonly property var _linkManager: Zelvaro.linkManager ?? null
    readonly property var _ports: _linkManager ? _linkManager.serialPorts : []
    readonly property var _portNames: _linkManager ? _linkManager.serialPortStrings : []

    // The port setting stores these words, or a serial port's location, as they are.
    textChoices: ({ autoConnectNmeaPort: ["Disabled", "UDP Port"].concat(_ports) })
    valueTexts: {
        const texts = { "Disabled": qsTr("Disabled"), "UDP Port": qsTr("UDP Port") }
        for (let i = 0; i < _ports.length; i++) {
            if (i < _portNames.length && _portNames[i] !== "" && _portNames[i] !== _ports[i]) {
                texts[_ports[i]] = _portNames[i] + " (" + _ports[i] + ")"
            }
        }
        return { autoConnectNmeaPort: texts }
    }

    // A receiver plugged in since the list was last read is offered too.
    Component.onCompleted: if (_linkManager) _linkManager.updateSerialPorts()
}
