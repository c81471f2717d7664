import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

import "ControlRules.js" as ControlRules

// Chooses the active vehicle while more than one is connected.
Item {
    id: _root
    objectName: "toolbar_multiVehicleSelector"
    anchors.top: parent ? parent.top : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    implicitHeight: ScreenTools.defaultFontPixelHeight * 3
    width: _row.width

    readonly property var _multiVehicleManager: Zelvaro.multiVehicleManager
    readonly property var _vehicles: _multiVehicleManager ? _multiVehicleManager.vehicles : null
    readonly property var _activeVehicle: _multiVehicleManager ? _multiVehicleManager.activeVehicle : null
    readonly property int _vehicleCount: _vehicles ? _vehicles.count : 0

    property bool showIndicator: _vehicleCount > 1
    // { text, vehicleId } per vehicle, in the manager's order.
    property var vehicleEntries: []

    function _rebuildEntries() {
        var ids = []
        for (var i = 0; i < _vehicleCount; i++) {
            ids.push(_vehicles.get(i).id)
        }
        vehicleEntries = ControlRules.selectorEntries(ids, qsTr("Vehicle"))
    }

    function selectVehicle(vehicleId) {
        var vehicle = _multiVehicleManager.getVehicleById(vehicleId)
        if (vehicle) {
            _multiVehicleManager.activeVehicle = vehicle
        }
        mainWindow.closeIndicatorDrawer()
    }

    Component.onCompleted: _rebuildEntries()
    on_VehicleCountChanged: _rebuildEntries()
    on_ActiveVehicleChanged: _rebuildEntries()

    ZVRPalette { id: _palette }

    RowLayout {
        id: _row
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        spacing: ScreenTools.defaultFontPixelWidth / 2

        ZVRColoredImage {
            Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 4
            Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 1.33
            Layout.alignment: Qt.AlignVCenter
            source: "/InstrumentValueIcons/airplane.svg"
            color: _palette.text
        }

        ZVRLabel {
            objectName: "vehicleSelectorLabel"
            Layout.alignment: Qt.AlignVCenter
            text: qsTr("Vehicle") + " " + (_root._activeVehicle ? _root._activeVehicle.id : qsTr("N/A"))
            font.pointSize: ScreenTools.mediumFontPointSize
        }
    }

    // The icon opens the list as the label does.
    MouseArea {
        anchors.fill: _row
        onClicked: mainWindow.showIndicatorDrawer(_selectorPage, _root)
    }

    Component {
        id: _selectorPage

        ToolIndicatorPage {
            showExpand: true

            contentComponent: Component {
                ColumnLayout {
                    spacing: ScreenTools.defaultFontPixelHeight / 2

                    Repeater {
                        model: _root.vehicleEntries

                        ZVRButton {
                            required property var modelData
                            objectName: "vehicleEntry_" + modelData.vehicleId
                            Layout.fillWidth: true
                            text: modelData.text
                            onClicked: _root.selectVehicle(modelData.vehicleId)
                        }
                    }
                }
            }

            expandedComponent: Component {
                SettingsGroupLayout {
                    id: _panelGroup
                    readonly property var _panelFact: Zelvaro.settingsManager ? Zelvaro.settingsManager.appSettings.enableMultiVehiclePanel : null

                    FactCheckBoxSlider {
                        Layout.fillWidth: true
                        text: qsTr("Enable Multi-Vehicle Panel")
                        fact: _panelGroup._panelFact
                        visible: _panelGroup._panelFact !== null && _panelGroup._panelFact.userVisible
                    }
                }
            }
        }
    }
}
