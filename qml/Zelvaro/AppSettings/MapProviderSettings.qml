import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The map provider and type of the flight map, the elevation provider and its service. The
// providers and their types are those the map engine knows, chosen rather than typed.
SettingsFactGroup {
    id: _root
    heading: qsTr("Map Provider")
    keys: ["mapProvider", "mapType", "elevationMapProvider", "elevationServiceUrl"]

    readonly property var _manager: Zelvaro.mapEngineManager ? Zelvaro.mapEngineManager : null
    readonly property string _provider: settingsGroup ? settingsGroup.mapProvider.rawValue : ""

    textChoices: ({
        mapProvider: _manager ? _manager.mapProviderList : [],
        mapType: _manager ? _manager.mapTypeList(_provider) : [],
        elevationMapProvider: _manager ? _manager.elevationProviderList : []
    })
    // The types' words in the interface's language; the provider names are names.
    valueTexts: ({
        mapType: {
            "Street Map": qsTr("Street Map"), "Satellite": qsTr("Satellite"), "Terrain": qsTr("Terrain"),
            "Hybrid": qsTr("Hybrid"), "Labels": qsTr("Labels"), "Road": qsTr("Road"), "Topo": qsTr("Topographic"),
            "Basemap": qsTr("Basemap"), "World Street": qsTr("World Street"), "World Satellite": qsTr("World Satellite"),
            "Streets": qsTr("Streets"), "Light": qsTr("Light"), "Dark": qsTr("Dark"), "StreetsBasic": qsTr("Streets Basic"),
            "Outdoors": qsTr("Outdoors"), "Bright": qsTr("Bright"), "Custom": qsTr("Custom"), "Map": qsTr("Map"),
            "Sat": qsTr("Satellite"), "Satellite Map": qsTr("Satellite Map"), "Contour": qsTr("Contour"),
            "Seamless": qsTr("Seamless"), "Anaglyph": qsTr("Anaglyph"), "Slope": qsTr("Slope"), "Relief": qsTr("Relief")
        }
    })

    // Another provider: a type it does not have gives way to its first one, or the map would
    // keep a name no provider serves.
    onChoiceActivated: (key, value) => {
        if (key !== "mapProvider" || !_manager || !settingsGroup) {
            return
        }
        const types = _manager.mapTypeList(value)
        if (types.length > 0 && types.indexOf(settingsGroup.mapType.rawValue) < 0) {
            settingsGroup.mapType.rawValue = types[0]
        }
    }

    ZVRLabel {
        objectName: "elevationServiceHelp"
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: qsTr("Terrain heights for Set Home, terrain following and the plan view's terrain profile come from the elevation service. Enter its base address (https://…; plain http only to this computer). While it is empty there are no terrain heights.")
    }
}
