import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The signing keys of the key store, and signing on or off for the active vehicle.
SettingsGroupLayout {
    id: _root
    Layout.fillWidth: true
    heading: qsTr("MAVLink 2 Signing")
    headingDescription: qsTr("Signing keys should only be sent to the vehicle over secure links (e.g. USB).")

    readonly property var _signingKeys: Zelvaro.mavlinkSigningKeys
    readonly property var _keysModel: _signingKeys ? _signingKeys.keys : null
    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    // The vehicle side may be missing (no vehicle, or a vehicle without signing).
    readonly property var _signingController: _activeVehicle && _activeVehicle.signingController ? _activeVehicle.signingController : null
    readonly property string _activeKeyName: _signingController ? _signingController.signingStatus.keyName : ""
    readonly property bool _signingPending: _signingController ? _signingController.signingStatus.pending : false
    // Whichever button the row shows, it names the exchange under way.
    readonly property string _pendingText: _signingController && _signingController.signingStatus.enabling ? qsTr("Configuring…")
                                                                                                          : qsTr("Disabling…")

    ZVRPalette { id: _palette }
    ZVRPalette { id: _dimmedPalette; colorGroupEnabled: false }

    function _linkName() {
        var linkManager = _activeVehicle ? _activeVehicle.vehicleLinkManager : null
        return linkManager ? linkManager.primaryLinkName : qsTr("active link")
    }

    function _enableKey(name) {
        if (!_activeVehicle) {
            return
        }
        // Said before anything is asked: the vehicle would refuse the key on this link anyway.
        if (!_signingController || !_signingController.canSendKey()) {
            Zelvaro.showMessageDialog(_root, qsTr("Signing Not Possible on This Link"),
                                      qsTr("Signing cannot be set up over '%1': the key would cross a link others can reach. Connect the vehicle over USB, or over a link to this computer, and enable signing there.").arg(_linkName()),
                                      Dialog.Ok)
            return
        }
        Zelvaro.showMessageDialog(_root, qsTr("Send Signing Key"),
                                  qsTr("This will transmit key '%1' to the vehicle over '%2'. Only proceed if this link is secure (USB or trusted local network).").arg(name).arg(_linkName()),
                                  Dialog.Ok | Dialog.Cancel,
                                  function() {
                                      if (_root._signingController) {
                                          _root._signingController.enable(name)
                                      }
                                  })
    }

    function _disableSigning() {
        if (!_activeVehicle) {
            return
        }
        if (_activeVehicle.armed) {
            Zelvaro.showMessageDialog(_root, qsTr("Disable Signing While Armed?"),
                                      qsTr("Vehicle is armed. ArduPilot will refuse to disable signing while armed and PX4 will not accept the disable packet without a valid signature. The disable attempt will likely time out and leave the link in an inconsistent state.")
                                      + "\n\n" + qsTr("Disarm the vehicle first."),
                                      Dialog.Cancel)
            return
        }
        if (_signingController) {
            _signingController.disable()
        }
    }

    function _exportKey(name) {
        var hex = _signingKeys.keyHexByName(name)
        if (hex === "") {
            return
        }
        Zelvaro.copyToClipboard(hex)
        // The wiper belongs to the key store, so the wipe still happens after this page closes.
        _signingKeys.clipboardWiper.wipeLater(hex)
        Zelvaro.showMessageDialog(_root, qsTr("Export Key: %1").arg(name),
                                  qsTr("Key copied to clipboard. Store it securely — it will be cleared from the clipboard in 30 seconds."),
                                  Dialog.Ok)
    }

    function _deleteKey(name) {
        Zelvaro.showMessageDialog(_root, qsTr("Delete Signing Key"),
                                  qsTr("Are you sure you want to delete '%1'?").arg(name) + "\n\n"
                                  + qsTr("If a vehicle still has this key configured, you will no longer be able to communicate with it over a signed connection. Raw or generated keys cannot be recovered — Export the hex first if you may need it later."),
                                  Dialog.Ok | Dialog.Cancel,
                                  function() { _root._signingKeys.removeKey(name) })
    }

    LabelledLabel {
        Layout.fillWidth: true
        label: qsTr("Active Key")
        labelText: _root._activeKeyName !== "" ? _root._activeKeyName : qsTr("None")
        visible: !!_root._activeVehicle
    }

    Repeater {
        model: _root._keysModel

        RowLayout {
            id: _keyRow
            Layout.fillWidth: true
            spacing: ScreenTools.defaultFontPixelWidth

            required property var object

            readonly property string _keyName: object ? object.name : ""
            readonly property bool _keyIsActive: {
                // Read first so the binding re-runs whenever key usage changes.
                _root._signingKeys.keyUsageRevision
                return _root._signingKeys.isKeyInUse(_keyName)
            }
            readonly property bool _keyIsActiveVehicle: !!_root._activeVehicle && _root._activeKeyName === _keyName
            readonly property bool _anyKeyActive: !!_root._activeVehicle && _root._activeKeyName !== ""
            readonly property bool _otherKeyActive: _anyKeyActive && !_keyIsActiveVehicle
            readonly property bool _signingPending: !!_root._activeVehicle && _root._signingPending

            ZVRLabel {
                Layout.fillWidth: true
                text: _keyRow._keyName
                elide: Text.ElideRight
            }

            ZVRLabel {
                text: qsTr("(another key active)")
                font.pointSize: ScreenTools.smallFontPointSize
                color: _dimmedPalette.text
                visible: _keyRow._otherKeyActive
            }

            ZVRButton {
                objectName: "signingKeyEnableButton"
                text: _keyRow._signingPending ? _root._pendingText : qsTr("Enable")
                visible: !_keyRow._anyKeyActive
                enabled: !!_root._activeVehicle && !_keyRow._signingPending
                onClicked: _root._enableKey(_keyRow._keyName)
            }

            ZVRButton {
                objectName: "signingKeyDisableButton"
                text: _keyRow._signingPending ? _root._pendingText : qsTr("Disable")
                visible: _keyRow._keyIsActiveVehicle
                enabled: !!_root._activeVehicle && !_keyRow._signingPending
                onClicked: _root._disableSigning()
            }

            ZVRButton {
                objectName: "signingKeyExportButton"
                text: qsTr("Export")
                visible: !_keyRow._keyIsActive
                onClicked: _root._exportKey(_keyRow._keyName)
            }

            ZVRButton {
                objectName: "signingKeyDeleteButton"
                text: qsTr("Delete")
                visible: !_keyRow._keyIsActive
                onClicked: _root._deleteKey(_keyRow._keyName)
            }
        }
    }

    ZVRLabel {
        text: qsTr("No keys configured")
        visible: !_root._keysModel || _root._keysModel.count === 0
    }

    // Without a key store the user chose to keep keys for this session only; the choice can change here.
    readonly property var _credentials: Zelvaro.credentialStore ?? null
    readonly property bool _keysForSessionOnly: !!_credentials && _credentials.fileConsent === 2

    ZVRLabel {
        objectName: "signingKeySessionOnlyLabel"
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        visible: _root._keysForSessionOnly
        text: qsTr("Keys are kept for this session only and are forgotten when the program closes.")
    }

    ZVRButton {
        objectName: "signingKeySaveInFileButton"
        visible: _root._keysForSessionOnly
        text: qsTr("Save Keys in File")
        onClicked: _root._credentials.setFileConsent(1)
    }

    ZVRButton {
        objectName: "signingKeyAddButton"
        text: qsTr("Add Key")
        enabled: !!_root._signingKeys
        onClicked: _addKeyDialogFactory.open()
    }

    ZVRPopupDialogFactory {
        id: _addKeyDialogFactory
        dialogComponent: _addKeyDialogComponent
    }

    Component {
        id: _addKeyDialogComponent

        ZVRPopupDialog {
            id: _addKeyDialog
            objectName: "addSigningKeyDialog"
            title: qsTr("Add Signing Key")
            buttons: Dialog.Ok | Dialog.Cancel
            acceptButtonEnabled: _nameField.text !== ""
                                 && (useRawKey ? _rawKeyField.text.length === _rawKeyLength
                                               : _passphraseField.text.length >= _minPassphraseLength)

            property bool useRawKey: false
            readonly property int _minPassphraseLength: 8
            readonly property int _rawKeyLength: 64

            onAccepted: {
                var added = useRawKey ? _root._signingKeys.addRawKey(_nameField.text, _rawKeyField.text)
                                      : _root._signingKeys.addKey(_nameField.text, _passphraseField.text)
                if (!added) {
                    preventClose = true
                    _errorLabel.text = qsTr("Could not add key. Name may already exist or input is invalid.")
                }
            }

            ColumnLayout {
                spacing: ScreenTools.defaultDialogControlSpacing

                ZVRLabel { text: qsTr("Key Name") }

                ZVRTextField {
                    id: _nameField
                    objectName: "signingKeyNameField"
                    Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 50
                    placeholderText: qsTr("Enter a friendly name")
                }

                RowLayout {
                    spacing: ScreenTools.defaultFontPixelWidth * 2

                    ZVRRadioButton {
                        objectName: "signingKeyPassphraseRadio"
                        text: qsTr("Passphrase")
                        checked: true
                        onClicked: _addKeyDialog.useRawKey = false
                    }

                    ZVRRadioButton {
                        objectName: "signingKeyRawRadio"
                        text: qsTr("Raw Key (hex)")
                        onClicked: _addKeyDialog.useRawKey = true
                    }
                }

                ZVRTextField {
                    id: _passphraseField
                    objectName: "signingKeyPassphraseField"
                    Layout.fillWidth: true
                    visible: !_addKeyDialog.useRawKey
                    echoMode: TextInput.Password
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
                    placeholderText: qsTr("Enter passphrase (min %1 chars)").arg(_addKeyDialog._minPassphraseLength)
                }

                ZVRLabel {
                    objectName: "signingKeyPassphraseShortLabel"
                    visible: !_addKeyDialog.useRawKey && _passphraseField.text.length > 0
                             && _passphraseField.text.length < _addKeyDialog._minPassphraseLength
                    text: qsTr("Passphrase too short (%1/%2)").arg(_passphraseField.text.length).arg(_addKeyDialog._minPassphraseLength)
                    font.pointSize: ScreenTools.smallFontPointSize
                    color: _palette.warningText
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: ScreenTools.defaultFontPixelWidth
                    visible: _addKeyDialog.useRawKey

                    ZVRTextField {
                        id: _rawKeyField
                        objectName: "signingKeyRawField"
                        Layout.fillWidth: true
                        maximumLength: _addKeyDialog._rawKeyLength
                        validator: RegularExpressionValidator { regularExpression: /[0-9a-fA-F]*/ }
                        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
                        placeholderText: qsTr("64 hex characters")
                    }

                    ZVRButton {
                        objectName: "signingKeyGenerateButton"
                        text: qsTr("Generate")
                        onClicked: _rawKeyField.text = _root._signingKeys.generateRandomHexKey()
                    }
                }

                ZVRLabel {
                    objectName: "signingKeyRawCountLabel"
                    visible: _addKeyDialog.useRawKey && _rawKeyField.text.length > 0
                             && _rawKeyField.text.length < _addKeyDialog._rawKeyLength
                    text: qsTr("%1/64 hex characters").arg(_rawKeyField.text.length)
                    font.pointSize: ScreenTools.smallFontPointSize
                    color: _palette.warningText
                }

                ZVRLabel {
                    id: _errorLabel
                    objectName: "signingKeyErrorLabel"
                    Layout.fillWidth: true
                    visible: text !== ""
                    wrapMode: Text.WordWrap
                    color: _palette.warningText
                }
            }
        }
    }
}
