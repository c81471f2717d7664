import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The NTRIP page's caster: address, port, account, TLS and self-signed certificates. Locked
// while the connection is on; the password stays masked until "Show" is pressed.
SettingsGroupLayout {
    id: _root
    Layout.fillWidth: true
    heading: qsTr("Server Settings")
    visible: (sectionFilter === -1 || sectionFilter === section) && hasVisibleContent

    readonly property int section: 1
    property int sectionFilter: -1

    readonly property var _ntrip: Zelvaro.settingsManager ? Zelvaro.settingsManager.ntripSettings : null
    readonly property bool _locked: _ntrip !== null && _ntrip.ntripServerConnectEnabled.rawValue
    readonly property bool hasVisibleContent: _ntrip !== null
                                             && (_ntrip.ntripServerHostAddress.userVisible || _ntrip.ntripServerPort.userVisible
                                                 || _ntrip.ntripUsername.userVisible || _ntrip.ntripPassword.userVisible)
    property bool _showPassword: false

    Repeater {
        model: _root._ntrip ? [
            { key: "ntripServerHostAddress", name: "ntripHostField" },
            { key: "ntripServerPort", name: "ntripPortField" },
            { key: "ntripUsername", name: "ntripUsernameField" }
        ] : []

        LabelledFactTextField {
            Layout.fillWidth: true
            objectName: "settingsFact_" + modelData.key
            label: fact ? fact.shortDescription : ""
            fact: _root._ntrip[modelData.key]
            visible: fact !== null && fact.userVisible
            enabled: !_root._locked
            textFieldPreferredWidth: ScreenTools.defaultFontPixelWidth * 24
            Component.onCompleted: textField.objectName = modelData.name
        }
    }

    RowLayout {
        Layout.fillWidth: true
        objectName: "settingsFact_ntripPassword"
        spacing: ScreenTools.defaultFontPixelWidth * 2
        visible: _root._ntrip !== null && _root._ntrip.ntripPassword.userVisible
        enabled: !_root._locked

        ZVRLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: _root._ntrip ? _root._ntrip.ntripPassword.shortDescription : ""
        }
        FactTextField {
            objectName: "ntripPasswordField"
            Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 24
            fact: _root._ntrip ? _root._ntrip.ntripPassword : null
            echoMode: _root._showPassword ? TextInput.Normal : TextInput.Password
        }
        ZVRButton {
            objectName: "ntripPasswordShowButton"
            text: _root._showPassword ? qsTr("Hide") : qsTr("Show")
            onClicked: _root._showPassword = !_root._showPassword
        }
    }

    // Without a key store the user chose to keep passwords for this session only; the choice can change here.
    readonly property var _credentials: Zelvaro.credentialStore ?? null
    readonly property bool _passwordForSessionOnly: !!_credentials && _credentials.fileConsent === 2
                                                    && _ntrip !== null && _ntrip.ntripPassword.userVisible

    ZVRLabel {
        objectName: "ntripPasswordSessionOnlyLabel"
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        visible: _root._passwordForSessionOnly
        text: qsTr("The password is kept for this session only and is forgotten when the program closes.")
    }

    ZVRButton {
        objectName: "ntripPasswordSaveInFileButton"
        visible: _root._passwordForSessionOnly
        text: qsTr("Save Password in File")
        onClicked: _root._credentials.setFileConsent(1)
    }

    FactCheckBoxSlider {
        Layout.fillWidth: true
        objectName: "ntripUseTlsSwitch"
        text: _root._ntrip ? _root._ntrip.ntripUseTls.shortDescription : ""
        fact: _root._ntrip ? _root._ntrip.ntripUseTls : null
        visible: fact !== null && fact.userVisible
        enabled: !_root._locked
    }
    FactCheckBoxSlider {
        Layout.fillWidth: true
        objectName: "ntripAcceptSelfSignedSwitch"
        text: _root._ntrip ? _root._ntrip.ntripAllowSelfSignedCerts.shortDescription : ""
        fact: _root._ntrip ? _root._ntrip.ntripAllowSelfSignedCerts : null
        visible: fact !== null && fact.userVisible
        enabled: !_root._locked && _root._ntrip.ntripUseTls.rawValue
    }
}
