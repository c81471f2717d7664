import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Settings of a serial link. Every choice goes straight to the configuration being edited.
GridLayout {
    id: _root
    columns: 2
    columnSpacing: ScreenTools.defaultFontPixelWidth
    rowSpacing: ScreenTools.defaultFontPixelHeight / 2

    // The SerialConfiguration being edited.
    property var linkConfig: null

    function saveSettings() { }

    readonly property var _linkManager: Zelvaro.linkManager ? Zelvaro.linkManager : null
    readonly property var _portLocations: _linkManager ? _linkManager.serialPorts : []
    readonly property var _portNames: _linkManager ? _linkManager.serialPortStrings : []
    readonly property var _baudRates: _linkManager ? _linkManager.serialBaudRates : []

    // A combo box over one enumerated property of the configuration: the texts are shown,
    // the matching values are written. Inline components do not see the page's ids.
    component ValueComboBox: ZVRComboBox {
        property var config: null
        property string key
        property var values: []
        Layout.fillWidth: true
        currentIndex: config ? values.indexOf(config[key]) : -1
        onActivated: (index) => { config[key] = values[index] }
    }

    ZVRLabel { text: qsTr("Serial Port") }

    ZVRComboBox {
        objectName: "serialPortCombo"
        Layout.fillWidth: true
        visible: _root._portNames.length > 0
        model: _root._portNames
        currentIndex: _root.linkConfig ? _root._portLocations.indexOf(_root.linkConfig.portName) : -1
        // A configured port that is not plugged in now is still named.
        alternateText: currentIndex < 0 && _root.linkConfig ? _root.linkConfig.portName : ""
        onActivated: (index) => { _root.linkConfig.portName = _root._portLocations[index] }
    }

    ZVRLabel {
        objectName: "serialNoPortsLabel"
        Layout.fillWidth: true
        visible: _root._portNames.length === 0
        wrapMode: Text.WordWrap
        text: qsTr("No serial ports available")
    }

    ZVRLabel { text: qsTr("Baud Rate") }

    ZVRComboBox {
        objectName: "serialBaudCombo"
        Layout.fillWidth: true
        model: _root._baudRates
        currentIndex: _root.linkConfig ? _root._baudRates.indexOf(String(_root.linkConfig.baud)) : -1
        // A stored rate that the list does not offer is still shown.
        alternateText: currentIndex < 0 && _root.linkConfig ? String(_root.linkConfig.baud) : ""
        onActivated: (index) => { _root.linkConfig.baud = parseInt(_root._baudRates[index], 10) }
    }

    ZVRLabel { text: qsTr("Data Bits") }

    ValueComboBox {
        config: _root.linkConfig
        objectName: "serialDataBitsCombo"
        key: "dataBits"
        model: ["5", "6", "7", "8"]
        values: [5, 6, 7, 8]
    }

    ZVRLabel { text: qsTr("Parity") }

    ValueComboBox {
        config: _root.linkConfig
        objectName: "serialParityCombo"
        key: "parity"
        model: [qsTr("None"), qsTr("Even"), qsTr("Odd"), qsTr("Space"), qsTr("Mark")]
        values: [0, 2, 3, 4, 5]
    }

    ZVRLabel { text: qsTr("Stop Bits") }

    ValueComboBox {
        config: _root.linkConfig
        objectName: "serialStopBitsCombo"
        key: "stopBits"
        model: ["1", "2"]
        values: [1, 2]
    }

    ZVRLabel { text: qsTr("Flow Control") }

    ValueComboBox {
        config: _root.linkConfig
        objectName: "serialFlowControlCombo"
        key: "flowControl"
        model: [qsTr("None"), qsTr("Hardware (RTS/CTS)"), qsTr("Software (XON/XOFF)")]
        values: [0, 1, 2]
    }

    ZVRCheckBox {
        objectName: "serialDtrForceLowCheck"
        Layout.columnSpan: 2
        text: qsTr("Hold DTR low")
        checked: _root.linkConfig ? _root.linkConfig.dtrForceLow : false
        onClicked: _root.linkConfig.dtrForceLow = checked
    }
}
