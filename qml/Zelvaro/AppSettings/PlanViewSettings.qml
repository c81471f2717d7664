import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// Plan view defaults.
SettingsPage {
    id: _page

    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _app: _settingsManager ? _settingsManager.appSettings : null
    readonly property var _planView: _settingsManager ? _settingsManager.planViewSettings : null

    SettingsFactGroup {
        heading: qsTr("General")
        section: 0
        sectionFilter: _page.sectionFilter
        settingsGroup: _planView
        keys: [{ group: _app, key: "defaultMissionItemAltitude" }, "displayPresetsTabFirst", "showMissionItemStatus", "takeoffItemNotRequired", "allowMultipleLandingPatterns", "useConditionGate", "showGimbalOnlyWhenSet", "vtolTransitionDistance"]
    }
}
