import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// Application language and look, save folder, preferred vehicle and units.
SettingsPage {
    id: _page

    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _app: _settingsManager ? _settingsManager.appSettings : null
    readonly property var _units: _settingsManager ? _settingsManager.unitsSettings : null

    SettingsFactGroup {
        heading: qsTr("General")
        section: 0
        sectionFilter: _page.sectionFilter
        settingsGroup: _app
        keys: ["qLocaleLanguage", "indoorPalette", "uiScalePercent", "audioMuted", "audioVolume", "batteryPercentRemainingAnnounce", "savePath", "androidDontSaveToSDCard", "clearSettingsNextBoot"]
        pathKeys: ["savePath"]
        hiddenKeys: ScreenTools.isMobile ? ["savePath"] : ["androidDontSaveToSDCard"]

        // Speaks a sentence at the chosen volume, so the user hears what the vehicle's
        // announcements will sound like.
        ZVRButton {
            objectName: "audioTestButton"
            text: qsTr("Test Audio")
            enabled: _app && _app.audioMuted && !_app.audioMuted.rawValue
            onClicked: Zelvaro.testAudioOutput()
        }
    }
    SettingsFactGroup {
        heading: qsTr("Vehicle Preferences")
        section: 1
        sectionFilter: _page.sectionFilter
        settingsGroup: _app
        keys: ["preferredFirmwareClass", "preferredVehicleClass", "offlineEditingFirmwareClass", "offlineEditingVehicleClass", "offlineEditingCruiseSpeed", "offlineEditingHoverSpeed", "offlineEditingAscentSpeed", "offlineEditingDescentSpeed"]
    }
    SettingsFactGroup {
        heading: qsTr("Units")
        section: 2
        sectionFilter: _page.sectionFilter
        settingsGroup: _units
        keys: ["horizontalDistanceUnits", "verticalDistanceUnits", "areaUnits", "speedUnits", "temperatureUnits", "weightUnits"]
    }
}
