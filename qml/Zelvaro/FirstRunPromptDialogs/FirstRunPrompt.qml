import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs

import Zelvaro
import Zelvaro.Controls

// Base of every first-run prompt: records itself as shown however it closes.
ZVRPopupDialog {
    buttons: Dialog.Ok

    property int promptId
    property bool markAsShownOnClose: true

    onClosed: {
        if (markAsShownOnClose) {
            Zelvaro.settingsManager.appSettings.firstRunPromptIdsMarkIdAsShown(promptId)
        }
    }
}
