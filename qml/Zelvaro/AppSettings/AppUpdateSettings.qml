import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// Update preferences and the state of the last check. Every value comes from the update
// manager; the page only shows it and calls the manager's slots.
SettingsPage {
    id: _page
    objectName: "settingsPage_AppUpdate"

    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _update: _settingsManager ? _settingsManager.updateSettings : null
    readonly property bool _busy: AppUpdateManager.state === AppUpdateManager.Checking
                                  || AppUpdateManager.state === AppUpdateManager.Downloading

    function _factVisible(fact) {
        return fact !== null && fact !== undefined && (fact.userVisible === undefined || fact.userVisible)
    }

    SettingsGroupLayout {
        objectName: "settingsGroup_AppUpdatePreferences"
        Layout.fillWidth: true
        heading: qsTr("Updates")
        visible: _page.sectionFilter === -1 || _page.sectionFilter === 0

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            visible: _page._factVisible(_page._update ? _page._update.updateCheckEnabled : null)

            FactCheckBoxSlider {
                objectName: "settingsCheckBox_updateCheckEnabled"
                Layout.fillWidth: true
                fact: _page._update.updateCheckEnabled
                text: fact.label
            }
            ZVRLabel {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                font.pointSize: ScreenTools.smallFontPointSize
                text: _page._update.updateCheckEnabled.shortDescription
                visible: text !== ""
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            visible: _page._factVisible(_page._update ? _page._update.updateChannel : null)

            LabelledFactComboBox {
                objectName: "settingsComboBox_updateChannel"
                Layout.fillWidth: true
                label: fact.label
                fact: _page._update.updateChannel
                indexModel: false
            }
            ZVRLabel {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                font.pointSize: ScreenTools.smallFontPointSize
                text: _page._update.updateChannel.shortDescription
                visible: text !== ""
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            visible: _page._factVisible(_page._update ? _page._update.allowSilentCritical : null)

            FactCheckBoxSlider {
                objectName: "settingsCheckBox_allowSilentCritical"
                Layout.fillWidth: true
                fact: _page._update.allowSilentCritical
                text: fact.label
            }
            ZVRLabel {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                font.pointSize: ScreenTools.smallFontPointSize
                text: _page._update.allowSilentCritical.shortDescription
                visible: text !== ""
            }
        }
    }

    SettingsGroupLayout {
        objectName: "settingsGroup_AppUpdateStatus"
        Layout.fillWidth: true
        heading: qsTr("Update Status")
        visible: _page.sectionFilter === -1 || _page.sectionFilter === 1

        LabelledLabel {
            objectName: "appUpdateActiveChannel"
            Layout.fillWidth: true
            label: qsTr("Active channel")
            labelText: AppUpdateManager.channel
            visible: AppUpdateManager.channel !== ""
        }
        LabelledLabel {
            objectName: "appUpdateAvailableVersion"
            Layout.fillWidth: true
            label: qsTr("Available version")
            labelText: AppUpdateManager.availableVersion
            visible: AppUpdateManager.availableVersion !== ""
        }
        AppUpdateStatusLabel {
            objectName: "appUpdatePageStatus"
            Layout.fillWidth: true
        }
        ZVRLabel {
            objectName: "appUpdatePageNotifyOnly"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            font.pointSize: ScreenTools.smallFontPointSize
            text: qsTr("Zelvaro cannot verify update information for this installation, so it will not install updates for you.")
            visible: AppUpdateManager.notifyOnly
        }
        RowLayout {
            spacing: ScreenTools.defaultFontPixelWidth

            ZVRButton {
                objectName: "appUpdatePageCheckButton"
                text: qsTr("Check for Updates")
                enabled: !_page._busy
                onClicked: AppUpdateManager.checkForUpdates()
            }
            ZVRButton {
                objectName: "appUpdatePageDetailsButton"
                text: qsTr("Details")
                onClicked: _dialogFactory.open()
            }
        }
    }

    ZVRPopupDialogFactory {
        id: _dialogFactory
        dialogComponent: _dialogComponent
    }
    Component { id: _dialogComponent; AppUpdateDialog { } }
}
