import ZVR

// A tool strip button that asks the guided actions controller to confirm its action.
ToolStripAction {
    property var guidedController
    property int actionID
    property string message

    onTriggered: {
        if (guidedController) {
            guidedController.closeAll()
            guidedController.confirmAction(actionID)
        }
    }
}
