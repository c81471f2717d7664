import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// Checks for new versions of the application.
SettingsPage {
    id: _page

    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _update: _settingsManager ? _settingsManager.updateSettings : null

    SettingsFactGroup {
        section: 0
        sectionFilter: _page.sectionFilter
        settingsGroup: _update
        keys: ["updateCheckEnabled", "updateChannel", "allowSilentCritical"]
    }

    LabelledButton {
        objectName: "appUpdateSettingsOpenDialog"
        visible: _page.sectionFilter === -1 || _page.sectionFilter === 0
        Layout.fillWidth: true
        label: qsTr("Version, release notes and update actions")
        buttonText: qsTr("Application Update")
        onClicked: _dialogComponent.createObject(_page).open()
    }

    Component { id: _dialogComponent; AppUpdateDialog { } }
}
