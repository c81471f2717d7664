import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

import "ToolbarLogic.js" as Logic

// The toolbar's one-word vehicle status; opens the vehicle's status page.
RowLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelWidth

    // The fly view toolbar: its `_communicationLost` is read and its `_mainStatusBGColor` written.
    property var toolbar
    property bool showIndicator: true

    property var _activeVehicle: Zelvaro.multiVehicleManager ? (Zelvaro.multiVehicleManager.activeVehicle ?? null) : null
    property bool _armed: _activeVehicle ? _activeVehicle.armed === true : false
    property bool _allowForceArm: false
    readonly property var _report: _activeVehicle ? (_activeVehicle.healthAndArmingCheckReport ?? null) : null
    property bool _healthAndArmingChecksSupported: !!_report && _report.supported === true
    property bool _vehicleInAir: _activeVehicle ? (_activeVehicle.flying === true || _activeVehicle.landing === true) : false
    property bool _vtolInFWDFlight: _activeVehicle ? _activeVehicle.vtolInFwdFlight === true : false
    readonly property bool _communicationLost: toolbar ? toolbar._communicationLost === true : false
    readonly property var _mainWindow: toolbar ? (toolbar.mainWindow ?? null) : null

    readonly property var _status: Logic.mainStatus({
        haveVehicle: !!_activeVehicle,
        communicationLost: _communicationLost,
        armed: _armed,
        flying: !!_activeVehicle && _activeVehicle.flying === true,
        landing: !!_activeVehicle && _activeVehicle.landing === true,
        checksSupported: _healthAndArmingChecksSupported,
        canArm: !!_report && _report.canArm === true,
        hasWarningsOrErrors: !!_report && _report.hasWarningsOrErrors === true,
        readyToFlyAvailable: !!_activeVehicle && _activeVehicle.readyToFlyAvailable === true,
        readyToFly: !!_activeVehicle && _activeVehicle.readyToFly === true,
        allSensorsHealthy: !!_activeVehicle && _activeVehicle.allSensorsHealthy === true,
        setupComplete: !!_activeVehicle && !!_activeVehicle.autopilotPlugin && _activeVehicle.autopilotPlugin.setupComplete === true
    }, Zelvaro.globalPalette.brandingPurple)
    readonly property string statusText: _status.text
    readonly property color statusColor: _status.color

    // Colour and text change together.
    onStatusColorChanged: if (toolbar) toolbar._mainStatusBGColor = statusColor
    Component.onCompleted: if (toolbar) toolbar._mainStatusBGColor = statusColor

    function dropMainStatusIndicator() {
        if (!_mainWindow) {
            return
        }
        _mainWindow.showIndicatorDrawer(_activeVehicle ? _vehicleStatusPage : _offlinePage, _root)
    }

    ZVRLabel {
        id: _mainStatusLabel
        objectName: "mainStatusIndicator_label"
        Layout.fillHeight: true
        Layout.preferredWidth: implicitWidth + (_messagesIcon.visible ? _messagesIcon.width + ScreenTools.defaultFontPixelWidth : 0)
        verticalAlignment: Text.AlignVCenter
        text: _root.statusText
        font.pointSize: ScreenTools.largeFontPointSize

        ZVRColoredImage {
            id: _messagesIcon
            objectName: "mainStatusIndicator_messagesIcon"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: ScreenTools.defaultFontPixelWidth * 2
            height: width
            source: "/res/VehicleMessages.png"
            fillMode: Image.PreserveAspectFit
            visible: !!_root._activeVehicle && _root._activeVehicle.messageCount > 0
            color: !_root._activeVehicle ? Zelvaro.globalPalette.text
                 : _root._activeVehicle.messageTypeWarning ? Zelvaro.globalPalette.colorOrange
                 : _root._activeVehicle.messageTypeError ? Zelvaro.globalPalette.colorRed : Zelvaro.globalPalette.text
        }

        MouseArea {
            anchors.fill: parent
            onClicked: _root.dropMainStatusIndicator()
        }
    }

    ZVRLabel {
        objectName: "mainStatusIndicator_vtol"
        Layout.fillHeight: true
        verticalAlignment: Text.AlignVCenter
        visible: !!_root._activeVehicle && _root._activeVehicle.vtol === true
        text: _root._vtolInFWDFlight ? qsTr("FW(vtol)") : qsTr("MR(vtol)")
        font.pointSize: _root._vehicleInAir ? ScreenTools.largeFontPointSize : ScreenTools.defaultFontPointSize
    }

    // Opens a link from a vehicle's text: parameters in the editor, web pages in the browser.
    function openLink(link) {
        const action = Logic.linkAction(link)
        if (action.kind === "param") {
            _parameterEditorLauncher.open(action.value)
        } else if (action.kind === "browser") {
            Qt.openUrlExternally(action.value)
        }
    }

    QtObject {
        id: _parameterEditorLauncher
        property var controller: null
        function open(name) {
            if (!controller) {
                try {
                    controller = Qt.createQmlObject("import ZVR\nFactPanelController {}", _root, "FactPanelController")
                } catch (error) {
                    return
                }
            }
            if (!controller.parameterExists(-1, name)) {
                return
            }
            const fact = controller.getParameterFact(-1, name, true)
            _parameterEditorDialog.createObject(_root._mainWindow ? _root._mainWindow.contentItem : _root,
                                                { fact: fact, title: qsTr("Edit Parameter") }).open()
        }
    }

    Component {
        id: _parameterEditorDialog
        ParameterEditorDialog { }
    }

    Component {
        id: _offlinePage
        MainStatusIndicatorOfflinePage { mainWindow: _root._mainWindow }
    }

    Component {
        id: _vehicleStatusPage
        ToolIndicatorPage {
            showExpand: true
            waitForParameters: false
            expandedComponentWaitForParameters: true
            contentComponent: _statusContent
            expandedComponent: _statusExpanded

            Component.onCompleted: if (_root._mainWindow) _root._mainWindow.suppressCriticalVehicleMessages = true
            Component.onDestruction: if (_root._mainWindow) _root._mainWindow.suppressCriticalVehicleMessages = false
        }
    }

    Component {
        id: _statusContent

        ColumnLayout {
            id: _content
            spacing: ScreenTools.defaultFontPixelWidth / 2

            readonly property var _vehicle: _root._activeVehicle
            readonly property var _linkManager: _vehicle ? (_vehicle.vehicleLinkManager ?? null) : null
            readonly property bool _parametersReady: !!Zelvaro.multiVehicleManager
                                                     && Zelvaro.multiVehicleManager.parameterReadyVehicleAvailable === true
            readonly property var _armButton: Logic.armButton(_root._armed, _root._allowForceArm,
                                                              _root._healthAndArmingChecksSupported,
                                                              !!_root._report && _root._report.canArm === true)

            RowLayout {
                Layout.fillWidth: true
                spacing: ScreenTools.defaultFontPixelWidth

                ZVRDelayButton {
                    objectName: "mainStatusIndicator_armButton"
                    visible: !!Zelvaro.multiVehicleManager && Zelvaro.multiVehicleManager.parameterReadyVehicleAvailable === true
                    enabled: _content._armButton.enabled
                    text: _content._armButton.text
                    onActivated: {
                        const vehicle = _root._activeVehicle
                        if (vehicle) {
                            if (_root._armed) {
                                vehicle.armed = false
                            } else if (_root._allowForceArm) {
                                _root._allowForceArm = false
                                vehicle.forceArm()
                            } else {
                                vehicle.armed = true
                            }
                        }
                        if (_root._mainWindow) _root._mainWindow.closeIndicatorDrawer()
                    }
                }

                LabelledComboBox {
                    id: _primaryLinkCombo
                    objectName: "mainStatusIndicator_primaryLink"
                    label: qsTr("Primary Link")
                    visible: !!_linkManager && !!_linkManager.linkNames && _linkManager.linkNames.length > 1
                    alternateText: _linkManager ? (_linkManager.primaryLinkName ?? "") : ""

                    function rebuild() {
                        const names = _linkManager ? (_linkManager.linkNames ?? []) : []
                        const statuses = _linkManager ? (_linkManager.linkStatuses ?? []) : []
                        const items = []
                        for (let i = 0; i < names.length; i++) {
                            const status = i < statuses.length ? String(statuses[i]) : ""
                            items.push(status === "" ? names[i] : names[i] + " " + status)
                        }
                        model = items
                        currentIndex = -1
                    }

                    Component.onCompleted: rebuild()
                    onActivated: (index) => {
                        _linkManager.primaryLinkName = _linkManager.linkNames[index]
                        if (_root._mainWindow) _root._mainWindow.closeIndicatorDrawer()
                    }

                    Connections {
                        target: _linkManager
                        ignoreUnknownSignals: true
                        function onLinkNamesChanged() { _primaryLinkCombo.rebuild() }
                        function onLinkStatusesChanged() { _primaryLinkCombo.rebuild() }
                    }
                }

                Item { Layout.fillWidth: true }

                ZVRButton {
                    objectName: "mainStatusIndicator_disconnect"
                    text: qsTr("Disconnect")
                    onClicked: Zelvaro.showMessageDialog(_root, qsTr("Disconnect Vehicle"),
                                   qsTr("Are you sure you want to disconnect? All links to the vehicle will be closed."),
                                   Dialog.Ok | Dialog.Cancel,
                                   function() {
                                       const vehicle = _root._activeVehicle
                                       if (vehicle) {
                                           vehicle.disconnectVehicle()
                                       }
                                       if (_root._mainWindow) _root._mainWindow.closeIndicatorDrawer()
                                   })
                }
            }

            SettingsGroupLayout {
                Layout.fillWidth: true
                heading: qsTr("Vehicle Messages")

                VehicleMessageList {
                    id: _messageList
                    objectName: "mainStatusIndicator_messages"
                    Layout.fillWidth: true
                    visible: !noMessages
                    indicator: _root
                }
                ZVRLabel {
                    text: qsTr("No new vehicle messages")
                    visible: _messageList.noMessages
                }
            }

            SettingsGroupLayout {
                objectName: "mainStatusIndicator_sensorStatus"
                Layout.fillWidth: true
                heading: qsTr("Sensor Status")
                visible: _parametersReady && !_root._healthAndArmingChecksSupported

                GridLayout {
                    readonly property var _info: _vehicle ? (_vehicle.sysStatusSensorInfo ?? null) : null
                    readonly property var _names: _info ? (_info.sensorNames ?? []) : []
                    readonly property var _statuses: _info ? (_info.sensorStatus ?? []) : []
                    rowSpacing: 0
                    columnSpacing: ScreenTools.defaultFontPixelWidth
                    rows: _names.length
                    flow: GridLayout.TopToBottom

                    Repeater {
                        model: parent._names
                        ZVRLabel { required property var modelData; text: modelData }
                    }
                    Repeater {
                        model: parent._statuses
                        ZVRLabel { required property var modelData; text: modelData }
                    }
                }

                ZVRLabel {
                    objectName: "mainStatusIndicator_noSensorStatus"
                    text: qsTr("The vehicle reports no sensors")
                    visible: !_vehicle || !_vehicle.sysStatusSensorInfo || (_vehicle.sysStatusSensorInfo.sensorNames ?? []).length === 0
                }
            }

            SettingsGroupLayout {
                objectName: "mainStatusIndicator_overallStatus"
                Layout.fillWidth: true
                heading: qsTr("Overall Status")
                visible: _parametersReady && _root._healthAndArmingChecksSupported && !!_root._report
                         && !!_root._report.problemsForCurrentMode && _root._report.problemsForCurrentMode.count > 0

                Repeater {
                    model: _root._report ? (_root._report.problemsForCurrentMode ?? null) : null

                    ColumnLayout {
                        required property var object
                        Layout.fillWidth: true
                        spacing: ScreenTools.defaultFontPixelHeight / 4

                        RowLayout {
                            Layout.fillWidth: true
                            ZVRLabel {
                                Layout.fillWidth: true
                                text: object.message
                                textFormat: Text.RichText
                                wrapMode: Text.WordWrap
                                color: object.severity === "error" ? Zelvaro.globalPalette.colorRed
                                     : object.severity === "warning" ? Zelvaro.globalPalette.colorOrange : Zelvaro.globalPalette.text
                                MouseArea {
                                    anchors.fill: parent
                                    enabled: object.description !== ""
                                    onClicked: object.expanded = !object.expanded
                                }
                            }
                            ZVRColoredImage {
                                source: "/qmlimages/arrow-down.png"
                                Layout.preferredWidth: ScreenTools.defaultFontPixelHeight
                                Layout.preferredHeight: ScreenTools.defaultFontPixelHeight
                                color: Zelvaro.globalPalette.text
                                visible: object.description !== ""
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: object.expanded = !object.expanded
                                }
                            }
                        }
                        ZVRLabel {
                            Layout.fillWidth: true
                            visible: object.expanded === true
                            text: object.description
                            textFormat: Text.RichText
                            wrapMode: Text.WordWrap
                            onLinkActivated: (link) => _root.openLink(link)
                        }
                    }
                }
            }
        }
    }

    Component {
        id: _statusExpanded

        ColumnLayout {
            Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 60
            spacing: ScreenTools.defaultFontPixelHeight / 2

            Loader {
                Layout.fillWidth: true
                source: _root._activeVehicle && _root._activeVehicle.expandedToolbarIndicatorSource
                        ? _root._activeVehicle.expandedToolbarIndicatorSource("MainStatus") : ""
            }

            SettingsGroupLayout {
                Layout.fillWidth: true
                heading: qsTr("Force Arm")
                headingDescription: qsTr("Force arming bypasses pre-arm checks. Use with caution.")
                visible: !_root._armed

                ZVRCheckBoxSlider {
                    objectName: "mainStatusIndicator_allowForceArm"
                    Layout.fillWidth: true
                    text: qsTr("Allow Force Arm")
                    checked: false
                    onClicked: if (checked) _root._allowForceArm = true
                }
            }

            SettingsGroupLayout {
                Layout.fillWidth: true
                visible: !!Zelvaro.corePlugin && Zelvaro.corePlugin.showAdvancedUI === true

                LabelledButton {
                    Layout.fillWidth: true
                    label: qsTr("Vehicle Parameters")
                    buttonText: qsTr("Configure")
                    onClicked: {
                        if (_root._mainWindow) {
                            _root._mainWindow.showVehicleConfigParametersPage()
                            _root._mainWindow.closeIndicatorDrawer()
                        }
                    }
                }
                LabelledButton {
                    Layout.fillWidth: true
                    label: qsTr("Vehicle Configuration")
                    buttonText: qsTr("Configure")
                    onClicked: {
                        if (_root._mainWindow) {
                            _root._mainWindow.showVehicleConfig()
                            _root._mainWindow.closeIndicatorDrawer()
                        }
                    }
                }
            }
        }
    }
}
