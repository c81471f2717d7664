import QtQuick

import Zelvaro.Controls

// The tool strip on the fly view's left edge.
ToolStrip {
    id: _root
    objectName: "flyViewToolStrip"

    property var guidedController: null

    signal displayPreFlightChecklist

    model: _actions.model

    FlyViewToolStripActionList {
        id: _actions
        guidedController: _root.guidedController
        onDisplayPreFlightChecklist: _root.displayPreFlightChecklist()
    }
}
