import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// Whole-mission transforms: offset, reposition and rotate.
ColumnLayout {
    id: _root
    objectName: "transformEditor"

    property var planMasterController: null
    property var editorMap: null
    property var object: null

    readonly property var _missionController: planMasterController ? planMasterController.missionController : null
    readonly property bool _homeSet: _missionController ? !!_missionController.homePositionSet : false

    readonly property alias positionController: _position
    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property int _geographic: 0
    readonly property int _utm: 1
    readonly property int _mgrs: 2
    readonly property int _vehiclePosition: 3

    // The position fields start at the planned home.
    function _initPosition() {
        if (_missionController && _missionController.plannedHomePosition.isValid) {
            _position.coordinate = _missionController.plannedHomePosition
            _position.initValues()
        }
    }

    // Moves the mission so that home lands on the position the fields give; a position that
    // does not convert leaves the mission where it is.
    function repositionMission() {
        if (!_homeSet) {
            return
        }
        const home = _missionController.plannedHomePosition
        _position.coordinate = home
        switch (_systemCombo.currentIndex) {
        case _geographic: _position.setFromGeo(); break
        case _utm: _position.setFromUTM(); break
        case _mgrs: _position.setFromMGRS(); break
        case _vehiclePosition: _position.setFromVehicle(); break
        }
        const target = _position.coordinate
        if (target.isValid && (target.latitude !== home.latitude || target.longitude !== home.longitude)) {
            _missionController.repositionMission(target, _repositionTakeoff.checked, _repositionLanding.checked)
        }
        _initPosition()
    }

    TransformPositionController { id: _position }
    Component.onCompleted: _initPosition()
    Connections {
        target: _root._missionController
        function onHomePositionSetChanged() { _root._initPosition() }
    }

    function _number(field) {
        const value = parseFloat(field.text)
        return isFinite(value) ? value : 0
    }

    SectionHeader { Layout.fillWidth: true; text: qsTr("Offset Mission") }
    GridLayout {
        columns: 2
        ZVRLabel { text: qsTr("East") }
        ZVRTextField { id: _east; text: "0" }
        ZVRLabel { text: qsTr("North") }
        ZVRTextField { id: _north; text: "0" }
        ZVRLabel { text: qsTr("Up") }
        ZVRTextField { id: _up; text: "0" }
    }
    ZVRCheckBox { id: _offsetTakeoff; text: qsTr("Also move takeoff items") }
    ZVRCheckBox { id: _offsetLanding; text: qsTr("Also move landing items") }
    ZVRButton {
        text: qsTr("Apply Offset")
        onClicked: _root._missionController.offsetMission(_root._number(_east), _root._number(_north), _root._number(_up),
                                                          _offsetTakeoff.checked, _offsetLanding.checked)
    }

    SectionHeader { Layout.fillWidth: true; text: qsTr("Reposition Mission") }
    ZVRLabel {
        objectName: "transformEditor_repositionHomeHint"
        visible: !_root._homeSet
        text: qsTr("Home position must be set to reposition the mission.")
        // The panel is narrow: the hint wraps instead of running past its edge.
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
    }
    ColumnLayout {
        Layout.fillWidth: true
        enabled: _root._homeSet

        LabelledComboBox {
            id: _systemCombo
            objectName: "transformEditor_system"
            Layout.fillWidth: true
            label: qsTr("Coordinate System")
            model: _root._activeVehicle
                   ? [qsTr("Geographic"), qsTr("Universal Transverse Mercator"), qsTr("Military Grid Reference"), qsTr("Vehicle Position")]
                   : [qsTr("Geographic"), qsTr("Universal Transverse Mercator"), qsTr("Military Grid Reference")]
        }
        GridLayout {
            columns: 2
            visible: _systemCombo.currentIndex === _root._geographic
            ZVRLabel { text: qsTr("Latitude") }
            FactTextField { fact: _position.latitude; Layout.fillWidth: true }
            ZVRLabel { text: qsTr("Longitude") }
            FactTextField { fact: _position.longitude; Layout.fillWidth: true }
        }
        GridLayout {
            columns: 2
            visible: _systemCombo.currentIndex === _root._utm
            ZVRLabel { text: qsTr("Zone") }
            FactTextField { fact: _position.zone; Layout.fillWidth: true }
            ZVRLabel { text: qsTr("Hemisphere") }
            FactComboBox { fact: _position.hemisphere; indexModel: false; Layout.fillWidth: true }
            ZVRLabel { text: qsTr("Easting") }
            FactTextField { fact: _position.easting; Layout.fillWidth: true }
            ZVRLabel { text: qsTr("Northing") }
            FactTextField { fact: _position.northing; Layout.fillWidth: true }
        }
        GridLayout {
            columns: 2
            visible: _systemCombo.currentIndex === _root._mgrs
            ZVRLabel { text: qsTr("MGRS") }
            FactTextField { fact: _position.mgrs; Layout.fillWidth: true }
        }
        ZVRCheckBox { id: _repositionTakeoff; text: qsTr("Also move takeoff items"); checked: true }
        ZVRCheckBox { id: _repositionLanding; text: qsTr("Also move landing items"); checked: true }
        ZVRButton {
            objectName: "transformEditor_moveToPosition"
            text: qsTr("Move to Position")
            onClicked: _root.repositionMission()
        }
    }

    SectionHeader { Layout.fillWidth: true; text: qsTr("Rotate Mission") }
    ZVRLabel {
        objectName: "transformEditor_rotateHomeHint"
        visible: !_root._homeSet
        text: qsTr("Home position must be set to rotate the mission.")
        // The panel is narrow: the hint wraps instead of running past its edge.
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
    }
    RowLayout {
        enabled: _root._homeSet
        ZVRLabel { text: qsTr("Clockwise") }
        ZVRTextField { id: _degrees; text: "0" }
    }
    ZVRCheckBox { id: _rotateTakeoff; enabled: _root._homeSet; text: qsTr("Also move takeoff items") }
    ZVRCheckBox { id: _rotateLanding; enabled: _root._homeSet; text: qsTr("Also move landing items") }
    ZVRButton {
        enabled: _root._homeSet
        text: qsTr("Apply Rotation")
        onClicked: _root._missionController.rotateMission(_root._number(_degrees), _rotateTakeoff.checked,
                                                          _rotateLanding.checked)
    }
}
