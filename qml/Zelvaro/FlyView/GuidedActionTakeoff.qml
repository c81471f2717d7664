// Take off and land share one place on the strip.
GuidedToolStripAction {
    objectName: "flyTool_takeoff"
    text: qsTr("Takeoff")
    iconSource: "/res/takeoff.svg"
    visible: guidedController ? (guidedController.showTakeoff || !guidedController.showLand) : false
    enabled: guidedController ? guidedController.showTakeoff : false
    actionID: guidedController ? guidedController.actionTakeoff : 0
    message: guidedController ? guidedController.takeoffMessage : ""
}
