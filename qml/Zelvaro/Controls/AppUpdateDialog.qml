import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Version, release notes and the actions the update manager allows. It never installs
// anything itself: the apply buttons only ask the host, and hosts keep them hidden.
ZVRPopupDialog {
    id: _root
    title: qsTr("Application Update")
    buttons: Dialog.Close

    property bool applyActionsAvailable: false

    signal installOnQuitRequested()
    signal restartNowRequested()

    readonly property var flags: flagsFor(AppUpdateManager.installActionsAvailable, AppUpdateManager.state,
                                          AppUpdateManager.downgradeConfirmationRequired, applyActionsAvailable)
    readonly property bool _downgrade: AppUpdateManager.downgradeConfirmationRequired
    readonly property bool _busyState: AppUpdateManager.state === AppUpdateManager.Checking
                                       || AppUpdateManager.state === AppUpdateManager.Downloading
    readonly property bool _downloadsLinkShown: !flags.installAllowed && isWebUrl(AppUpdateManager.downloadPageUrl)

    function flagsFor(installActionsAvailable, state, downgradePending, applyActions) {
        const installAllowed = installActionsAvailable && state !== AppUpdateManager.DeferredBySafetyGate
        return {
            installAllowed: installAllowed,
            downloadShown: installAllowed && !downgradePending && state === AppUpdateManager.UpdateAvailable,
            applyShown: installAllowed && applyActions && state === AppUpdateManager.ReadyToApply,
            downloading: state === AppUpdateManager.Downloading
        }
    }

    // Only a web page is opened for the user; any other scheme could start a program.
    function isWebUrl(url) {
        const text = String(url).trim().toLowerCase()
        return text.startsWith("http://") || text.startsWith("https://")
    }

    function openDownloadsPage() {
        if (isWebUrl(AppUpdateManager.downloadPageUrl)) {
            Qt.openUrlExternally(AppUpdateManager.downloadPageUrl)
        }
    }

    ColumnLayout {
        width: Math.min(_root.maxContentAvailableWidth, ScreenTools.defaultFontPixelWidth * 60)
        spacing: ScreenTools.defaultFontPixelHeight / 2

        RowLayout {
            Layout.fillWidth: true
            spacing: ScreenTools.defaultFontPixelWidth

            ZVRLabel {
                objectName: "appUpdateVersion"
                textFormat: Text.PlainText
                font.pointSize: ScreenTools.mediumFontPointSize
                text: qsTr("Version %1").arg(AppUpdateManager.availableVersion)
                visible: AppUpdateManager.availableVersion !== ""
            }
            Rectangle {
                objectName: "appUpdateCriticalBadge"
                visible: AppUpdateManager.criticalUpdate
                implicitWidth: _badgeLabel.implicitWidth + ScreenTools.defaultFontPixelWidth
                implicitHeight: _badgeLabel.implicitHeight
                radius: ScreenTools.defaultFontPixelWidth / 2
                color: _palette.alertBackground
                border.color: _palette.alertBorder

                ZVRLabel {
                    id: _badgeLabel
                    anchors.centerIn: parent
                    text: qsTr("CRITICAL")
                    font.bold: true
                    font.pointSize: ScreenTools.smallFontPointSize
                    color: _palette.alertText
                }
            }
            Item { Layout.fillWidth: true; height: 1 }
            ZVRLabel {
                objectName: "appUpdateChannel"
                textFormat: Text.PlainText
                font.pointSize: ScreenTools.smallFontPointSize
                text: qsTr("Channel: %1").arg(AppUpdateManager.channel)
                visible: AppUpdateManager.channel !== ""
            }
        }

        AppUpdateStatusLabel {
            objectName: "appUpdateStatus"
            Layout.fillWidth: true
        }

        ZVRLabel {
            objectName: "appUpdateDowngradeWarning"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            color: _palette.warningText
            text: qsTr("This update is older than the version you are running. Confirm that you want to downgrade.")
            visible: _root._downgrade
        }

        ZVRLabel {
            objectName: "appUpdateNotifyOnly"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("The update information could not be verified, so Zelvaro will not install it for you. Download it manually instead.")
            visible: AppUpdateManager.notifyOnly
        }

        ZVRLabel {
            Layout.fillWidth: true
            text: qsTr("Release notes")
            font.bold: true
            visible: AppUpdateManager.releaseNotes !== ""
        }
        ZVRFlickable {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(_notes.implicitHeight, ScreenTools.defaultFontPixelHeight * 12)
            contentHeight: _notes.implicitHeight
            clip: true
            visible: AppUpdateManager.releaseNotes !== ""

            ZVRLabel {
                id: _notes
                objectName: "appUpdateReleaseNotes"
                width: parent.width
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                text: AppUpdateManager.releaseNotes
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: ScreenTools.defaultFontPixelWidth
            visible: _root.flags.downloading

            ZVRProgressBar {
                objectName: "appUpdateProgress"
                Layout.fillWidth: true
                from: 0
                to: 100
                value: AppUpdateManager.downloadProgress
            }
            ZVRLabel {
                text: qsTr("%1%").arg(AppUpdateManager.downloadProgress)
            }
        }

        ZVRLabel {
            objectName: "appUpdateDownloadsLink"
            Layout.fillWidth: true
            text: qsTr("Go to the downloads page")
            font.underline: true
            color: _palette.buttonHighlight
            visible: _root._downloadsLinkShown

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: _root.openDownloadsPage()
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: ScreenTools.defaultFontPixelWidth

            ZVRButton {
                objectName: "appUpdateCheckButton"
                text: qsTr("Check for Updates")
                visible: !_root._busyState
                onClicked: AppUpdateManager.checkForUpdates()
            }
            ZVRButton {
                objectName: "appUpdateDownloadButton"
                text: qsTr("Download")
                primary: true
                visible: _root.flags.downloadShown
                onClicked: AppUpdateManager.downloadUpdate()
            }
            ZVRButton {
                objectName: "appUpdateConfirmDowngradeButton"
                text: qsTr("Confirm Downgrade")
                // Install actions stay off while a downgrade waits for its confirmation, so
                // the manager says when the confirmation itself may be offered.
                visible: AppUpdateManager.downgradeConfirmable
                onClicked: AppUpdateManager.confirmDowngrade()
            }
            ZVRButton {
                objectName: "appUpdateCancelDowngradeButton"
                text: qsTr("Cancel Downgrade")
                visible: _root._downgrade
                onClicked: AppUpdateManager.cancelDowngrade()
            }
            ZVRButton {
                objectName: "appUpdateInstallOnQuitButton"
                text: qsTr("Install on Quit")
                primary: true
                visible: _root.flags.applyShown
                onClicked: _root.installOnQuitRequested()
            }
            ZVRButton {
                objectName: "appUpdateRestartNowButton"
                text: qsTr("Restart Now")
                visible: _root.flags.applyShown
                onClicked: _root.restartNowRequested()
            }
        }
    }

    ZVRPalette { id: _palette; colorGroupEnabled: true }
}
