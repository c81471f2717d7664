import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls

// Offered when a flight that flew its plan ends: remove the plan from the vehicle, leave it,
// or resume the mission later from the last waypoint flown.
Item {
    id: _root
    objectName: "flyViewMissionCompleteDialog"

    property var missionController: null
    property var geoFenceController: null
    property var rallyPointController: null
    property var planController: null
    property var guidedController: null

    property bool wasArmed: false
    property bool wasInMissionMode: false
    readonly property alias dialog: _dialog

    readonly property var _vehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    // Without a vehicle nothing counts as a landing, so shutting down pops nothing up.
    readonly property bool _armed: _vehicle ? _vehicle.armed === true : true
    readonly property bool _inMissionMode: !!_vehicle && _vehicle.flightMode === _vehicle.missionFlightMode
    readonly property int _triggerCount: _vehicle && _vehicle.cameraTriggerPoints ? _vehicle.cameraTriggerPoints.count : 0
    readonly property bool _communicationLost: !!_vehicle && !!_vehicle.vehicleLinkManager && _vehicle.vehicleLinkManager.communicationLost === true

    function _planHasItems() {
        return (!!missionController && missionController.containsItems === true)
            || (!!geoFenceController && geoFenceController.containsItems === true)
            || (!!rallyPointController && rallyPointController.containsItems === true)
            || _triggerCount > 0
    }

    on_ArmedChanged: {
        if (_armed) {
            wasArmed = true
            wasInMissionMode = _inMissionMode
        } else {
            if (wasArmed && wasInMissionMode && _planHasItems()) {
                _dialog.open()
            }
            wasArmed = false
            wasInMissionMode = false
        }
    }
    on_InMissionModeChanged: {
        if (_armed && _inMissionMode) {
            wasInMissionMode = true
        }
    }
    on_VehicleChanged: if (!_vehicle) _dialog.close()

    Popup {
        id: _dialog
        objectName: "missionCompleteDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: ScreenTools.defaultFontPixelWidth * 40
        readonly property string title: qsTr("Flight Plan complete")
        // The palette's window, so the labels and the separator, in its text colour, can be read.
        background: Rectangle {
            color: Zelvaro.globalPalette.window
            border.color: Zelvaro.globalPalette.text
            radius: ScreenTools.defaultBorderRadius
        }
        readonly property bool _showResume: !_root._communicationLost && !!_root.guidedController && _root.guidedController.showResumeMission === true
        // Its content is made the first time it opens: most flights never show it.
        contentItem: ShownOnceLoader {
            shown: _dialog.visible
            sourceComponent: ColumnLayout {
                spacing: ScreenTools.defaultFontPixelHeight / 2

                ZVRLabel {
                    objectName: "missionCompleteTitle"
                    text: _dialog.title
                    font.pointSize: ScreenTools.largeFontPointSize
                }
                ZVRLabel {
                    visible: _root._triggerCount !== 0
                    text: qsTr("%1 Images Taken").arg(_root._triggerCount)
                }
                ZVRButton {
                    Layout.fillWidth: true
                    visible: !_root._communicationLost
                    text: qsTr("Remove plan from vehicle")
                    onClicked: {
                        if (_root.planController) {
                            _root.planController.removeAllFromVehicle()
                        }
                        _dialog.close()
                    }
                }
                ZVRButton {
                    Layout.fillWidth: true
                    text: qsTr("Leave plan on vehicle")
                    onClicked: _dialog.close()
                }
                Rectangle {
                    Layout.fillWidth: true
                    height: 1
                    color: Zelvaro.globalPalette.text
                }
                ZVRButton {
                    Layout.fillWidth: true
                    visible: _dialog._showResume
                    text: qsTr("Resume Mission From Waypoint %1").arg(_root.missionController ? _root.missionController.resumeMissionIndex : 0)
                    onClicked: {
                        _root.guidedController.executeAction(_root.guidedController.actionResumeMission, null, 0, false)
                        _dialog.close()
                    }
                }
                ZVRLabel {
                    Layout.fillWidth: true
                    visible: _dialog._showResume
                    wrapMode: Text.WordWrap
                    text: qsTr("Resume Mission will rebuild the current mission from the last flown waypoint and upload it to the vehicle for the next flight.")
                }
                ZVRLabel {
                    Layout.fillWidth: true
                    visible: !!_root.guidedController && _root.guidedController.showResumeMission === true
                    wrapMode: Text.WordWrap
                    text: qsTr("If you are changing batteries for Resume Mission do not disconnect from the vehicle.")
                }
                ZVRButton {
                    Layout.alignment: Qt.AlignRight
                    text: qsTr("Close")
                    onClicked: _dialog.close()
                }
            }
        }
    }
}
