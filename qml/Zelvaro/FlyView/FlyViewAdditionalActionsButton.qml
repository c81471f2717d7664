import QtQuick

import ZVR
import Zelvaro

// "Actions" on the tool strip: opens the panel of less common guided and MAVLink actions.
ToolStripAction {
    id: _root
    objectName: "flyTool_actions"
    text: qsTr("Actions")
    iconSource: "qrc:/qmlimages/HamburgerThin.svg"
    visible: _builtIn.anyActionAvailable || _custom.anyActionAvailable || _mavlinkActionsAvailable

    property var guidedController

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? (Zelvaro.multiVehicleManager.activeVehicle ?? null) : null
    readonly property var _actionsFileFact: Zelvaro.settingsManager && Zelvaro.settingsManager.mavlinkActionsSettings
                                            ? Zelvaro.settingsManager.mavlinkActionsSettings.flyViewActionsFile : null
    readonly property bool _mavlinkActionsAvailable: !!_activeVehicle && !!_mavlinkActions && !!_mavlinkActions.actions
                                                     && _mavlinkActions.actions.count > 0
    property var _mavlinkActions: null

    property FlyViewAdditionalActionsList _builtIn: FlyViewAdditionalActionsList { guidedController: _root.guidedController }
    property FlyViewAdditionalCustomActionsList _custom: FlyViewAdditionalCustomActionsList { guidedController: _root.guidedController }

    // The manager type exists only where the application registered it.
    on_ActionsFileFactChanged: {
        if (!_actionsFileFact || _mavlinkActions) {
            return
        }
        try {
            _mavlinkActions = Qt.createQmlObject("import ZVR\nMavlinkActionManager {}", _root, "MavlinkActionManager")
            _mavlinkActions.actionFileNameFact = _actionsFileFact
        } catch (error) {
            _mavlinkActions = null
        }
    }

    dropPanelComponent: Component {
        FlyViewAdditionalActionsPanel {
            guidedController: _root.guidedController
            builtInList: _root._builtIn
            customList: _root._custom
            mavlinkActions: _root._mavlinkActions
            activeVehicle: _root._activeVehicle
        }
    }
}
