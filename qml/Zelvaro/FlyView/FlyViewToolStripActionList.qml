import QtQuick

import ZVR
import Zelvaro.Controls

// The fly view's tool strip actions: checklist, the guided actions, the extra actions and the gripper.
ToolStripActionList {
    id: _root

    property var guidedController: null

    signal displayPreFlightChecklist

    model: [
        ToolStripAction {
            text: qsTr("Checklist")
            iconSource: "/qmlimages/checkbox-check.svg"
            onTriggered: _root.displayPreFlightChecklist()
        },
        GuidedActionTakeoff { guidedController: _root.guidedController },
        GuidedActionLand { guidedController: _root.guidedController },
        GuidedActionRTL { guidedController: _root.guidedController },
        GuidedActionPause { guidedController: _root.guidedController },
        FlyViewAdditionalActionsButton { guidedController: _root.guidedController },
        FlyViewGripperButton { }
    ]
}
