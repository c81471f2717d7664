// Take off and land share one place on the strip.
GuidedToolStripAction {
    text: qsTr("Land")
    iconSource: "/res/land.svg"
    visible: guidedController ? (guidedController.showLand && !guidedController.showTakeoff) : false
    enabled: guidedController ? guidedController.showLand : false
    actionID: guidedController ? guidedController.actionLand : 0
    message: guidedController ? guidedController.landMessage : ""
}
