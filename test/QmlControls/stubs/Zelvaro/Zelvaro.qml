pragma Singleton

import QtQuick
import QtPositioning

import ZVR

// Test stand-in for the application's global singleton: the members the shared
// controls read, with no managers behind them.
QtObject {
    enum AltitudeFrame {
        AltitudeFrameMixed = 0,
        AltitudeFrameRelative = 1,
        AltitudeFrameAbsolute = 2,
        AltitudeFrameCalcAboveTerrain = 3,
        AltitudeFrameTerrain = 4,
        AltitudeFrameNone = 5
    }

    readonly property real zOrderTopMost: 1000
    readonly property real zOrderWidgets: 100
    readonly property real zOrderMapItems: 50
    readonly property real zOrderWaypointLines: 47
    readonly property real zOrderTrajectoryLines: 48
    readonly property real zOrderVehicles: 49
    readonly property real flightMapInitialZoom: 17
    // The flight map's ground station position source.
    property var zvrPositionManger: null

    property var corePlugin: null
    property var settingsManager: null
    property var multiVehicleManager: null
    property var adsbVehicleManager: null
    property var videoManager: null
    property var linkManager: null
    property var missionCommandTree: null
    property var mavlinkSigningKeys: null
    property var credentialStore: null
    // A test-provided object with setText(text), standing in for the system clipboard.
    property var clipboard: null
    readonly property ZVRPalette globalPalette: ZVRPalette { colorGroupEnabled: true }
    // The toolbars, their indicators and the guided actions: the ground station's RTK base
    // fact group, the units texts and the application's identity.
    property var gpsRtk: null
    property var unitsConversion: null
    property string appName: "Zelvaro"
    property string zvrVersion: "v0.0.0"
    property bool zvrDailyBuild: false
    property string zvrAppDate: ""
    // The firmware page offers ArduPilot beside PX4.
    property int apmFirmwareSupported: 1
    property bool px4ProFirmwareSupported: true
    // The NTRIP page's client.
    property var ntripManager: null

    // The offline maps pages: the manager, where the flight map stands and the elevation type.
    property var mapEngineManager: null
    property var flightMapPosition: QtPositioning.coordinate(47.397, 8.545)
    property real flightMapZoom: 14
    readonly property string elevationProviderName: "Copernicus"

    property var _settings: ({})
    property var lastMessage: null

    function saveGlobalSetting(key, value) { _settings[key] = String(value) }
    function loadGlobalSetting(key, defaultValue) { return _settings[key] !== undefined ? _settings[key] : defaultValue }
    function saveBoolGlobalSetting(key, value) { _settings[key] = value ? "true" : "false" }
    function loadBoolGlobalSetting(key, defaultValue) { return _settings[key] !== undefined ? _settings[key] === "true" : defaultValue }
    function showMessageDialog(owner, title, text, buttons, acceptFunction, closeFunction) { lastMessage = { title: title, text: text, buttons: buttons, accept: acceptFunction, close: closeFunction } }
    function copyToClipboard(text) { if (clipboard) clipboard.setText(text) }

    function altitudeFrameExtraUnits(frame) {
        switch (frame) {
        case 0: return "Mixed"
        case 1: return "Rel"
        case 2: return "AMSL"
        case 3: return "AGLC"
        case 4: return "AGL"
        }
        return ""
    }
    function altitudeFrameShortDescription(frame) {
        switch (frame) {
        case 0: return "Mixed"
        case 1: return "Relative (Rel)"
        case 2: return "Absolute (AMSL)"
        case 3: return "Above Terrain Calced (AGLC)"
        case 4: return "Above Terrain (AGL)"
        }
        return ""
    }
}
