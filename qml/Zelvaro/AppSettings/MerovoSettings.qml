import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls
import Zelvaro.Merovo

// The Merovo cloud service: account sign-in and session, terminal options, advanced fields.
// The password and the two-factor code live only in their fields.
SettingsPage {
    id: _page
    objectName: "settingsPage_Merovo"

    property MerovoService merovoService: MerovoService

    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _merovo: _settingsManager ? _settingsManager.merovoSettings : null
    readonly property var _controller: merovoService ? merovoService.connectionController : null

    // Read straight from the service so no derived value lags behind another.
    readonly property int _state: merovoService ? merovoService.state : MerovoService.LoggedOut
    readonly property bool authenticating: _state === MerovoService.Authenticating
    readonly property bool awaitingTwoFactor: _state === MerovoService.Awaiting2FA
    readonly property bool signedOut: _state === MerovoService.LoggedOut || _state === MerovoService.Error
    readonly property bool sessionActive: !authenticating && !awaitingTwoFactor && !signedOut
    readonly property bool sessionConflict: merovoService !== null && merovoService.state === MerovoService.Error
                                            && merovoService.errorType === "session_conflict"
    readonly property bool keychainAvailable: merovoService ? merovoService.persistentStorageAvailable : false
    readonly property string conflictLastActive: {
        const when = merovoService ? merovoService.sessionConflictLastActiveAt : undefined
        return when && !isNaN(when.getTime()) ? when.toLocaleString(Qt.locale(), Locale.ShortFormat) : ""
    }

    function _signIn(force) {
        merovoService.signIn(_merovo.username.rawValue, _passwordField.text, force)
    }

    function _submitCode() {
        merovoService.submitTwoFactorCode(_codeField.text)
        _codeField.text = ""
    }

    ZVRPalette { id: _palette }

    Connections {
        target: _page.merovoService
        function onStateChanged() {
            // A conflict keeps the password so that the forced retry can resend it.
            if (_page.merovoService.state !== MerovoService.Authenticating
                    && _page.merovoService.errorType !== "session_conflict") {
                _passwordField.text = ""
            }
        }
    }

    SettingsGroupLayout {
        Layout.fillWidth: true
        heading: qsTr("Account")
        visible: _page.sectionFilter === -1 || _page.sectionFilter === 0

        ZVRLabel {
            objectName: "merovoStatus"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: _page.sessionActive
                  ? qsTr("Signed in as %1 (organization %2)").arg(_page.merovoService.userDisplayName).arg(_page.merovoService.organizationName)
                  : _page.awaitingTwoFactor ? qsTr("Waiting for the two-factor authentication code")
                  : _page.authenticating ? qsTr("Signing in…") : qsTr("Not signed in")
        }

        ZVRLabel {
            objectName: "merovoError"
            Layout.fillWidth: true
            visible: text !== ""
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            color: _palette.warningText
            text: _page.merovoService ? _page.merovoService.errorMessage : ""
        }

        ColumnLayout {
            objectName: "merovoConflict"
            Layout.fillWidth: true
            visible: _page.sessionConflict

            ZVRLabel {
                objectName: "merovoConflictUserAgent"
                Layout.fillWidth: true
                visible: _page.merovoService !== null && _page.merovoService.sessionConflictUserAgent !== ""
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                text: _page.merovoService ? qsTr("Active session: %1").arg(_page.merovoService.sessionConflictUserAgent) : ""
            }
            ZVRLabel {
                objectName: "merovoConflictLastActive"
                Layout.fillWidth: true
                visible: _page.conflictLastActive !== ""
                textFormat: Text.PlainText
                text: qsTr("Last active: %1").arg(_page.conflictLastActive)
            }
            ZVRLabel {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: qsTr("Signing in again will end that session.")
            }
            ZVRButton {
                objectName: "merovoForceSignInButton"
                text: qsTr("End Other Session And Sign In")
                enabled: !_page.authenticating && _passwordField.text !== ""
                onClicked: _page._signIn(true)
            }
        }

        LabelledFactTextField {
            objectName: "merovoUsername"
            Layout.fillWidth: true
            visible: _page.signedOut
            enabled: !_page.authenticating
            label: _page._merovo ? _page._merovo.username.label : ""
            fact: _page._merovo ? _page._merovo.username : null
            textField.objectName: "merovoUsernameField"
            textFieldPreferredWidth: ScreenTools.defaultFontPixelWidth * 24
        }

        RowLayout {
            Layout.fillWidth: true
            visible: _page.signedOut
            ZVRLabel { Layout.fillWidth: true; text: qsTr("Password") }
            ZVRTextField {
                id: _passwordField
                objectName: "merovoPassword"
                Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 24
                enabled: !_page.authenticating
                echoMode: TextInput.Password
                onAccepted: _page._signIn(false)
            }
        }

        ZVRButton {
            objectName: "merovoSignInButton"
            visible: _page.signedOut
            enabled: !_page.authenticating
            text: qsTr("Sign In")
            onClicked: _page._signIn(false)
        }

        RowLayout {
            Layout.fillWidth: true
            visible: _page.awaitingTwoFactor
            ZVRLabel { Layout.fillWidth: true; text: qsTr("Two-factor code") }
            ZVRTextField {
                id: _codeField
                objectName: "merovoTwoFactorCode"
                Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 12
                inputMethodHints: Qt.ImhDigitsOnly
                validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                onAccepted: _page._submitCode()
            }
        }

        ZVRButton {
            objectName: "merovoSubmitCodeButton"
            visible: _page.awaitingTwoFactor
            text: qsTr("Submit Code")
            onClicked: _page._submitCode()
        }

        ZVRButton {
            objectName: "merovoSignOutButton"
            visible: !_page.signedOut
            text: qsTr("Sign Out")
            onClicked: {
                _passwordField.text = ""
                _codeField.text = ""
                _page.merovoService.signOut()
            }
        }

        ZVRLabel {
            objectName: "merovoKeychainNotice"
            Layout.fillWidth: true
            visible: !_page.keychainAvailable
            wrapMode: Text.WordWrap
            color: _palette.warningText
            text: qsTr("No secure keychain is available on this system. The session is kept in memory only and cannot be restored automatically.")
        }

        FactCheckBoxSlider {
            objectName: "merovoAutoRestore"
            Layout.fillWidth: true
            enabled: _page.keychainAvailable
            text: _page._merovo ? _page._merovo.autoRestoreSession.label : ""
            fact: _page._merovo ? _page._merovo.autoRestoreSession : null
        }
    }

    SettingsFactGroup {
        objectName: "merovoTerminalGroup"
        heading: qsTr("Terminal")
        section: 0
        sectionFilter: _page.sectionFilter
        settingsGroup: _page._merovo
        keys: ["autostartVideo", "autoConnectMavlink", "showOfflineTerminals", "spectatorClaimOnConnect", "videoTransport"]
        // Offered only where GStreamer has a WHEP client (Debian's has none): elsewhere WebRTC
        // would leave the video waiting for ever.
        hiddenKeys: _page._controller && _page._controller.whepTransportAvailable ? [] : ["videoTransport"]
        extraContentVisible: true

        ZVRButton {
            objectName: "merovoControlMappingButton"
            text: qsTr("Control Mapping")
            onClicked: _page._openMappingPage()
        }
    }

    Component {
        id: _mappingPageComponent
        MerovoMappingPage { }
    }

    function _openMappingPage() {
        const host = _page.Window.window ? _page.Window.window.contentItem : _page
        const page = _mappingPageComponent.createObject(host, {
            channelMap: _page.merovoService ? _page.merovoService.channelMap : null,
            z: 1000
        })
        if (page) {
            page.anchors.fill = host
        }
    }

    SettingsGroupLayout {
        Layout.fillWidth: true
        heading: qsTr("Advanced")
        visible: _page.sectionFilter === -1 || _page.sectionFilter === 0

        LabelledFactTextField {
            objectName: "merovoCrsfRate"
            Layout.fillWidth: true
            label: _page._merovo ? _page._merovo.crsfTxRateHz.label : ""
            fact: _page._merovo ? _page._merovo.crsfTxRateHz : null
            textFieldShowUnits: true
            textFieldPreferredWidth: ScreenTools.defaultFontPixelWidth * 24
        }
        LabelledFactTextField {
            objectName: "merovoServerAddress"
            Layout.fillWidth: true
            enabled: _page.signedOut
            label: _page._merovo ? _page._merovo.serverAddress.label : ""
            fact: _page._merovo ? _page._merovo.serverAddress : null
            textFieldPreferredWidth: ScreenTools.defaultFontPixelWidth * 24
        }
    }
}
