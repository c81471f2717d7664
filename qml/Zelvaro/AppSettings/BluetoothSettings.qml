import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// Settings of a Bluetooth link: Classic or Low Energy, the local adapter, a scan for
// devices, pairing (Classic) and the GATT UUIDs (Low Energy). Choices go straight to the
// configuration being edited; the UUID fields are written when left or saved.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 2

    // The BluetoothConfiguration being edited.
    property var linkConfig: null

    // Values of BluetoothConfiguration.BluetoothMode.
    readonly property int _modeClassic: 0
    readonly property int _modeLowEnergy: 1
    readonly property bool _lowEnergy: !!linkConfig && linkConfig.mode === _modeLowEnergy
    readonly property bool _adapterAvailable: !!linkConfig && linkConfig.adapterAvailable
    readonly property string _selectedAddress: linkConfig && linkConfig.deviceName !== "" ? linkConfig.address : ""

    property var _adapters: []
    property var _devices: []

    function saveSettings() {
        _serviceField.apply()
        _readField.apply()
        _writeField.apply()
    }

    // Discovered, paired and connected devices in one list, by address; discovery order first.
    function _refreshDevices() {
        if (!linkConfig) {
            _devices = []
            return
        }
        const merged = []
        const byAddress = {}
        const add = function(entry) {
            let row = byAddress[entry.address]
            if (!row) {
                row = { name: "", address: entry.address, rssi: 0, paired: false, connected: false }
                byAddress[entry.address] = row
                merged.push(row)
            }
            if (entry.name && (row.name === "" || entry.name !== qsTr("Unknown Device"))) {
                row.name = entry.name
            }
            if (entry.rssi !== undefined) {
                row.rssi = entry.rssi
            }
            row.paired = row.paired || !!entry.paired
            row.connected = row.connected || !!entry.connected
        }
        linkConfig.devicesModel.forEach(add)
        linkConfig.getAllPairedDevices().forEach(add)
        linkConfig.getConnectedDevices().forEach(add)
        _devices = merged
    }

    property bool _adapterPicked: false

    function _refreshAdapters() {
        _adapters = linkConfig ? linkConfig.getAllAvailableAdapters() : []
        // The first listed adapter serves until the user picks another; tried once, so an
        // adapter that will not open is reported once.
        if (linkConfig && !_adapterPicked && !linkConfig.adapterAvailable && _adapters.length > 0) {
            _adapterPicked = true
            linkConfig.selectAdapter(_adapters[0].address)
        }
    }

    onLinkConfigChanged: {
        _adapterPicked = false
        _refreshAdapters()
        _refreshDevices()
    }

    Connections {
        target: _root.linkConfig
        function onDevicesModelChanged() { _root._refreshDevices() }
        function onPairingStatusChanged() { _root._refreshDevices() }
        function onAdapterStateChanged() {
            _root._refreshAdapters()
            _root._refreshDevices()
        }
        function onErrorOccurred(errorString) { _errorFactory.open({ message: errorString }) }
    }

    ZVRPopupDialogFactory {
        id: _errorFactory
        dialogComponent: _errorComponent
    }
    Component {
        id: _errorComponent
        ZVRPopupDialog {
            property string message
            title: qsTr("Bluetooth")
            buttons: Dialog.Close
            ZVRLabel {
                objectName: "bluetoothErrorText"
                width: ScreenTools.defaultFontPixelWidth * 50
                wrapMode: Text.WordWrap
                // Remote devices name themselves and word their errors: never markup.
                textFormat: Text.PlainText
                text: message
            }
        }
    }

    // ---- mode

    RowLayout {
        spacing: ScreenTools.defaultFontPixelWidth
        ZVRLabel { text: qsTr("Mode") }
        ZVRRadioButton {
            objectName: "bluetoothClassicRadio"
            text: qsTr("Classic")
            checked: !_root._lowEnergy
            onClicked: _root.linkConfig.mode = _root._modeClassic
        }
        ZVRRadioButton {
            objectName: "bluetoothLowEnergyRadio"
            text: qsTr("Low Energy")
            checked: _root._lowEnergy
            onClicked: _root.linkConfig.mode = _root._modeLowEnergy
        }
    }

    // ---- adapter

    SectionHeader {
        Layout.fillWidth: true
        text: qsTr("Adapter")
    }

    ZVRLabel {
        objectName: "bluetoothNoAdapterLabel"
        Layout.fillWidth: true
        visible: !_root._adapterAvailable
        wrapMode: Text.WordWrap
        text: qsTr("No Bluetooth adapter is available.")
    }

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        columnSpacing: ScreenTools.defaultFontPixelWidth
        rowSpacing: ScreenTools.defaultFontPixelHeight / 4
        visible: _root._adapterAvailable

        ZVRLabel { text: qsTr("Adapter") }
        ZVRComboBox {
            objectName: "bluetoothAdapterCombo"
            Layout.fillWidth: true
            model: _root._adapters.map(function(adapter) { return adapter.name + " (" + adapter.address + ")" })
            currentIndex: _root._adapters.findIndex(function(adapter) { return adapter.selected })
            onActivated: (index) => _root.linkConfig.selectAdapter(_root._adapters[index].address)
        }

        ZVRLabel { text: qsTr("Name") }
        ZVRLabel {
            objectName: "bluetoothAdapterName"
            textFormat: Text.PlainText
            text: _root.linkConfig ? _root.linkConfig.adapterName : ""
        }

        ZVRLabel { text: qsTr("Address") }
        ZVRLabel {
            objectName: "bluetoothAdapterAddress"
            text: _root.linkConfig ? _root.linkConfig.adapterAddress : ""
        }

        ZVRLabel { text: qsTr("Host Mode") }
        ZVRLabel {
            objectName: "bluetoothHostMode"
            text: _root.linkConfig ? _root.linkConfig.hostMode : ""
        }
    }

    RowLayout {
        spacing: ScreenTools.defaultFontPixelWidth * 2
        visible: _root._adapterAvailable
        ZVRCheckBox {
            objectName: "bluetoothPowerCheckBox"
            text: qsTr("Powered")
            checked: !!_root.linkConfig && _root.linkConfig.adapterPoweredOn
            onClicked: {
                if (_root.linkConfig.adapterPoweredOn) {
                    _root.linkConfig.powerOffAdapter()
                } else {
                    _root.linkConfig.powerOnAdapter()
                }
                checked = Qt.binding(function() { return !!_root.linkConfig && _root.linkConfig.adapterPoweredOn })
            }
        }
        ZVRCheckBox {
            objectName: "bluetoothDiscoverableCheckBox"
            text: qsTr("Discoverable")
            checked: !!_root.linkConfig && _root.linkConfig.adapterDiscoverable
            enabled: !!_root.linkConfig && _root.linkConfig.adapterPoweredOn
            onClicked: {
                _root.linkConfig.setAdapterDiscoverable(!_root.linkConfig.adapterDiscoverable)
                checked = Qt.binding(function() { return !!_root.linkConfig && _root.linkConfig.adapterDiscoverable })
            }
        }
    }

    // ---- devices

    SectionHeader {
        Layout.fillWidth: true
        text: qsTr("Device")
    }

    ZVRLabel {
        objectName: "bluetoothSelectedDevice"
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        text: {
            if (!_root.linkConfig || _root._selectedAddress === "") {
                return qsTr("No device selected")
            }
            let result = _root.linkConfig.deviceName + " (" + _root.linkConfig.address + ")"
            const rssi = _root.linkConfig.connectedRssi !== 0 ? _root.linkConfig.connectedRssi : _root.linkConfig.selectedRssi
            if (rssi !== 0) {
                result += "  " + qsTr("%1 dBm").arg(rssi)
            }
            return result
        }
    }

    RowLayout {
        spacing: ScreenTools.defaultFontPixelWidth
        ZVRButton {
            objectName: "bluetoothScanButton"
            text: _root.linkConfig && _root.linkConfig.scanning ? qsTr("Stop Scan") : qsTr("Scan")
            enabled: !!_root.linkConfig
            onClicked: {
                if (_root.linkConfig.scanning) {
                    _root.linkConfig.stopScan()
                } else {
                    _root.linkConfig.startScan()
                }
            }
        }
        ZVRLabel {
            visible: !!_root.linkConfig && _root.linkConfig.scanning
            text: qsTr("Scanning…")
        }
    }

    ZVRLabel {
        objectName: "bluetoothNoDevicesLabel"
        visible: _root._devices.length === 0
        text: qsTr("No devices found")
    }

    Repeater {
        model: _root._devices
        delegate: Rectangle {
            objectName: "bluetoothDeviceRow"
            required property var modelData
            Layout.fillWidth: true
            implicitHeight: _rowLabel.implicitHeight + ScreenTools.defaultFontPixelHeight / 2
            color: modelData.address === _root._selectedAddress ? _palette.buttonHighlight : "transparent"
            radius: ScreenTools.defaultBorderRadius

            ZVRPalette { id: _palette }

            ZVRLabel {
                id: _rowLabel
                anchors.verticalCenter: parent.verticalCenter
                x: ScreenTools.defaultFontPixelWidth / 2
                textFormat: Text.PlainText
                text: {
                    let result = (modelData.name !== "" ? modelData.name : qsTr("(unnamed)")) + "  " + modelData.address
                    if (modelData.rssi !== 0) {
                        result += "  " + qsTr("%1 dBm").arg(modelData.rssi)
                    }
                    if (modelData.connected) {
                        result += "  " + qsTr("connected")
                    } else if (modelData.paired) {
                        result += "  " + qsTr("paired")
                    }
                    return result
                }
            }

            MouseArea {
                anchors.fill: parent
                onClicked: _root.linkConfig.setDeviceByAddress(modelData.address)
            }
        }
    }

    RowLayout {
        spacing: ScreenTools.defaultFontPixelWidth
        visible: !_root._lowEnergy && _root._selectedAddress !== ""
        ZVRLabel {
            objectName: "bluetoothPairingStatus"
            text: {
                // Re-read when pairing or the adapter changes.
                _root._devices
                return _root.linkConfig && _root._selectedAddress !== "" ? _root.linkConfig.getPairingStatus(_root._selectedAddress) : ""
            }
        }
        ZVRButton {
            objectName: "bluetoothPairButton"
            text: qsTr("Pair")
            visible: !!_root.linkConfig && _root._selectedAddress !== "" && (_root._devices, !_root.linkConfig.isPaired(_root._selectedAddress))
            onClicked: _root.linkConfig.requestPairing(_root._selectedAddress)
        }
        ZVRButton {
            objectName: "bluetoothUnpairButton"
            text: qsTr("Unpair")
            visible: !!_root.linkConfig && _root._selectedAddress !== "" && (_root._devices, _root.linkConfig.isPaired(_root._selectedAddress))
            onClicked: _root.linkConfig.removePairing(_root._selectedAddress)
        }
    }

    // ---- Low Energy UUIDs

    component UuidField: ZVRTextField {
        property var config: null
        property string key
        Layout.fillWidth: true
        text: config ? config[key] : ""
        // Writes what was typed; a rejected text is reported and the field shows the kept value.
        function apply() {
            if (!config || text === config[key]) {
                return
            }
            // Back to the configuration's value first: the error dialog takes the focus,
            // which finishes the edit again while the assignment is still running.
            const value = text
            text = Qt.binding(function() { return config ? config[key] : "" })
            config[key] = value
        }
        onEditingFinished: apply()
    }

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        columnSpacing: ScreenTools.defaultFontPixelWidth
        rowSpacing: ScreenTools.defaultFontPixelHeight / 4
        visible: _root._lowEnergy

        ZVRLabel { text: qsTr("Service UUID") }
        UuidField { id: _serviceField; objectName: "bluetoothServiceUuidField"; config: _root.linkConfig; key: "serviceUuid" }
        ZVRLabel { text: qsTr("Read UUID") }
        UuidField { id: _readField; objectName: "bluetoothReadUuidField"; config: _root.linkConfig; key: "readUuid" }
        ZVRLabel { text: qsTr("Write UUID") }
        UuidField { id: _writeField; objectName: "bluetoothWriteUuidField"; config: _root.linkConfig; key: "writeUuid" }

        ZVRLabel {
            Layout.columnSpan: 2
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            font.pointSize: ScreenTools.smallFontPointSize
            text: qsTr("An empty UUID lets the link choose the service or characteristic itself.")
        }
    }
}
