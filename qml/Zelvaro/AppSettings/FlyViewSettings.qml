import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// Fly view behaviour, guided command limits, actions, virtual joystick and instruments.
SettingsPage {
    id: _page

    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _app: _settingsManager ? _settingsManager.appSettings : null
    readonly property var _flyView: _settingsManager ? _settingsManager.flyViewSettings : null
    readonly property var _actions: _settingsManager ? _settingsManager.mavlinkActionsSettings : null

    SettingsFactGroup {
        heading: qsTr("General")
        section: 0
        sectionFilter: _page.sectionFilter
        settingsGroup: _flyView
        keys: [{ group: _app, key: "useChecklist" }, { group: _app, key: "enforceChecklist" }, { group: _app, key: "enableMultiVehiclePanel" }, "showLogReplayStatusBar", "keepMapCenteredOnVehicle", "showSimpleCameraControl", "showObstacleDistanceOverlay", "updateHomePosition", "enableAutomaticMissionPopups", "requestControlAllowTakeover", "requestControlTimeout"]
    }
    SettingsFactGroup {
        heading: qsTr("Guided Commands")
        section: 1
        sectionFilter: _page.sectionFilter
        settingsGroup: _flyView
        keys: ["guidedMinimumAltitude", "guidedMaximumAltitude", "maxGoToLocationDistance", "forwardFlightGoToLocationLoiterRad", "goToLocationRequiresConfirmInGuided"]
    }
    MavlinkActionSettings {
        section: 2
        sectionFilter: _page.sectionFilter
        settingsGroup: _page._actions
    }
    SettingsFactGroup {
        heading: qsTr("Virtual Joystick")
        section: 3
        sectionFilter: _page.sectionFilter
        settingsGroup: _app
        keys: ["virtualJoystick", "virtualJoystickAutoCenterThrottle", "virtualJoystickLeftHandedMode"]
    }
    SettingsFactGroup {
        heading: qsTr("Instrument Panel")
        section: 4
        sectionFilter: _page.sectionFilter
        settingsGroup: _flyView
        keys: ["showAdditionalIndicatorsCompass", "lockNoseUpCompass", "instrumentQmlFile2"]
    }
}
