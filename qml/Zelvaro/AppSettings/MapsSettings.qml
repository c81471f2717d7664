import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// Map provider, offline maps, provider tokens and the tile cache.
SettingsPage {
    id: _page

    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _app: _settingsManager ? _settingsManager.appSettings : null
    readonly property var _maps: _settingsManager ? _settingsManager.mapsSettings : null
    readonly property var _flightMap: _settingsManager ? _settingsManager.flightMapSettings : null
    readonly property var _offlineMaps: _settingsManager ? _settingsManager.offlineMapsSettings : null

    MapProviderSettings {
        section: 0
        sectionFilter: _page.sectionFilter
        settingsGroup: _page._flightMap
    }

    OfflineMapSettings {
        section: 1
        sectionFilter: _page.sectionFilter
    }
    SettingsFactGroup {
        heading: qsTr("Tokens")
        section: 2
        sectionFilter: _page.sectionFilter
        settingsGroup: _app
        keys: ["tiandituToken", "esriToken", "vworldToken", "openaipToken", "linzToken", "mapboxToken"]
        secretKeys: keys
    }
    SettingsFactGroup {
        heading: qsTr("Mapbox Login")
        section: 3
        sectionFilter: _page.sectionFilter
        settingsGroup: _app
        keys: ["mapboxAccount", "mapboxStyle"]
    }
    SettingsFactGroup {
        heading: qsTr("Custom Map URL")
        section: 4
        sectionFilter: _page.sectionFilter
        settingsGroup: _app
        keys: ["customURL"]
    }
    SettingsFactGroup {
        heading: qsTr("Tile Cache")
        section: 5
        sectionFilter: _page.sectionFilter
        settingsGroup: _maps
        keys: ["maxCacheDiskSize", "maxCacheMemorySize"]
    }
}
