import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

import "ToolbarLogic.js" as Logic

// The current flight mode; opens the menu that changes it and hides modes not in use.
RowLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelWidth / 2

    property var mainWindow
    property bool showIndicator: true
    property bool waitForParameters: false
    property real fontPointSize: ScreenTools.largeFontPointSize
    property var activeVehicle: Zelvaro.multiVehicleManager ? (Zelvaro.multiVehicleManager.activeVehicle ?? null) : null
    property bool allowEditMode: true
    property bool editMode: false

    property bool _isVTOL: activeVehicle ? activeVehicle.vtol === true : false
    property bool _vtolInFWDFlight: activeVehicle ? activeVehicle.vtolInFwdFlight === true : false
    property bool _vehicleInAir: activeVehicle ? (activeVehicle.flying === true || activeVehicle.landing === true) : false

    readonly property var _flightModeSettings: Zelvaro.settingsManager ? (Zelvaro.settingsManager.flightModeSettings ?? null) : null
    readonly property var _requireConfirmationFact: _flightModeSettings ? (_flightModeSettings.requireModeChangeConfirmation ?? null) : null

    // The hidden-modes setting for the active vehicle, or null. Decided afresh each time the
    // menu opens, so a vehicle without one does not take editing away from the next.
    // The setup plugin's flight-modes component; the type is registered by the application.
    readonly property int _flightModesComponent: typeof AutoPilotPlugin !== "undefined" ? AutoPilotPlugin.KnownFlightModesVehicleComponent : 0

    function hiddenModesFact() {
        if (!activeVehicle || !_flightModeSettings) {
            return null
        }
        const key = Logic.hiddenModesKey(activeVehicle.px4Firmware === true, activeVehicle.apmFirmware === true,
                                         activeVehicle.vehicleClassInternalName ? activeVehicle.vehicleClassInternalName() : "")
        const fact = key !== "" ? _flightModeSettings[key] : undefined
        return fact ? fact : null
    }

    // The name the hidden-modes setting keeps for a mode shown as name.
    function untranslatedModeName(name) {
        return activeVehicle && activeVehicle.untranslatedFlightModeName ? activeVehicle.untranslatedFlightModeName(name) : name
    }

    function openMenu() {
        if (mainWindow) {
            mainWindow.showIndicatorDrawer(_menuPage, _root)
        }
    }

    ZVRColoredImage {
        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 3
        Layout.preferredHeight: ScreenTools.defaultFontPixelHeight
        source: "/qmlimages/FlightModesComponentIcon.png"
        fillMode: Image.PreserveAspectFit
        color: Zelvaro.globalPalette.text
    }

    ZVRLabel {
        objectName: "flightModeIndicator_mode"
        Layout.fillHeight: true
        verticalAlignment: Text.AlignVCenter
        //: No data to display
        text: _root.activeVehicle ? (_root.activeVehicle.flightMode ?? "") : qsTr("N/A")
        font.pointSize: _root.fontPointSize
    }

    ZVRLabel {
        Layout.fillHeight: true
        verticalAlignment: Text.AlignVCenter
        visible: _root._isVTOL
        text: _root._vtolInFWDFlight ? qsTr("FW\nVTOL") : qsTr("MR\nVTOL")
        font.pointSize: ScreenTools.smallFontPointSize
    }

    TapHandler { onTapped: _root.openMenu() }

    Component {
        id: _menuPage
        ToolIndicatorPage {
            showExpand: true
            waitForParameters: false
            expandedComponentWaitForParameters: true
            contentComponent: _menuContent
            expandedComponent: _menuExpanded
            onExpandedChanged: if (!expanded) _root.editMode = false
        }
    }

    Component {
        id: _menuContent

        ColumnLayout {
            id: _menu
            objectName: "flightModeMenu"
            spacing: ScreenTools.defaultFontPixelWidth / 2

            property var hiddenFlightModesFact: null
            property var hiddenFlightModesList: []
            readonly property var _modes: _root.activeVehicle ? (_root.activeVehicle.flightModes ?? []) : []
            readonly property bool _requireConfirmation: !_root._requireConfirmationFact || _root._requireConfirmationFact.rawValue === true

            Component.onCompleted: {
                hiddenFlightModesFact = _root.hiddenModesFact()
                _root.allowEditMode = hiddenFlightModesFact !== null
                hiddenFlightModesList = hiddenFlightModesFact ? Logic.splitHiddenModes(hiddenFlightModesFact.rawValue) : []
            }

            // Rebuilds the hidden list from every unchecked switch, in menu order.
            function writeHiddenModes() {
                const rows = []
                for (let i = 0; i < _modeRepeater.count; i++) {
                    const row = _modeRepeater.itemAt(i)
                    rows.push({ name: row.untranslatedName, checked: row.switchChecked })
                }
                const value = Logic.joinHiddenModes(rows)
                hiddenFlightModesList = Logic.splitHiddenModes(value)
                if (hiddenFlightModesFact) {
                    hiddenFlightModesFact.rawValue = value
                }
            }

            Connections {
                target: _root
                function onEditModeChanged() {
                    if (_root.editMode) {
                        for (let i = 0; i < _modeRepeater.count; i++) {
                            const row = _modeRepeater.itemAt(i)
                            row.switchChecked = !row.hidden
                        }
                    }
                }
            }

            ZVRDelayButton {
                objectName: "flightModeMenu_vtolTransition"
                Layout.fillWidth: true
                visible: _root._isVTOL && _root._vehicleInAir
                text: _root._vtolInFWDFlight ? qsTr("Transition to Multi-Rotor") : qsTr("Transition to Fixed Wing")
                onActivated: {
                    _root.activeVehicle.vtolInFwdFlight = !_root._vtolInFWDFlight
                    if (_root.mainWindow) _root.mainWindow.closeIndicatorDrawer()
                }
            }

            Repeater {
                id: _modeRepeater
                model: _menu._modes

                RowLayout {
                    id: _modeRow
                    required property string modelData
                    readonly property string untranslatedName: _root.untranslatedModeName(modelData)
                    readonly property bool hidden: Logic.modeHidden(_menu.hiddenFlightModesList, untranslatedName, modelData)
                    property alias switchChecked: _modeSwitch.checked
                    objectName: "flightModeMenu_row_" + untranslatedName
                    Layout.fillWidth: true
                    visible: _root.editMode || !hidden

                    ZVRDelayButton {
                        objectName: "flightModeMenu_button_" + _modeRow.untranslatedName
                        Layout.fillWidth: true
                        text: _modeRow.modelData
                        delay: _menu._requireConfirmation ? defaultDelay : 0
                        onActivated: {
                            if (_root.editMode) {
                                _modeSwitch.toggle()
                                _modeSwitch.clicked()
                            } else {
                                _root.activeVehicle.flightMode = _modeRow.modelData
                                if (_root.mainWindow) _root.mainWindow.closeIndicatorDrawer()
                            }
                        }
                    }

                    ZVRCheckBoxSlider {
                        id: _modeSwitch
                        objectName: "flightModeMenu_switch_" + _modeRow.untranslatedName
                        visible: _root.editMode
                        onClicked: _menu.writeHiddenModes()
                    }
                }
            }

            ZVRLabel {
                objectName: "flightModeMenu_someHidden"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Some Modes Hidden")
                font.pointSize: ScreenTools.smallFontPointSize
                visible: _menu.hiddenFlightModesList.length > 0
            }
        }
    }

    Component {
        id: _menuExpanded

        ColumnLayout {
            Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 60
            spacing: ScreenTools.defaultFontPixelHeight / 2

            Loader {
                Layout.fillWidth: true
                source: _root.activeVehicle && _root.activeVehicle.expandedToolbarIndicatorSource
                        ? _root.activeVehicle.expandedToolbarIndicatorSource("FlightMode") : ""
            }

            SettingsGroupLayout {
                Layout.fillWidth: true

                FactCheckBoxSlider {
                    Layout.fillWidth: true
                    text: qsTr("Click and Hold to Confirm Mode Change")
                    fact: _root._requireConfirmationFact
                    visible: !!_root._requireConfirmationFact
                }

                RowLayout {
                    Layout.fillWidth: true
                    ZVRLabel { Layout.fillWidth: true; text: qsTr("Edit Displayed Flight Modes") }
                    ZVRCheckBoxSlider {
                        objectName: "flightModeIndicator_editMode"
                        enabled: _root.allowEditMode
                        checked: _root.editMode
                        onClicked: _root.editMode = checked
                    }
                }

                LabelledButton {
                    Layout.fillWidth: true
                    label: qsTr("Flight Modes")
                    buttonText: qsTr("Configure")
                    visible: !!_root.activeVehicle && !!_root.activeVehicle.autopilotPlugin
                             && _root.activeVehicle.autopilotPlugin.knownVehicleComponentAvailable(_root._flightModesComponent)
                             && !!Zelvaro.corePlugin && Zelvaro.corePlugin.showAdvancedUI === true
                    onClicked: {
                        if (_root.mainWindow) {
                            _root.mainWindow.showKnownVehicleComponentConfigPage(_root._flightModesComponent)
                            _root.mainWindow.closeIndicatorDrawer()
                        }
                    }
                }
            }
        }
    }
}
