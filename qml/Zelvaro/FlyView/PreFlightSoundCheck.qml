import QtQuick

import Zelvaro
import Zelvaro.Controls

import "PreFlightCheckListMath.js" as PreFlightCheckListMath

// "Sound output": fails while the application's audio is muted or at zero volume.
PreFlightCheckButton {
    id: _root

    readonly property var _appSettings: Zelvaro.settingsManager ? (Zelvaro.settingsManager.appSettings ?? null) : null
    readonly property var _muted: _appSettings && _appSettings.audioMuted ? _appSettings.audioMuted.rawValue : false
    readonly property var _volume: _appSettings && _appSettings.audioVolume ? _appSettings.audioVolume.rawValue : undefined

    name: qsTr("Sound output")
    manualText: qsTr("ZVR audio output enabled. System audio output enabled, too?")
    telemetryTextFailure: qsTr("ZVR audio output is disabled. Please enable it under application settings->general to hear audio warnings!")
    telemetryFailure: PreFlightCheckListMath.soundCheckFails(_muted, _volume)
}
