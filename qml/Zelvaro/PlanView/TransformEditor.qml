import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls

// Whole-mission transforms: offset, reposition and rotate.
ColumnLayout {
    id: _root
    objectName: "transformEditor"

    property var planMasterController: null
    property var editorMap: null
    property var object: null

    readonly property var _missionController: planMasterController ? planMasterController.missionController : null
    readonly property bool _homeSet: _missionController ? !!_missionController.homePositionSet : false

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

    SectionHeader { Layout.fillWidth: true; text: qsTr("Rotate Mission") }
    ZVRLabel {
        visible: !_root._homeSet
        text: qsTr("Home position must be set to rotate the mission.")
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
