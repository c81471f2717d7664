import QtQuick

import ZVR
import Zelvaro
import Zelvaro.Controls

// What the last update check or download came to, in words; empty while there is nothing to say.
ZVRLabel {
    wrapMode: Text.WordWrap
    textFormat: Text.PlainText
    color: AppUpdateManager.state === AppUpdateManager.Error ? _palette.warningText : _palette.text
    text: statusText(AppUpdateManager.state, AppUpdateManager.errorString, AppUpdateManager.serverUnreachable)
    visible: text !== ""

    function statusText(state, errorString, serverUnreachable) {
        switch (state) {
        case AppUpdateManager.Checking: return qsTr("Checking for updates…")
        // A check that could not reach the server or trust its answer also ends here.
        case AppUpdateManager.UpToDate:
            if (serverUnreachable) {
                return qsTr("The update server cannot be reached. Check the network connection and try again.")
            }
            return errorString !== "" ? qsTr("The update check did not complete: %1").arg(errorString)
                                      : qsTr("Zelvaro is up to date.")
        case AppUpdateManager.Downloading: return qsTr("Downloading update…")
        case AppUpdateManager.ReadyToApply: return qsTr("Update downloaded. It will be installed when Zelvaro exits.")
        case AppUpdateManager.DeferredBySafetyGate: return qsTr("Update is ready but on hold: it is never installed while a vehicle is connected.")
        case AppUpdateManager.Error: return errorString
        }
        return ""
    }

    ZVRPalette { id: _palette; colorGroupEnabled: true }
}
