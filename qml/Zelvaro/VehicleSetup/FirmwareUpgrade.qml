import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Upgrades a Pixhawk-class board or a SiK radio: the user picks the port, replugs the board
// into its bootloader, chooses the firmware, and the controller flashes it.
SetupPage {
    id: _firmwarePage
    pageName: qsTr("Firmware")
    pageComponent: _firmwarePageComponent
    showAdvanced: _activeVehicle !== null && _activeVehicle.apmFirmware === true

    readonly property int _defaultFirmwarePX4: 12
    readonly property int _defaultFirmwareAPM: 3
    readonly property int _boardTypePixhawk: 0
    readonly property int _boardTypeSiKRadio: 1
    readonly property var _settingsManager: Zelvaro.settingsManager
    readonly property var _firmwareSettings: _settingsManager ? _settingsManager.firmwareUpgradeSettings : null
    readonly property var _corePluginOptions: Zelvaro.corePlugin ? Zelvaro.corePlugin.options : null
    readonly property bool _singleFirmwareMode: !!_corePluginOptions && !!_corePluginOptions.firmwareUpgradeSingleURL
                                                && _corePluginOptions.firmwareUpgradeSingleURL.length > 0
    readonly property bool _apmSupported: !!Zelvaro.apmFirmwareSupported
    readonly property var _vehicles: Zelvaro.multiVehicleManager
    readonly property var _activeVehicle: _vehicles ? _vehicles.activeVehicle : null

    // Outside text entering the rich-text log.
    function _escape(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;")
    }

    Component {
        id: _firmwarePageComponent

        ColumnLayout {
            id: _pageContent
            width: _firmwarePage.availableWidth
            height: _firmwarePage.availableHeight
            spacing: ScreenTools.defaultFontPixelHeight / 2

            property bool _flashStarted: false
            property bool _cancellable: true
            property string _selectedLocation: ""
            property string _selectedDisplayName: ""
            property int _lastKnownCount: 0
            property bool _defaultFirmwareIsPX4: true
            property bool _warningVisible: false
            property var _selectDialog: null

            readonly property string _highlightPrefix: "<font color=\"" + _palette.warningText + "\">"
            readonly property string _highlightSuffix: "</font>"
            readonly property string _welcomeText: _firmwarePage._singleFirmwareMode
                                                   ? qsTr("Update the autopilot firmware to the latest version")
                                                   : qsTr("%1 can upgrade the firmware on Pixhawk devices and SiK Radios.").arg(Zelvaro.appName)
            readonly property string _plugInText: _highlight(qsTr("Plug in your device")) + qsTr(" via USB, then select it below and press ")
                                                  + _highlight(qsTr("Flash")) + qsTr(".")
            readonly property string _replugText: _highlight(qsTr("Now unplug your device and plug it back in to enter bootloader mode."))
            readonly property string _failureText: qsTr("If upgrade failed, make sure to connect ") + _highlight(qsTr("directly"))
                                                   + qsTr(" to a powered USB port on your computer, not through a USB hub. ")
                                                   + qsTr("Also make sure you are only powered via USB ") + _highlight(qsTr("not battery")) + qsTr(".")

            ZVRPalette { id: _palette; colorGroupEnabled: true }

            FirmwareUpgradeController {
                id: _controller
                progressBar: _progressBar
                statusLog: _statusLog

                onBoardGone: {
                    if (_pageContent._flashStarted) {
                        _statusLog.append(_pageContent._highlight(qsTr("Device disconnected \u2014 waiting for it to reappear in bootloader mode...")))
                    }
                }
                onBoardFound: {
                    if (_pageContent._flashStarted) {
                        _statusLog.append(_pageContent._highlight(qsTr("Found device")) + ": " + _firmwarePage._escape(_controller.boardType)
                                          + " (" + _firmwarePage._escape(_controller.boardPort) + ")")
                        _pageContent._setAutoDisconnect()
                    }
                }
                onShowFirmwareSelectDlg: _pageContent._openSelectDialog()
                onEraseStarted: _pageContent._cancellable = false
                onError: {
                    _statusLog.append(_pageContent._failureText)
                    _pageContent._flashStarted = false
                    _pageContent._cancellable = true
                }
                onFlashComplete: {
                    _pageContent._flashStarted = false
                    _pageContent._cancellable = true
                }
            }

            Component.onCompleted: {
                _controller.startBoardSearch()
                _defaultFirmwareIsPX4 = !_firmwarePage._firmwareSettings
                        || _firmwarePage._firmwareSettings.defaultFirmwareType.rawValue === _firmwarePage._defaultFirmwarePX4
                _lastKnownCount = 0
            }

            Connections {
                target: _firmwarePage._vehicles
                ignoreUnknownSignals: true
                function onActiveVehicleChanged(vehicle) {
                    if (!vehicle && !_pageContent._flashStarted) {
                        _statusLog.append(_pageContent._plugInText)
                    }
                }
            }

            function _highlight(text) {
                return _highlightPrefix + text + _highlightSuffix
            }

            function _setAutoDisconnect() {
                var vehicle = _firmwarePage._activeVehicle
                if (vehicle && vehicle.vehicleLinkManager) {
                    vehicle.vehicleLinkManager.autoDisconnect = true
                }
            }

            function _recognized(port) {
                return port.boardType === _firmwarePage._boardTypePixhawk || port.boardType === _firmwarePage._boardTypeSiKRadio
            }

            function _refreshSelection() {
                if (_flashStarted || _portCombo.popup.visible) {
                    return
                }
                var ports = _controller.availablePorts
                var count = 0
                for (var i = 0; i < ports.length; i++) {
                    if (_recognized(ports[i])) {
                        count++
                    }
                }
                if (count > 1 && _lastKnownCount <= 1) {
                    _statusLog.append(_highlight(qsTr("Multiple devices detected. Make sure to select the correct one from the list.")))
                }
                _lastKnownCount = count
                if (ports.length === 0) {
                    _portCombo.currentIndex = -1
                    _selectedLocation = ""
                    return
                }
                for (i = 0; i < ports.length; i++) {
                    if (ports[i].systemLocation === _selectedLocation && _recognized(ports[i])) {
                        _portCombo.currentIndex = i
                        return
                    }
                }
                var chosen = -1
                for (i = 0; i < ports.length && chosen < 0; i++) {
                    if (ports[i].boardType === _firmwarePage._boardTypePixhawk) {
                        chosen = i
                    }
                }
                for (i = 0; i < ports.length && chosen < 0; i++) {
                    if (ports[i].boardType === _firmwarePage._boardTypeSiKRadio) {
                        chosen = i
                    }
                }
                _portCombo.currentIndex = chosen
                _selectedLocation = chosen >= 0 ? ports[chosen].systemLocation : ""
            }

            function _singlePortText() {
                var ports = _controller.availablePorts
                var index = _portCombo.currentIndex
                if (_lastKnownCount !== 1 || index < 0 || index >= ports.length) {
                    return ""
                }
                var port = ports[index]
                if (port.description && port.boardName) {
                    return port.description + " [" + port.boardName + "]"
                }
                return port.boardName || port.description || port.displayName
            }

            function _flash() {
                var ports = _controller.availablePorts
                var index = _portCombo.currentIndex
                if (index < 0 || index >= ports.length) {
                    return
                }
                _selectedLocation = ports[index].systemLocation
                _selectedDisplayName = _portCombo.alternateText !== "" ? _portCombo.alternateText : ports[index].displayName
                _flashStarted = true
                _statusLog.append(_replugText)
                _setAutoDisconnect()
                _controller.flashPort(_selectedLocation)
            }

            function _cancel() {
                _controller.cancel()
                _flashStarted = false
                _cancellable = true
                _selectedDisplayName = ""
                _statusLog.append(_highlight(qsTr("Cancelled. Select a port and press Flash to try again.")))
            }

            function _openSelectDialog() {
                _firmwarePage.advanced = false
                _firmwarePage.showAdvanced = false
                _selectDialog = _selectDialogComponent.createObject(_firmwarePage)
                _selectDialog.open()
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: ScreenTools.defaultFontPixelWidth
                visible: !_firmwarePage.advanced

                ZVRLabel {
                    objectName: "firmwarePortLabel"
                    text: qsTr("Board:")
                    visible: !_pageContent._flashStarted
                }

                ZVRComboBox {
                    id: _portCombo
                    objectName: "firmwarePortCombo"
                    model: _controller.availablePorts
                    textRole: "displayName"
                    textFormat: Text.PlainText
                    sizeToContents: true
                    enabled: _controller.availablePorts.length > 0
                    visible: !_pageContent._flashStarted
                    // Without a board chosen the box would be blank; say what it is waiting for.
                    Layout.minimumWidth: ScreenTools.defaultFontPixelWidth * 24
                    alternateText: currentIndex < 0 ? qsTr("No board found") : _pageContent._singlePortText()
                    // A new model moves the box to its first row; the choice is made after that.
                    onModelChanged: _pageContent._refreshSelection()
                    onActivated: (index) => _pageContent._selectedLocation = _controller.availablePorts[index].systemLocation
                }

                ZVRLabel {
                    objectName: "firmwareFlashingLabel"
                    Layout.fillWidth: true
                    text: qsTr("Flashing - %1").arg(_pageContent._selectedDisplayName)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    visible: _pageContent._flashStarted
                }

                ZVRButton {
                    objectName: "firmwareFlashButton"
                    text: qsTr("Flash")
                    visible: !_pageContent._flashStarted
                    enabled: _pageContent._selectedLocation !== ""
                    onClicked: _pageContent._flash()
                }

                ZVRButton {
                    objectName: "firmwareCancelButton"
                    text: qsTr("Cancel")
                    visible: _pageContent._flashStarted
                    enabled: _pageContent._cancellable
                    onClicked: _pageContent._cancel()
                }

                Item { Layout.fillWidth: !_pageContent._flashStarted }
            }

            ZVRLabel {
                objectName: "firmwarePortHint"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                visible: !_firmwarePage.advanced && !_pageContent._flashStarted
                text: _pageContent._lastKnownCount === 0
                      ? qsTr("Plug the autopilot or SiK radio into this computer over USB. It appears in the Board list once it is found.")
                      : qsTr("Choose the board to flash from the Board list, then press Flash and pick the firmware.")
            }

            ZVRProgressBar {
                id: _progressBar
                objectName: "firmwareProgressBar"
                Layout.fillWidth: true
                from: 0
                to: 1
                visible: !_firmwarePage.advanced
            }

            ZVRButton {
                objectName: "firmwareBootloaderButton"
                text: qsTr("Flash ChibiOS Bootloader")
                visible: _firmwarePage.advanced
                onClicked: {
                    if (_firmwarePage._activeVehicle) {
                        _firmwarePage._activeVehicle.flashBootloader()
                    }
                }
            }

            Flickable {
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true

                TextArea.flickable: TextArea {
                    id: _statusLog
                    objectName: "firmwareStatusLog"
                    readOnly: true
                    textFormat: TextEdit.RichText
                    wrapMode: TextEdit.Wrap
                    color: _palette.text
                    text: _pageContent._welcomeText
                    background: Rectangle { color: _palette.windowShade }
                }
            }

            Component {
                id: _selectDialogComponent

                ZVRPopupDialog {
                    id: _dialog
                    objectName: "firmwareSelectDialog"
                    title: qsTr("Firmware Setup")
                    buttons: Dialog.Ok | Dialog.Cancel

                    property bool _advanced: false
                    property string _px4Label: ""
                    readonly property bool _showStacks: !_firmwarePage._singleFirmwareMode && _firmwarePage._apmSupported
                    readonly property bool _apmChecked: _showStacks && _apmRadio.checked
                    readonly property var _versionModel: _firmwarePage._singleFirmwareMode
                        ? [ { text: qsTr("Standard Version"), type: FirmwareUpgradeController.StableFirmware },
                            { text: qsTr("Custom firmware file..."), type: FirmwareUpgradeController.CustomFirmware } ]
                        : [ { text: qsTr("Standard Version (stable)"), type: FirmwareUpgradeController.StableFirmware },
                            { text: qsTr("Beta Testing (beta)"), type: FirmwareUpgradeController.BetaFirmware },
                            { text: qsTr("Developer Build (master)"), type: FirmwareUpgradeController.DeveloperFirmware },
                            { text: qsTr("Custom firmware file..."), type: FirmwareUpgradeController.CustomFirmware } ]
                    readonly property int _selectedBuildType: _versionCombo.currentIndex >= 0
                                                              ? _versionModel[_versionCombo.currentIndex].type
                                                              : FirmwareUpgradeController.StableFirmware

                    Component.onCompleted: {
                        if (!_firmwarePage._apmSupported && _firmwarePage._firmwareSettings) {
                            _firmwarePage._firmwareSettings.defaultFirmwareType.rawValue = _firmwarePage._defaultFirmwarePX4
                        }
                        _updatePx4Label()
                    }

                    function _updatePx4Label() {
                        var version = _controller.px4StableVersion
                        if (_advanced) {
                            if (_selectedBuildType === FirmwareUpgradeController.BetaFirmware) {
                                version = _controller.px4BetaVersion
                            } else if (_selectedBuildType !== FirmwareUpgradeController.StableFirmware) {
                                version = ""
                            }
                        }
                        _px4Label = qsTr("PX4 Pro ") + version
                    }

                    function _showMessage(text) {
                        preventClose = true
                        Zelvaro.showMessageDialog(_dialog, qsTr("Firmware Setup"), text)
                    }

                    function _openFileDialog() {
                        _fileDialog.openForLoad()
                    }

                    function _versionChosen(index) {
                        var type = _versionModel[index].type
                        _controller.selectedFirmwareBuildType = type
                        if (type === FirmwareUpgradeController.BetaFirmware) {
                            _warningLabel.text = qsTr("WARNING: BETA FIRMWARE. ")
                                    + qsTr("This firmware version is ONLY intended for beta testers. ")
                                    + qsTr("Although it has received FLIGHT TESTING, it represents actively changed code. ")
                                    + qsTr("Do NOT use for normal operation.")
                            _pageContent._warningVisible = true
                        } else if (type === FirmwareUpgradeController.DeveloperFirmware) {
                            _warningLabel.text = qsTr("WARNING: CONTINUOUS BUILD FIRMWARE. ")
                                    + qsTr("This firmware has NOT BEEN FLIGHT TESTED. ")
                                    + qsTr("It is only intended for DEVELOPERS. ")
                                    + qsTr("Run bench tests without props first. ")
                                    + qsTr("Do NOT fly this without additional safety precautions. ")
                                    + qsTr("Follow the forums actively when using it.")
                            _pageContent._warningVisible = true
                        } else {
                            _pageContent._warningVisible = false
                        }
                        _updatePx4Label()
                        if (type === FirmwareUpgradeController.CustomFirmware) {
                            _openFileDialog()
                        }
                    }

                    onAccepted: {
                        var buildType = _selectedBuildType
                        if (_firmwarePage._singleFirmwareMode) {
                            if (buildType === FirmwareUpgradeController.CustomFirmware) {
                                preventClose = true
                                _openFileDialog()
                            } else {
                                _controller.flashSingleFirmwareMode(buildType)
                            }
                            return
                        }
                        var vehicleType = FirmwareUpgradeController.DefaultVehicleFirmware
                        var stack = _apmChecked ? FirmwareUpgradeController.AutoPilotStackAPM : FirmwareUpgradeController.AutoPilotStackPX4
                        if (_apmChecked && buildType === FirmwareUpgradeController.CustomFirmware) {
                            vehicleType = _apmVehicleCombo.currentIndex
                        } else if (_apmChecked) {
                            if (_controller.apmFirmwareNames.length === 0) {
                                _showMessage(qsTr("Either firmware list is still downloading, or no firmware is available for current selection."))
                                return
                            }
                            if (_apmCombo.currentIndex < 0) {
                                _showMessage(qsTr("You must choose a board type."))
                                return
                            }
                            var url = _controller.apmFirmwareUrls[_apmCombo.currentIndex]
                            if (!url) {
                                _showMessage(qsTr("No firmware was found for the current selection."))
                                return
                            }
                            _controller.flashFirmwareUrl(url)
                            return
                        }
                        if (buildType === FirmwareUpgradeController.CustomFirmware) {
                            preventClose = true
                            _openFileDialog()
                            return
                        }
                        _controller.flash(stack, buildType, vehicleType)
                    }

                    Connections {
                        target: _controller
                        function onError() {
                            _statusLog.append(_pageContent._highlight(qsTr("Upgrade cancelled")))
                            _controller.cancel()
                            _dialog.close()
                        }
                    }

                    ZVRFileDialog {
                        id: _fileDialog
                        objectName: "firmwareFileDialog"
                        title: qsTr("Select Firmware File")
                        nameFilters: [ qsTr("Firmware Files (*.px4 *.apj *.bin *.ihx)"), qsTr("All Files (*)") ]
                        folder: _firmwarePage._settingsManager ? _firmwarePage._settingsManager.appSettings.logSavePath : ""
                        onAcceptedForLoad: (file) => {
                            _controller.flashFirmwareUrl(file)
                            _fileDialog.close()
                            _dialog.close()
                        }
                    }

                    ColumnLayout {
                        objectName: "firmwareSelectDialogContent"
                        width: Math.max(ScreenTools.defaultFontPixelWidth * 60, _dialog.headerMinWidth)
                        spacing: ScreenTools.defaultFontPixelHeight / 2

                        ZVRLabel {
                            objectName: "firmwareSelectLabel"
                            Layout.fillWidth: true
                            wrapMode: Text.WordWrap
                            text: !_dialog._showStacks ? qsTr("Press Ok to upgrade your vehicle.")
                                                       : qsTr("Detected Pixhawk board. You can select from the following flight stacks:")
                        }

                        ButtonGroup { id: _stackGroup }

                        ZVRRadioButton {
                            id: _px4Radio
                            objectName: "firmwarePx4Radio"
                            text: _dialog._px4Label
                            checked: _pageContent._defaultFirmwareIsPX4
                            font.bold: checked
                            visible: _dialog._showStacks
                            ButtonGroup.group: _stackGroup
                            onClicked: {
                                _firmwarePage._firmwareSettings.defaultFirmwareType.rawValue = _firmwarePage._defaultFirmwarePX4
                                _versionCombo.currentIndex = 0
                            }
                        }

                        ZVRRadioButton {
                            id: _apmRadio
                            objectName: "firmwareApmRadio"
                            text: qsTr("ArduPilot")
                            checked: !_pageContent._defaultFirmwareIsPX4
                            font.bold: checked
                            visible: _dialog._showStacks
                            ButtonGroup.group: _stackGroup
                            onClicked: {
                                _firmwarePage._firmwareSettings.defaultFirmwareType.rawValue = _firmwarePage._defaultFirmwareAPM
                                _versionCombo.currentIndex = 0
                            }
                        }

                        RowLayout {
                            visible: _dialog._apmChecked
                            spacing: ScreenTools.defaultFontPixelWidth

                            ZVRComboBox {
                                objectName: "firmwareApmChibiOSCombo"
                                readonly property var _fact: _firmwarePage._firmwareSettings ? _firmwarePage._firmwareSettings.apmChibiOS : null
                                model: _fact ? _fact.enumStrings : []
                                currentIndex: _fact ? _fact.enumIndex : -1
                                onActivated: (index) => _fact.enumIndex = index
                            }

                            ZVRComboBox {
                                id: _apmVehicleCombo
                                objectName: "firmwareApmVehicleCombo"
                                readonly property var _fact: _firmwarePage._firmwareSettings ? _firmwarePage._firmwareSettings.apmVehicleType : null
                                model: _fact ? _fact.enumStrings : []
                                currentIndex: _fact ? _fact.enumIndex : -1
                                onActivated: (index) => _fact.enumIndex = index
                            }
                        }

                        ZVRComboBox {
                            id: _apmCombo
                            objectName: "firmwareApmCombo"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            model: _controller.apmFirmwareNames
                            visible: _dialog._apmChecked && !_controller.downloadingFirmwareList && _controller.apmFirmwareNames.length > 0
                            onModelChanged: currentIndex = _controller.apmFirmwareNamesBestIndex
                        }

                        ZVRLabel {
                            objectName: "firmwareDownloadingLabel"
                            text: qsTr("Downloading list of available firmwares...")
                            visible: _controller.downloadingFirmwareList
                        }

                        ZVRLabel {
                            objectName: "firmwareNoFirmwareLabel"
                            text: qsTr("No Firmware Available")
                            visible: !_controller.downloadingFirmwareList && _firmwarePage._apmSupported
                                     && _controller.apmFirmwareNames.length === 0
                        }

                        ZVRCheckBox {
                            objectName: "firmwareAdvancedCheck"
                            text: qsTr("Advanced settings")
                            checked: _dialog._advanced
                            onClicked: {
                                _dialog._advanced = checked
                                _versionCombo.currentIndex = 0
                                _pageContent._warningVisible = false
                                _dialog._updatePx4Label()
                            }
                        }

                        ZVRLabel {
                            Layout.fillWidth: true
                            wrapMode: Text.WordWrap
                            visible: _dialog._advanced
                            text: _firmwarePage._singleFirmwareMode
                                  ? qsTr("Select the standard version or one from the file system (previously downloaded):")
                                  : qsTr("Select which version of the above flight stack you would like to install:")
                        }

                        ZVRComboBox {
                            id: _versionCombo
                            objectName: "firmwareVersionCombo"
                            Layout.fillWidth: true
                            visible: _dialog._advanced
                            model: _dialog._versionModel
                            textRole: "text"
                            currentIndex: 0
                            onActivated: (index) => _dialog._versionChosen(index)
                        }

                        ZVRLabel {
                            id: _warningLabel
                            objectName: "firmwareWarningLabel"
                            Layout.fillWidth: true
                            wrapMode: Text.WordWrap
                            visible: _pageContent._warningVisible
                        }
                    }
                }
            }
        }
    }
}
