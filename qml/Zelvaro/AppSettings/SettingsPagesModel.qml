import QtQuick

import ZVR
import Zelvaro
import Zelvaro.Controls

// The pages of the settings view, in order. Term fields are JSON arrays kept as text:
// searchTerms holds English words per section; translatableTerms words that are
// translated at run time (the first of each being the section's title).
ListModel {
    id: _pagesModel

    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null

    function groupVisible(groupName) {
        const group = _settingsManager ? _settingsManager[groupName] : null
        return group ? group.userVisible !== false : false
    }

    ListElement {
        name: QT_TRANSLATE_NOOP("SettingsPages.json", "General")
        nameKey: "General"
        url: "qrc:/qml/Zelvaro/AppSettings/GeneralSettings.qml"
        iconUrl: "qrc:/InstrumentValueIcons/gear.svg"
        sections: '["General", "Vehicle Preferences", "Units"]'
        searchTerms: '[{"section": 0, "terms": "general language color scheme theme palette ui scaling font save path application load folder mute audio announce battery clear settings"}, {"section": 1, "terms": "vehicle preferences preferred firmware vehicle type offline editing cruise hover speed ascent descent"}, {"section": 2, "terms": "units distance horizontal vertical area speed temperature weight metric imperial"}]'
        translatableTerms: '[{"section": 0, "context": "General.SettingsUI.json", "terms": ["General", "Language", "Color Scheme"]}, {"section": 1, "context": "General.SettingsUI.json", "terms": ["Vehicle Preferences", "Firmware"]}, {"section": 2, "context": "General.SettingsUI.json", "terms": ["Units", "Distance", "Speed"]}]'
        pageVisible: function() { return true }
    }
    ListElement {
        name: QT_TRANSLATE_NOOP("SettingsPages.json", "Fly View")
        nameKey: "Fly View"
        url: "qrc:/qml/Zelvaro/AppSettings/FlyViewSettings.qml"
        iconUrl: "qrc:/qmlimages/PaperPlane.svg"
        sections: '["General", "Guided Commands", "MAVLink Actions", "Virtual Joystick", "Instrument Panel"]'
        searchTerms: '[{"section": 0, "terms": "fly view general checklist multi vehicle panel log replay status bar map centered obstacle distance camera control"}, {"section": 1, "terms": "guided commands minimum maximum altitude go to location distance loiter radius confirm takeoff"}, {"section": 2, "terms": "mavlink actions file custom commands"}, {"section": 3, "terms": "virtual joystick thumbstick auto center throttle left handed"}, {"section": 4, "terms": "instrument panel compass attitude nose up additional indicators"}]'
        translatableTerms: '[{"section": 0, "context": "FlyView.SettingsUI.json", "terms": ["General"]}, {"section": 1, "context": "FlyView.SettingsUI.json", "terms": ["Guided Commands"]}, {"section": 2, "context": "FlyView.SettingsUI.json", "terms": ["MAVLink Actions"]}, {"section": 3, "context": "FlyView.SettingsUI.json", "terms": ["Virtual Joystick"]}, {"section": 4, "context": "FlyView.SettingsUI.json", "terms": ["Instrument Panel"]}]'
        pageVisible: function() { return true }
    }
    ListElement {
        name: QT_TRANSLATE_NOOP("SettingsPages.json", "3D View")
        nameKey: "3D View"
        url: "qrc:/qml/Zelvaro/AppSettings/Viewer3DSettings.qml"
        iconUrl: "qrc:/qml/Zelvaro/Viewer3D/City3DMapIcon.svg"
        sections: '["General", "Data"]'
        searchTerms: '[{"section": 0, "terms": "3d view general 3d map enable 3d map provider"}, {"section": 1, "terms": "3d view data osm openstreetmap 3d data building height altitude bias"}]'
        translatableTerms: '[{"section": 0, "context": "Viewer3D.SettingsUI.json", "terms": ["General"]}, {"section": 1, "context": "Viewer3D.SettingsUI.json", "terms": ["Data"]}]'
        pageVisible: function() { return _pagesModel.groupVisible("viewer3DSettings") }
    }
    ListElement {
        name: QT_TRANSLATE_NOOP("SettingsPages.json", "Plan View")
        nameKey: "Plan View"
        url: "qrc:/qml/Zelvaro/AppSettings/PlanViewSettings.qml"
        iconUrl: "qrc:/qmlimages/Plan.svg"
        sections: '["General"]'
        searchTerms: '[{"section": 0, "terms": "plan view mission default altitude presets takeoff landing patterns condition gate gimbal transition distance"}]'
        translatableTerms: '[{"section": 0, "context": "PlanView.SettingsUI.json", "terms": ["General", "Mission"]}]'
        pageVisible: function() { return true }
    }
    ListElement { name: "Divider" }
    ListElement {
        name: QT_TRANSLATE_NOOP("SettingsPages.json", "ADSB Server")
        nameKey: "ADSB Server"
        url: "qrc:/qml/Zelvaro/AppSettings/ADSBServerSettings.qml"
        iconUrl: "qrc:/InstrumentValueIcons/airplane.svg"
        sections: '["ADSB Server"]'
        searchTerms: '[{"section": 0, "terms": "adsb server traffic aircraft host address port connect"}]'
        translatableTerms: '[{"section": 0, "context": "ADSBServer.SettingsUI.json", "terms": ["ADSB Server"]}]'
        pageVisible: function() { return true }
    }
    ListElement {
        name: QT_TRANSLATE_NOOP("SettingsPages.json", "Comm Links")
        nameKey: "Comm Links"
        url: "qrc:/qml/Zelvaro/AppSettings/CommLinksSettings.qml"
        iconUrl: "qrc:/InstrumentValueIcons/link.svg"
        sections: '["Link Management", "NMEA GPS", "AutoConnect"]'
        searchTerms: '[{"section": 0, "terms": "link management comm links serial udp tcp bluetooth connection add edit delete"}, {"section": 1, "terms": "nmea gps device baud rate ground station position"}, {"section": 2, "terms": "autoconnect auto connect pixhawk sik radio rtk gps librepilot zeroconf udp listen port target host"}]'
        translatableTerms: '[{"section": 0, "context": "CommLinks.SettingsUI.json", "terms": ["Link Management"]}, {"section": 1, "context": "CommLinks.SettingsUI.json", "terms": ["NMEA GPS"]}, {"section": 2, "context": "CommLinks.SettingsUI.json", "terms": ["AutoConnect"]}]'
        pageVisible: function() { return true }
    }
    ListElement {
        name: QT_TRANSLATE_NOOP("SettingsPages.json", "App Logging")
        nameKey: "App Logging"
        url: "qrc:/qml/Zelvaro/AppSettings/LoggingSettings.qml"
        iconUrl: "qrc:/InstrumentValueIcons/document.svg"
        sections: '["Save To Disk", "Log Viewer"]'
        searchTerms: '[{"section": 0, "terms": "save to disk logging file size backup format application log"}, {"section": 1, "terms": "log viewer timestamp elapsed time local"}]'
        translatableTerms: '[{"section": 0, "context": "Logging.SettingsUI.json", "terms": ["Save To Disk"]}, {"section": 1, "context": "Logging.SettingsUI.json", "terms": ["Log Viewer"]}]'
        pageVisible: function() { return true }
    }
    ListElement {
        name: QT_TRANSLATE_NOOP("SettingsPages.json", "App Log Viewer")
        nameKey: "App Log Viewer"
        url: "qrc:/qml/Zelvaro/AppSettings/AppLogging.qml"
        iconUrl: "qrc:/InstrumentValueIcons/document.svg"
        sections: '[]'
        searchTerms: '[]'
        translatableTerms: '[]'
        pageVisible: function() { return true }
    }
    ListElement {
        name: QT_TRANSLATE_NOOP("SettingsPages.json", "Maps")
        nameKey: "Maps"
        url: "qrc:/qml/Zelvaro/AppSettings/MapsSettings.qml"
        iconUrl: "qrc:/InstrumentValueIcons/map.svg"
        sections: '["Map Provider", "Offline Maps", "Tokens", "Mapbox Login", "Custom Map URL", "Tile Cache"]'
        searchTerms: '[{"section": 0, "terms": "map provider type elevation satellite street hybrid"}, {"section": 1, "terms": "offline maps zoom level download tiles"}, {"section": 2, "terms": "tokens api key esri tianditu vworld openaip"}, {"section": 3, "terms": "mapbox login account style token"}, {"section": 4, "terms": "custom map url tiles"}, {"section": 5, "terms": "tile cache disk memory size"}]'
        translatableTerms: '[{"section": 0, "context": "Maps.SettingsUI.json", "terms": ["Map Provider"]}, {"section": 1, "context": "Maps.SettingsUI.json", "terms": ["Offline Maps"]}, {"section": 2, "context": "Maps.SettingsUI.json", "terms": ["Tokens"]}, {"section": 3, "context": "Maps.SettingsUI.json", "terms": ["Mapbox Login"]}, {"section": 4, "context": "Maps.SettingsUI.json", "terms": ["Custom Map URL"]}, {"section": 5, "context": "Maps.SettingsUI.json", "terms": ["Tile Cache"]}]'
        pageVisible: function() { return true }
    }
    ListElement {
        name: QT_TRANSLATE_NOOP("SettingsPages.json", "NTRIP/RTK")
        nameKey: "NTRIP/RTK"
        url: "qrc:/qml/Zelvaro/AppSettings/NTRIPSettings.qml"
        iconUrl: "qrc:/InstrumentValueIcons/globe.svg"
        sections: '["Connection", "Server Settings", "Mountpoint Browser", "GGA Position Reporting", "Options", "UDP Forwarding", "UDP RTCM Input"]'
        searchTerms: '[{"section": 0, "terms": "ntrip connection connect enable rtk corrections"}, {"section": 1, "terms": "server settings host address port username password mountpoint tls certificate"}, {"section": 2, "terms": "mountpoint browser source table list"}, {"section": 3, "terms": "gga position reporting source interval"}, {"section": 4, "terms": "options whitelist message filter"}, {"section": 5, "terms": "udp forwarding target address port"}, {"section": 6, "terms": "udp rtcm input port validate"}]'
        translatableTerms: '[{"section": 0, "context": "NTRIP.SettingsUI.json", "terms": ["Connection"]}, {"section": 1, "context": "NTRIP.SettingsUI.json", "terms": ["Server Settings"]}, {"section": 2, "context": "NTRIP.SettingsUI.json", "terms": ["Mountpoint Browser"]}, {"section": 3, "context": "NTRIP.SettingsUI.json", "terms": ["GGA Position Reporting"]}, {"section": 4, "context": "NTRIP.SettingsUI.json", "terms": ["Options"]}, {"section": 5, "context": "NTRIP.SettingsUI.json", "terms": ["UDP Forwarding"]}, {"section": 6, "context": "NTRIP.SettingsUI.json", "terms": ["UDP RTCM Input"]}]'
        pageVisible: function() { return _pagesModel._settingsManager !== null && !!_pagesModel._settingsManager.ntripSettings }
    }
    ListElement {
        name: QT_TRANSLATE_NOOP("SettingsPages.json", "PX4 Log Transfer")
        nameKey: "PX4 Log Transfer"
        url: "qrc:/qml/Zelvaro/AppSettings/PX4LogTransferSettings.qml"
        iconUrl: "qrc:/InstrumentValueIcons/cloud-upload.svg"
        sections: '["Log Control", "Upload Settings", "Log Files"]'
        searchTerms: '[{"section": 0, "terms": "px4 log control transfer"}, {"section": 1, "terms": "upload settings email description wind rating"}, {"section": 2, "terms": "log files list"}]'
        translatableTerms: '[]'
        // Only where the plugin offers it, PX4 is supported, and no other firmware's vehicle is active.
        pageVisible: function() {
            const options = Zelvaro.corePlugin ? Zelvaro.corePlugin.options : null
            const vehicle = Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
            return !!options && options.showPX4LogTransferOptions && !!Zelvaro.px4ProFirmwareSupported && (!vehicle || vehicle.px4Firmware)
        }
    }
    ListElement {
        name: QT_TRANSLATE_NOOP("SettingsPages.json", "Remote ID")
        nameKey: "Remote ID"
        url: "qrc:/qml/Zelvaro/AppSettings/RemoteIDSettings.qml"
        iconUrl: "qrc:/InstrumentValueIcons/identity.svg"
        sections: '["Region", "Basic ID", "Operator ID", "Self ID", "GroundStation Location", "GCS Position", "GPS Location", "EU Vehicle Info"]'
        searchTerms: '[{"section": 0, "terms": "remote id region faa eu"}, {"section": 1, "terms": "basic id serial number ua type"}, {"section": 2, "terms": "operator id registration"}, {"section": 3, "terms": "self id description emergency extended"}, {"section": 4, "terms": "ground station location type live fixed"}, {"section": 5, "terms": "gcs position latitude longitude altitude"}, {"section": 6, "terms": "gps location nmea port"}, {"section": 7, "terms": "eu vehicle info classification category class"}]'
        translatableTerms: '[{"section": 0, "context": "RemoteID.SettingsUI.json", "terms": ["Region"]}, {"section": 1, "context": "RemoteID.SettingsUI.json", "terms": ["Basic ID"]}, {"section": 2, "context": "RemoteID.SettingsUI.json", "terms": ["Operator ID"]}, {"section": 3, "context": "RemoteID.SettingsUI.json", "terms": ["Self ID"]}, {"section": 4, "context": "RemoteID.SettingsUI.json", "terms": ["GroundStation Location"]}, {"section": 5, "context": "RemoteID.SettingsUI.json", "terms": ["GCS Position"]}, {"section": 6, "context": "RemoteID.SettingsUI.json", "terms": ["GPS Location"]}, {"section": 7, "context": "RemoteID.SettingsUI.json", "terms": ["EU Vehicle Info"]}]'
        pageVisible: function() { return true }
    }
    ListElement {
        name: QT_TRANSLATE_NOOP("SettingsPages.json", "Merovo")
        nameKey: "Merovo"
        url: "qrc:/qml/Zelvaro/AppSettings/MerovoSettings.qml"
        iconUrl: "qrc:/qmlimages/Merovo.svg"
        sections: '[]'
        searchTerms: '[{"section": 0, "terms": "merovo cloud service server terminals session spectator video transport crsf"}]'
        translatableTerms: '[]'
        pageVisible: function() { return true }
    }
    ListElement {
        name: QT_TRANSLATE_NOOP("SettingsPages.json", "Telemetry")
        nameKey: "Telemetry"
        url: "qrc:/qml/Zelvaro/AppSettings/TelemetrySettings.qml"
        iconUrl: "qrc:/InstrumentValueIcons/signal.svg"
        sections: '["Ground Station", "MAVLink Forwarding", "Logging", "Stream Rates (ArduPilot Only)", "Signing Key", "Link Status"]'
        searchTerms: '[{"section": 0, "terms": "ground station mavlink system id heartbeat"}, {"section": 1, "terms": "mavlink forwarding forward host name"}, {"section": 2, "terms": "telemetry logging save tlog csv not armed"}, {"section": 3, "terms": "stream rates ardupilot raw sensors extended status rc channels position extra"}, {"section": 4, "terms": "signing key secure passphrase"}, {"section": 5, "terms": "link status packets lost loss"}]'
        translatableTerms: '[{"section": 0, "context": "Telemetry.SettingsUI.json", "terms": ["Ground Station"]}, {"section": 1, "context": "Telemetry.SettingsUI.json", "terms": ["MAVLink Forwarding"]}, {"section": 2, "context": "Telemetry.SettingsUI.json", "terms": ["Logging"]}, {"section": 3, "context": "Telemetry.SettingsUI.json", "terms": ["Stream Rates (ArduPilot Only)"]}, {"section": 4, "context": "Telemetry.SettingsUI.json", "terms": ["Signing Key"]}, {"section": 5, "context": "Telemetry.SettingsUI.json", "terms": ["Link Status"]}]'
        pageVisible: function() { return true }
    }
    ListElement {
        name: QT_TRANSLATE_NOOP("SettingsPages.json", "Video")
        nameKey: "Video"
        url: "qrc:/qml/Zelvaro/AppSettings/VideoSettings.qml"
        iconUrl: "qrc:/InstrumentValueIcons/camera.svg"
        sections: '["Video Source", "Settings", "Local Video Storage"]'
        searchTerms: '[{"section": 0, "terms": "video source stream url rtsp tcp whep"}, {"section": 1, "terms": "settings aspect ratio grid lines fit decoder low latency jitter"}, {"section": 2, "terms": "local video storage recording format file size limit save path"}]'
        translatableTerms: '[{"section": 0, "context": "Video.SettingsUI.json", "terms": ["Video Source"]}, {"section": 1, "context": "Video.SettingsUI.json", "terms": ["Settings"]}, {"section": 2, "context": "Video.SettingsUI.json", "terms": ["Local Video Storage"]}]'
        pageVisible: function() { return _pagesModel.groupVisible("videoSettings") }
    }
    ListElement {
        name: QT_TRANSLATE_NOOP("SettingsPages.json", "Updates")
        nameKey: "Updates"
        url: "qrc:/qml/Zelvaro/AppSettings/AppUpdateSettings.qml"
        iconUrl: "qrc:/InstrumentValueIcons/inbox-download.svg"
        sections: '[]'
        searchTerms: '[]'
        translatableTerms: '[]'
        pageVisible: function() { return true }
    }
    ListElement { name: "Divider" }
    ListElement {
        name: QT_TRANSLATE_NOOP("SettingsPages.json", "Help")
        nameKey: "Help"
        url: "qrc:/qml/Zelvaro/AppSettings/HelpSettings.qml"
        iconUrl: "qrc:/InstrumentValueIcons/question.svg"
        sections: '[]'
        searchTerms: '[{"section": 0, "terms": "help documentation support forum"}]'
        translatableTerms: '[]'
        pageVisible: function() { return true }
    }
    ListElement { name: "Divider" }
    ListElement {
        name: QT_TRANSLATE_NOOP("SettingsPages.json", "Mock Link")
        nameKey: "Mock Link"
        url: "qrc:/qml/Zelvaro/AppSettings/MockLink.qml"
        iconUrl: "qrc:/InstrumentValueIcons/link.svg"
        sections: '[]'
        searchTerms: '[]'
        translatableTerms: '[]'
        // There is no simulated link in this build to start from here.
        pageVisible: function() { return false }
    }
    ListElement {
        name: QT_TRANSLATE_NOOP("SettingsPages.json", "Debug")
        nameKey: "Debug"
        url: "qrc:/qml/Zelvaro/AppSettings/DebugWindow.qml"
        iconUrl: "qrc:/InstrumentValueIcons/gear.svg"
        sections: '[]'
        searchTerms: '[]'
        translatableTerms: '[]'
        pageVisible: function() { return ScreenTools.isDebug }
    }
    ListElement {
        name: QT_TRANSLATE_NOOP("SettingsPages.json", "Palette Test")
        nameKey: "Palette Test"
        url: "qrc:/qml/Zelvaro/AppSettings/QmlTest.qml"
        iconUrl: "qrc:/InstrumentValueIcons/color-palette.svg"
        sections: '[]'
        searchTerms: '[]'
        translatableTerms: '[]'
        pageVisible: function() { return ScreenTools.isDebug }
    }
}
