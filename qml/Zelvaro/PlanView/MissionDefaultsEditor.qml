import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The mission defaults: altitude frame, waypoint altitude, flight speed and the expected
// vehicle speeds the mission time is computed with.
ColumnLayout {
    id: _root
    objectName: "missionDefaultsEditor"

    property var planMasterController: null
    property var editorMap: null
    property var object: null

    readonly property var _missionController: planMasterController ? planMasterController.missionController : null
    readonly property var _settingsItem: _missionController && _missionController.visualItems
                                         && _missionController.visualItems.count > 0
                                         ? _missionController.visualItems.get(0) : null
    readonly property var _appSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.appSettings : null

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        ZVRLabel { text: qsTr("Alt Frame") }
        // The dialog also offers Mixed, under which each item chooses its own frame.
        ZVRButton {
            objectName: "missionDefaultsEditor_altFrame"
            Layout.fillWidth: true
            text: _root._missionController ? Zelvaro.altitudeFrameShortDescription(_root._missionController.globalAltitudeFrame) : ""
            enabled: !!_root._missionController
            // The terrain frame only where the vehicle follows terrain, as each item's list offers it.
            readonly property var _vehicle: _root.planMasterController ? _root.planMasterController.controllerVehicle : null
            readonly property bool _terrainSupported: !!_vehicle && !!_vehicle.supports && _vehicle.supports.terrainFrame === true
            onClicked: _altFrameDialogFactory.open({ currentAltFrame: _root._missionController.globalAltitudeFrame,
                                                     rgRemoveModes: _terrainSupported ? [] : [Zelvaro.AltitudeFrameTerrain] })
        }
        ZVRLabel { text: qsTr("Waypoints Altitude") }
        FactTextField {
            objectName: "missionDefaultsEditor_altitude"
            Layout.fillWidth: true
            fact: _root._appSettings ? _root._appSettings.defaultMissionItemAltitude : null
        }
        ZVRButton {
            objectName: "missionDefaultsEditor_applyAltitude"
            Layout.columnSpan: 2
            Layout.fillWidth: true
            text: qsTr("Set all items to this altitude")
            enabled: !!_root._missionController && !!_root._appSettings && _root._missionController.visualItems.count > 1
            onClicked: _applyAltitudeDialog.show(qsTr("Waypoints Altitude"),
                                                 qsTr("Set the altitude of every mission item to %1 %2?")
                                                 .arg(_root._appSettings.defaultMissionItemAltitude.valueString)
                                                 .arg(_root._appSettings.defaultMissionItemAltitude.units),
                                                 qsTr("Apply"), "",
                                                 function() { _root._missionController.applyDefaultMissionAltitude() })
        }
        ZVRCheckBox {
            readonly property var _speedSection: _root._settingsItem ? _root._settingsItem.speedSection : null
            text: qsTr("Flight Speed")
            visible: !!_speedSection && !!_speedSection.available
            checked: _speedSection ? !!_speedSection.specifyFlightSpeed : false
            onClicked: _speedSection.specifyFlightSpeed = checked
        }
        FactTextField {
            Layout.fillWidth: true
            visible: !!_root._settingsItem && !!_root._settingsItem.speedSection
                     && !!_root._settingsItem.speedSection.available
            fact: _root._settingsItem && _root._settingsItem.speedSection ? _root._settingsItem.speedSection.flightSpeed : null
        }
    }

    SectionHeader {
        Layout.fillWidth: true
        text: qsTr("Expected Vehicle Speeds")
    }
    ZVRLabel {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: qsTr("The following speed values are used to calculate total mission time. They do not affect the flight speed for the mission.")
    }
    GridLayout {
        Layout.fillWidth: true
        columns: 2
        visible: !!_root._appSettings
        ZVRLabel { text: qsTr("Cruise speed") }
        FactTextField {
            Layout.fillWidth: true
            fact: _root._appSettings ? _root._appSettings.offlineEditingCruiseSpeed : null
        }
        ZVRLabel { text: qsTr("Hover speed") }
        FactTextField {
            Layout.fillWidth: true
            fact: _root._appSettings ? _root._appSettings.offlineEditingHoverSpeed : null
        }
    }

    PlanMessageDialog {
        id: _applyAltitudeDialog
    }

    ZVRPopupDialogFactory {
        id: _altFrameDialogFactory
        dialogComponent: _altFrameDialogComponent
    }
    Component {
        id: _altFrameDialogComponent
        AltFrameDialog {
            objectName: "missionDefaultsEditor_altFrameDialog"
            updateAltFrameFn: function(frame) {
                if (_root._missionController) {
                    _root._missionController.globalAltitudeFrame = frame
                }
            }
        }
    }
}
