import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The application log on disk and the log viewer.
SettingsPage {
    id: _page

    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _app: _settingsManager ? _settingsManager.appSettings : null
    readonly property var _logManager: _settingsManager ? _settingsManager.logManagerSettings : null
    readonly property var _logViewer: _settingsManager ? _settingsManager.logViewerSettings : null

    SettingsFactGroup {
        heading: qsTr("Save To Disk")
        section: 0
        sectionFilter: _page.sectionFilter
        settingsGroup: _logManager
        keys: ["diskLoggingEnabled", "diskLoggingMaxFileSizeMB", "diskLoggingMaxBackupFiles", "saveFormat"]
    }
    SettingsFactGroup {
        heading: qsTr("Log Viewer")
        section: 1
        sectionFilter: _page.sectionFilter
        settingsGroup: _logViewer
        keys: [{ group: _app, key: "showAppLogTimestampAsElapsedTime" }, "xAxisShowLocalTime"]
    }
}
