import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// A strip for update conditions the user has to act on outside the update dialog; hidden
// when there is none.
Rectangle {
    id: _root

    signal detailsRequested()

    readonly property string bannerState: stateFor(AppUpdateManager.minVersionSatisfied, AppUpdateManager.criticalUpdate,
                                                   AppUpdateManager.state, AppUpdateManager.errorString, _dismissed)

    property bool _dismissed: false
    readonly property real _margin: ScreenTools.defaultFontPixelHeight / 2

    // The first condition that holds, in order of urgency; "" for none.
    function stateFor(minVersionSatisfied, criticalUpdate, state, errorString, dismissed) {
        if (!minVersionSatisfied) {
            return "belowMinVersion"
        }
        if (criticalUpdate && state === AppUpdateManager.DeferredBySafetyGate) {
            return "deferredCritical"
        }
        if (state === AppUpdateManager.Error && errorString !== "" && !dismissed) {
            return "applyFailed"
        }
        return ""
    }

    function headingFor(state) {
        switch (state) {
        case "belowMinVersion": return qsTr("Unsupported version")
        case "deferredCritical": return qsTr("Critical update on hold")
        case "applyFailed": return qsTr("Update failed")
        }
        return ""
    }

    function messageFor(state) {
        switch (state) {
        case "belowMinVersion":
            return qsTr("This version of Zelvaro is older than the minimum supported version %1. Update as soon as possible.").arg(AppUpdateManager.availableVersion)
        case "deferredCritical":
            return qsTr("A critical update is ready. It will not be installed while a vehicle is connected - disconnect the vehicle, then quit Zelvaro to apply it.")
        case "applyFailed":
            return AppUpdateManager.errorString
        }
        return ""
    }

    function accentFor(state) {
        switch (state) {
        case "belowMinVersion": return _palette.colorRed
        case "deferredCritical": return _palette.colorOrange
        }
        return _palette.warningText
    }

    visible: bannerState !== ""
    implicitHeight: visible ? _layout.implicitHeight + _margin * 2 : 0
    radius: ScreenTools.defaultFontPixelWidth / 2
    color: _palette.alertBackground
    border.color: _palette.alertBorder
    border.width: 1

    // A new error is news even after the last one was dismissed.
    Connections {
        target: AppUpdateManager
        function onErrorStringChanged() { _root._dismissed = false }
    }

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    Rectangle {
        objectName: "appUpdateBannerAccent"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: ScreenTools.defaultFontPixelWidth / 2
        radius: width / 2
        color: _root.accentFor(_root.bannerState)
    }

    // Its text and buttons are made the first time it shows, which most starts never do.
    ShownOnceLoader {
        id: _layout
        anchors.fill: parent
        anchors.margins: _root._margin
        anchors.leftMargin: _root._margin + ScreenTools.defaultFontPixelWidth / 2
        shown: _root.visible
        sourceComponent: RowLayout {
            spacing: ScreenTools.defaultFontPixelWidth

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                ZVRLabel {
                    objectName: "appUpdateBannerHeading"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    font.bold: true
                    color: _palette.alertText
                    text: _root.headingFor(_root.bannerState)
                }
                ZVRLabel {
                    objectName: "appUpdateBannerMessage"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: _palette.alertText
                    text: _root.messageFor(_root.bannerState)
                }
            }

            ZVRButton {
                objectName: "appUpdateBannerDetails"
                text: qsTr("Details")
                onClicked: _root.detailsRequested()
            }
            ZVRButton {
                objectName: "appUpdateBannerDismiss"
                text: qsTr("Dismiss")
                visible: _root.bannerState === "applyFailed"
                onClicked: _root._dismissed = true
            }
        }
    }
}
