GuidedToolStripAction {
    text: qsTr("Pause")
    iconSource: "/res/pause-mission.svg"
    visible: guidedController ? (guidedController.showPause) : false
    enabled: guidedController ? guidedController.showPause : false
    actionID: guidedController ? guidedController.actionPause : 0
    message: guidedController ? guidedController.pauseMessage : ""
}
