import QtQuick

// The built-in entries of the additional-actions panel, each shown while its condition holds.
QtObject {
    property var guidedController

    readonly property var model: guidedController ? [
        { title: guidedController.startMissionTitle, text: guidedController.startMissionMessage,
          action: guidedController.actionStartMission, visible: guidedController.showStartMission },
        { title: guidedController.continueMissionTitle, text: guidedController.continueMissionMessage,
          action: guidedController.actionContinueMission, visible: guidedController.showContinueMission },
        { title: guidedController.changeAltTitle, text: guidedController.changeAltMessage,
          action: guidedController.actionChangeAlt, visible: guidedController.showChangeAlt },
        { title: guidedController.changeLoiterRadiusTitle, text: guidedController.changeLoiterRadiusMessage,
          action: guidedController.actionChangeLoiterRadius, visible: guidedController.showChangeLoiterRadius },
        { title: guidedController.landAbortTitle, text: guidedController.landAbortMessage,
          action: guidedController.actionLandAbort, visible: guidedController.showLandAbort },
        { title: guidedController.changeSpeedTitle, text: guidedController.changeSpeedMessage,
          action: guidedController.actionChangeSpeed, visible: guidedController.showChangeSpeed }
    ] : []

    readonly property bool anyActionAvailable: model.some(entry => entry.visible)
}
