GuidedToolStripAction {
    text: qsTr("Return")
    iconSource: "/res/rtl.svg"
    visible: true
    enabled: guidedController ? guidedController.showRTL : false
    actionID: guidedController ? guidedController.actionRTL : 0
    message: guidedController ? guidedController.rtlMessage : ""
}
