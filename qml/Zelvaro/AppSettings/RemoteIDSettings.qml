import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// Remote ID broadcast: region, identities and the ground station position.
SettingsPage {
    id: _page

    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _remoteID: _settingsManager ? _settingsManager.remoteIDSettings : null
    readonly property var _autoConnect: _settingsManager ? _settingsManager.autoConnectSettings : null

    SettingsFactGroup {
        heading: qsTr("Region")
        section: 0
        sectionFilter: _page.sectionFilter
        settingsGroup: _remoteID
        keys: ["region"]
    }
    SettingsFactGroup {
        heading: qsTr("Basic ID")
        section: 1
        sectionFilter: _page.sectionFilter
        settingsGroup: _remoteID
        keys: ["sendBasicID", "basicIDType", "basicIDUaType", "basicID"]
    }
    SettingsFactGroup {
        heading: qsTr("Operator ID")
        section: 2
        sectionFilter: _page.sectionFilter
        settingsGroup: _remoteID
        keys: ["sendOperatorID", "operatorIDType", "operatorIDEU", "operatorIDFAA"]
        // Both ids read "Operator ID": only the selected region's is broadcast and shown.
        hiddenKeys: _remoteID && _remoteID.region.rawValue === 1 ? ["operatorIDFAA"] : ["operatorIDEU"]
    }
    SettingsFactGroup {
        heading: qsTr("Self ID")
        section: 3
        sectionFilter: _page.sectionFilter
        settingsGroup: _remoteID
        keys: ["sendSelfID", "selfIDType", "selfIDFree", "selfIDEmergency", "selfIDExtended"]
    }
    SettingsFactGroup {
        heading: qsTr("GroundStation Location")
        section: 4
        sectionFilter: _page.sectionFilter
        settingsGroup: _remoteID
        keys: ["locationType"]
    }
    SettingsFactGroup {
        heading: qsTr("GCS Position")
        section: 5
        sectionFilter: _page.sectionFilter
        settingsGroup: _remoteID
        keys: ["latitudeFixed", "longitudeFixed", "altitudeFixed"]
    }
    RemoteIDGpsLocation {
        section: 6
        sectionFilter: _page.sectionFilter
        settingsGroup: _page._autoConnect
    }

    SettingsFactGroup {
        heading: qsTr("EU Vehicle Info")
        section: 7
        sectionFilter: _page.sectionFilter
        settingsGroup: _remoteID
        keys: ["classificationType", "categoryEU", "classEU"]
    }
}
