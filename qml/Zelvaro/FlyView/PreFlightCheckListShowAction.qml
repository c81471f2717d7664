import QtQuick

import ZVR
import Zelvaro

import "PreFlightCheckListMath.js" as PreFlightCheckListMath

// "Checklist" on the tool strip: there while the checklist is in use, usable on a disarmed vehicle.
ToolStripAction {
    id: _root
    objectName: "preFlightCheckListShowAction"

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property var _options: Zelvaro.corePlugin && Zelvaro.corePlugin.options ? Zelvaro.corePlugin.options : null
    readonly property var _appSettings: Zelvaro.settingsManager ? (Zelvaro.settingsManager.appSettings ?? null) : null
    readonly property var _useChecklist: _appSettings && _appSettings.useChecklist ? _appSettings.useChecklist.rawValue : false

    text: qsTr("Checklist")
    iconSource: "/qmlimages/check.svg"
    visible: PreFlightCheckListMath.checklistInUse(_useChecklist, _options ? _options.preFlightChecklistUrl : "")
    enabled: !!_activeVehicle && !_activeVehicle.armed
}
