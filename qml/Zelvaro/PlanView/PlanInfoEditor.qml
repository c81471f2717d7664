import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The plan file group: the plan's name, the offline vehicle, the expected home and, for a
// new plan, the templates.
ColumnLayout {
    id: _root
    objectName: "planInfoEditor"

    property var planMasterController: null
    property var editorMap: null
    property var object: null

    readonly property var _missionController: planMasterController ? planMasterController.missionController : null
    readonly property var _settingsItem: _missionController && _missionController.visualItems
                                         && _missionController.visualItems.count > 0
                                         ? _missionController.visualItems.get(0) : null
    readonly property var _appSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.appSettings : null
    readonly property bool _templateMode: planMasterController ? planMasterController.showCreateFromTemplate : false
    // Once the mission holds items it is planned for one vehicle, which is then shown: a choice
    // made here would change the setting and not the plan. An empty plan takes a new choice.
    readonly property var _vehicle: planMasterController ? planMasterController.controllerVehicle : null
    readonly property bool _vehicleFixed: !!_missionController && !!_missionController.visualItems
                                          && _missionController.visualItems.count > 1
    readonly property int _planFirmwareClass: !_vehicle ? 0 : _vehicle.apmFirmware ? 3 : _vehicle.px4Firmware ? 12 : 0
    readonly property int _planVehicleClass: !_vehicle ? 0 : _vehicle.fixedWing ? 1 : _vehicle.multiRotor ? 2
                                             : _vehicle.vtol ? 20 : _vehicle.rover ? 10 : _vehicle.sub ? 12 : 0
    function _choiceName(fact, value) {
        if (!fact) {
            return ""
        }
        const values = fact.enumValues
        for (let i = 0; i < values.length; i++) {
            if (Number(values[i]) === value) {
                return fact.enumStrings[i]
            }
        }
        return ""
    }

    RowLayout {
        Layout.fillWidth: true
        ZVRLabel { text: qsTr("Name") }
        ZVRTextField {
            objectName: "planInfoEditor_name"
            Layout.fillWidth: true
            placeholderText: qsTr("Untitled")
            readonly property string _stored: _root.planMasterController ? _root.planMasterController.currentPlanFileName : ""
            text: _stored
            // The name loses the characters a file name cannot hold; the field shows the name kept.
            onEditingFinished: {
                if (_root.planMasterController) {
                    _root.planMasterController.currentPlanFileName = text.trim()
                }
                text = Qt.binding(() => _stored)
            }
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        visible: !!_root._appSettings && !!_root.planMasterController && _root.planMasterController.offline
        ZVRLabel { text: qsTr("Firmware") }
        FactComboBox {
            objectName: "planInfoEditor_firmware"
            Layout.fillWidth: true
            visible: !_root._vehicleFixed
            fact: _root._appSettings ? _root._appSettings.offlineEditingFirmwareClass : null
            indexModel: false
        }
        ZVRLabel {
            objectName: "planInfoEditor_planFirmware"
            Layout.fillWidth: true
            visible: _root._vehicleFixed
            text: _root._choiceName(_root._appSettings ? _root._appSettings.offlineEditingFirmwareClass : null,
                                    _root._planFirmwareClass)
        }
        ZVRLabel { text: qsTr("Vehicle") }
        FactComboBox {
            objectName: "planInfoEditor_vehicle"
            Layout.fillWidth: true
            visible: !_root._vehicleFixed
            fact: _root._appSettings ? _root._appSettings.offlineEditingVehicleClass : null
            indexModel: false
        }
        ZVRLabel {
            objectName: "planInfoEditor_planVehicle"
            Layout.fillWidth: true
            visible: _root._vehicleFixed
            text: _root._choiceName(_root._appSettings ? _root._appSettings.offlineEditingVehicleClass : null,
                                    _root._planVehicleClass)
        }
    }

    SectionHeader {
        Layout.fillWidth: true
        text: qsTr("Launch Position")
    }
    RowLayout {
        Layout.fillWidth: true
        visible: !!_root._settingsItem && !!_root._settingsItem.plannedHomePositionAltitude
        ZVRLabel { text: qsTr("Altitude") }
        FactTextField {
            Layout.fillWidth: true
            fact: _root._settingsItem ? _root._settingsItem.plannedHomePositionAltitude : null
        }
    }
    ZVRLabel {
        objectName: "planInfoEditor_homeHint"
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: _root._missionController && _root._missionController.homePositionSet
              ? qsTr("Drag to move home position. Click to set new position.")
              : qsTr("Click in map to set position")
    }

    ColumnLayout {
        objectName: "planInfoEditor_templates"
        visible: _root._templateMode
        Layout.fillWidth: true
        SectionHeader {
            Layout.fillWidth: true
            text: qsTr("Plan Templates")
        }
        Repeater {
            model: _root.planMasterController ? _root.planMasterController.planCreators : null
            ZVRButton {
                required property int index
                required property var object
                objectName: "planInfoEditor_template_" + index
                Layout.fillWidth: true
                text: object.name
                onClicked: {
                    // The blank template keeps what is planned (the launch position) and only
                    // switches to building the plan by hand.
                    if (object.blankPlan) {
                        _root.planMasterController.userSelectedManualCreation = true
                        return
                    }
                    const center = _root.editorMap ? _root.editorMap.center : _root._missionController.plannedHomePosition
                    object.createPlan(center)
                }
            }
        }
    }
}
