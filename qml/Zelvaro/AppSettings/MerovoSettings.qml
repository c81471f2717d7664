import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The Merovo cloud service.
SettingsPage {
    id: _page

    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _merovo: _settingsManager ? _settingsManager.merovoSettings : null

    SettingsFactGroup {
        section: 0
        sectionFilter: _page.sectionFilter
        settingsGroup: _merovo
        keys: ["serverAddress", "username", "autoConnectMavlink", "autoRestoreSession", "spectatorClaimOnConnect", "showOfflineTerminals", "autostartVideo", "videoTransport", "crsfTxRateHz"]
    }
}
