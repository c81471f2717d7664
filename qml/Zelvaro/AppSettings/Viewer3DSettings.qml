import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The 3D view.
SettingsPage {
    id: _page

    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _viewer3D: _settingsManager ? _settingsManager.viewer3DSettings : null

    SettingsFactGroup {
        heading: qsTr("General")
        section: 0
        sectionFilter: _page.sectionFilter
        settingsGroup: _viewer3D
        keys: ["enabled", "mapProvider", "buildingLevelHeight", "altitudeBias"]
    }
    SettingsFactGroup {
        heading: qsTr("Data")
        section: 1
        sectionFilter: _page.sectionFilter
        settingsGroup: _viewer3D
        keys: ["osmFilePath", "keepSceneAlive"]
    }
}
