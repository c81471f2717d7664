import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The video stream: its source, display and local recording.
SettingsPage {
    id: _page

    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _video: _settingsManager ? _settingsManager.videoSettings : null

    VideoSourceHistory {
        objectName: "videoSourceEditor"
        section: 0
        sectionFilter: _page.sectionFilter
    }
    SettingsFactGroup {
        heading: qsTr("Settings")
        section: 1
        sectionFilter: _page.sectionFilter
        settingsGroup: _video
        keys: ["aspectRatio", "gridLines", "videoFit", "showRecControl", "disableWhenDisarmed", "lowLatencyMode", "rtpJitterLatencyMs", "rtspTimeout", "rtspAutoReconnect", "forceVideoDecoder", "forceCpuVideoPath", "videoConversionElement", "disablePixelAspectRatio"]
    }
    SettingsFactGroup {
        heading: qsTr("Local Video Storage")
        section: 2
        sectionFilter: _page.sectionFilter
        settingsGroup: _video
        keys: ["videoSavePath", "recordingFormat", "enableStorageLimit", "maxVideoSize"]
        pathKeys: ["videoSavePath"]
    }
}
