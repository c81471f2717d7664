import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The active PX4 vehicle's streamed ULog: start and stop it, describe uploads, and
// select, delete, upload or cancel the recorded files.
SettingsPage {
    id: _page
    objectName: "settingsPage_PX4LogTransfer"

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property var _manager: _activeVehicle ? _activeVehicle.mavlinkLogManager : null
    readonly property bool _isPX4: _activeVehicle ? _activeVehicle.px4Firmware : true
    readonly property var _appSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.appSettings : null
    readonly property bool _persistenceOff: _appSettings ? _appSettings.disableAllPersistence.rawValue : false
    readonly property var _options: Zelvaro.corePlugin ? Zelvaro.corePlugin.options : null
    readonly property bool _showOptions: _options ? _options.showPX4LogTransferOptions : false
    readonly property bool _busy: _manager ? (_manager.uploading || _manager.logRunning) : true
    // The fields give way to their labels down to this width, so a group never runs past its frame.
    readonly property real _fieldWidth: ScreenTools.defaultFontPixelWidth * 36
    readonly property real _fieldMinimumWidth: ScreenTools.defaultFontPixelWidth * 18

    property int _selectedCount: 0
    property bool _uploadedSelected: false

    readonly property var _windSpeeds: [-1, 0, 5, 8, 10]
    readonly property var _ratings: ["notset", "crash_pilot", "crash_sw_hw", "unsatisfactory", "good", "great"]

    function _countSelected() {
        let count = 0
        let uploaded = false
        if (_manager) {
            for (let i = 0; i < _manager.logFiles.count; i++) {
                const log = _manager.logFiles.get(i)
                if (log.selected) {
                    count++
                    uploaded = uploaded || log.uploaded
                }
            }
        }
        _selectedCount = count
        _uploadedSelected = uploaded
    }

    function _selectAll(select) {
        for (let i = 0; i < _manager.logFiles.count; i++) {
            _manager.logFiles.get(i).selected = select
        }
    }

    function _emailMissing() {
        Zelvaro.showMessageDialog(_page, qsTr("MAVLink Logging"),
                                  qsTr("Please enter an email address before uploading MAVLink log files."), Dialog.Close)
    }

    // The text fields and switches of the upload group, written back together.
    function _saveItems() {
        if (!_manager) {
            return
        }
        _manager.videoURL = _videoUrlField.text
        _manager.feedback = _feedbackField.text
        _manager.emailAddress = _emailField.text
        _manager.description = _descriptionField.text
        _manager.uploadURL = _urlField.text
        if (_autoUploadSwitch.checked && _manager.emailAddress === "") {
            _autoUploadSwitch.checked = false
            _manager.enableAutoUpload = false
        } else {
            _manager.enableAutoUpload = _autoUploadSwitch.checked
        }
    }

    onVisibleChanged: _countSelected()
    on_ManagerChanged: _countSelected()

    Connections {
        target: _page._manager
        function onSelectedCountChanged() { _page._countSelected() }
        function onLogFilesChanged() { _page._countSelected() }
    }

    SettingsGroupLayout {
        Layout.fillWidth: true
        heading: qsTr("MAVLink 2.0 Logging (PX4 Pro Only)")
        readonly property int section: 0
        visible: _page._showOptions && _page._isPX4 && (_page.sectionFilter === -1 || _page.sectionFilter === section)

        // Flows onto a second line where the group is narrower than the label and both buttons.
        Flow {
            Layout.fillWidth: true
            spacing: ScreenTools.defaultFontPixelWidth
            ZVRLabel {
                height: _startButton.height
                verticalAlignment: Text.AlignVCenter
                text: qsTr("Manual Start/Stop:")
            }
            ZVRButton {
                id: _startButton
                objectName: "px4LogStart"
                text: qsTr("Start Logging")
                enabled: !!_page._manager && !_page._manager.logRunning && _page._manager.canStartLog && !_page._persistenceOff
                onClicked: _page._manager.startLogging()
            }
            ZVRButton {
                objectName: "px4LogStop"
                text: qsTr("Stop Logging")
                enabled: !!_page._manager && _page._manager.logRunning && !_page._persistenceOff
                onClicked: _page._manager.stopLogging()
            }
        }
        ZVRCheckBoxSlider {
            objectName: "px4LogAutoStart"
            Layout.fillWidth: true
            text: qsTr("Enable automatic logging")
            checked: _page._manager ? _page._manager.enableAutoStart : false
            enabled: !!_page._manager && !_page._persistenceOff
            onClicked: _page._manager.enableAutoStart = checked
        }
    }

    SettingsGroupLayout {
        Layout.fillWidth: true
        heading: qsTr("MAVLink 2.0 Log Uploads (PX4 Pro Only)")
        readonly property int section: 1
        visible: _page._showOptions && _page._isPX4 && (_page.sectionFilter === -1 || _page.sectionFilter === section)
        enabled: !_page._persistenceOff

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: ScreenTools.defaultFontPixelWidth
            rowSpacing: ScreenTools.defaultFontPixelHeight / 2

            ZVRLabel { Layout.fillWidth: true; wrapMode: Text.WordWrap; text: qsTr("Email address for Log Upload:") }
            ZVRTextField {
                id: _emailField
                objectName: "px4LogEmail"
                Layout.fillWidth: true
                Layout.preferredWidth: _page._fieldWidth
                Layout.minimumWidth: _page._fieldMinimumWidth
                text: _page._manager ? _page._manager.emailAddress : ""
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhEmailCharactersOnly
                onEditingFinished: _page._saveItems()
            }
            ZVRLabel { Layout.fillWidth: true; wrapMode: Text.WordWrap; text: qsTr("Default Description:") }
            ZVRTextField {
                id: _descriptionField
                objectName: "px4LogDescription"
                Layout.fillWidth: true
                Layout.preferredWidth: _page._fieldWidth
                Layout.minimumWidth: _page._fieldMinimumWidth
                text: _page._manager ? _page._manager.description : ""
                onEditingFinished: _page._saveItems()
            }
            ZVRLabel { Layout.fillWidth: true; wrapMode: Text.WordWrap; text: qsTr("Default Upload URL:") }
            ZVRTextField {
                id: _urlField
                objectName: "px4LogUploadUrl"
                Layout.fillWidth: true
                Layout.preferredWidth: _page._fieldWidth
                Layout.minimumWidth: _page._fieldMinimumWidth
                text: _page._manager ? _page._manager.uploadURL : ""
                inputMethodHints: Qt.ImhUrlCharactersOnly
                onEditingFinished: _page._saveItems()
            }
            ZVRLabel { Layout.fillWidth: true; wrapMode: Text.WordWrap; text: qsTr("Video URL:") }
            ZVRTextField {
                id: _videoUrlField
                objectName: "px4LogVideoUrl"
                Layout.fillWidth: true
                Layout.preferredWidth: _page._fieldWidth
                Layout.minimumWidth: _page._fieldMinimumWidth
                text: _page._manager ? _page._manager.videoURL : ""
                inputMethodHints: Qt.ImhUrlCharactersOnly
            }
            ZVRLabel { Layout.fillWidth: true; wrapMode: Text.WordWrap; text: qsTr("Wind Speed") }
            ZVRComboBox {
                id: _windCombo
                objectName: "px4LogWindSpeed"
                Layout.fillWidth: true
                Layout.preferredWidth: _page._fieldWidth
                Layout.minimumWidth: _page._fieldMinimumWidth
                model: [qsTr("Please Select"), qsTr("Calm"), qsTr("Breeze"), qsTr("Gale"), qsTr("Storm")]
                currentIndex: Math.max(0, _page._windSpeeds.indexOf(_page._manager ? _page._manager.windSpeed : -1))
                onActivated: (index) => {
                    _page._saveItems()
                    if (_page._manager) {
                        _page._manager.windSpeed = _page._windSpeeds[index]
                    }
                }
            }
            ZVRLabel { Layout.fillWidth: true; wrapMode: Text.WordWrap; text: qsTr("Flight Rating") }
            ZVRComboBox {
                objectName: "px4LogRating"
                Layout.fillWidth: true
                Layout.preferredWidth: _page._fieldWidth
                Layout.minimumWidth: _page._fieldMinimumWidth
                model: [qsTr("Please Select"), qsTr("Crashed (Pilot Error)"), qsTr("Crashed (Software or Hardware issue)"),
                        qsTr("Unsatisfactory"), qsTr("Good"), qsTr("Great")]
                currentIndex: Math.max(0, _page._ratings.indexOf(_page._manager ? _page._manager.rating : "notset"))
                onActivated: (index) => {
                    _page._saveItems()
                    if (_page._manager) {
                        _page._manager.rating = _page._ratings[index]
                    }
                }
            }
        }
        ZVRLabel { text: qsTr("Additional Feedback:") }
        TextArea {
            id: _feedbackField
            objectName: "px4LogFeedback"
            Layout.fillWidth: true
            Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 4
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            text: _page._manager ? _page._manager.feedback : ""
        }
        ZVRCheckBoxSlider {
            objectName: "px4LogPublic"
            Layout.fillWidth: true
            text: qsTr("Make this log publicly available")
            checked: _page._manager ? _page._manager.publicLog : false
            onClicked: if (_page._manager) _page._manager.publicLog = checked
        }
        ZVRCheckBoxSlider {
            id: _autoUploadSwitch
            objectName: "px4LogAutoUpload"
            Layout.fillWidth: true
            text: qsTr("Enable automatic log uploads")
            checked: _page._manager ? _page._manager.enableAutoUpload : false
            onClicked: {
                const turnedOn = checked
                _page._saveItems()
                if (turnedOn && _page._manager && _page._manager.emailAddress === "") {
                    _page._emailMissing()
                }
            }
        }
        ZVRCheckBoxSlider {
            objectName: "px4LogDeleteAfterUpload"
            Layout.fillWidth: true
            text: qsTr("Delete log file after uploading")
            checked: _page._manager ? _page._manager.deleteAfterUpload : false
            enabled: _autoUploadSwitch.checked
            onClicked: if (_page._manager) _page._manager.deleteAfterUpload = checked
        }
    }

    SettingsGroupLayout {
        Layout.fillWidth: true
        heading: qsTr("Saved Log Files")
        readonly property int section: 2
        visible: _page._showOptions && (_page.sectionFilter === -1 || _page.sectionFilter === section)

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 14
            color: "transparent"
            border.color: Zelvaro.globalPalette.groupBorder
            border.width: 1

            ZVRListView {
                id: _logList
                objectName: "px4LogFiles"
                anchors.fill: parent
                anchors.margins: ScreenTools.defaultFontPixelWidth / 2
                clip: true
                spacing: ScreenTools.defaultFontPixelHeight / 4
                model: _page._manager ? _page._manager.logFiles : []

                delegate: RowLayout {
                    id: _row
                    width: _logList.width
                    spacing: ScreenTools.defaultFontPixelWidth
                    required property var object
                    readonly property var _log: object

                    ZVRCheckBox {
                        objectName: "px4LogSelect_" + _row._log.name
                        checked: _row._log.selected
                        enabled: !_row._log.writing && !_row._log.uploading
                        onClicked: _row._log.selected = checked
                    }
                    ZVRLabel {
                        Layout.fillWidth: true
                        text: _row._log.name
                        textFormat: Text.PlainText
                        color: _row._log.writing ? Zelvaro.globalPalette.warningText : Zelvaro.globalPalette.text
                    }
                    ZVRLabel {
                        text: Number(_row._log.size).toLocaleString(Qt.locale(), "f", 0)
                        visible: !_row._log.uploading && !_row._log.uploaded
                        color: _row._log.writing ? Zelvaro.globalPalette.warningText : Zelvaro.globalPalette.text
                    }
                    ZVRLabel {
                        text: qsTr("Uploaded")
                        visible: _row._log.uploaded
                    }
                    ZVRProgressBar {
                        from: 0
                        to: 100
                        value: _row._log.progress * 100
                        visible: _row._log.uploading && !_row._log.uploaded
                    }
                }
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: ScreenTools.defaultFontPixelWidth
            ZVRButton {
                objectName: "px4LogCheckAll"
                text: qsTr("Check All")
                enabled: !_page._busy
                onClicked: _page._selectAll(true)
            }
            ZVRButton {
                objectName: "px4LogCheckNone"
                text: qsTr("Check None")
                enabled: !_page._busy
                onClicked: _page._selectAll(false)
            }
            ZVRButton {
                objectName: "px4LogDelete"
                text: qsTr("Delete Selected")
                enabled: _page._selectedCount > 0 && !_page._busy
                onClicked: Zelvaro.showMessageDialog(_page, qsTr("Delete Selected Log Files"),
                                                     qsTr("Confirm deleting selected log files?"), Dialog.Yes | Dialog.No,
                                                     function() { if (_page._manager) _page._manager.deleteLog() })
            }
            ZVRButton {
                objectName: "px4LogUpload"
                text: qsTr("Upload Selected")
                visible: !_page._manager || !_page._manager.uploading
                enabled: _page._selectedCount > 0 && !_page._uploadedSelected && !_page._busy
                onClicked: {
                    if (_page._manager.emailAddress === "") {
                        _page._emailMissing()
                    } else {
                        Zelvaro.showMessageDialog(_page, qsTr("Upload Selected Log Files"),
                                                  qsTr("Confirm uploading selected log files?"), Dialog.Yes | Dialog.No,
                                                  function() { if (_page._manager) _page._manager.uploadLog() })
                    }
                }
            }
            ZVRButton {
                objectName: "px4LogCancel"
                text: qsTr("Cancel")
                visible: !!_page._manager && _page._manager.uploading
                enabled: !!_page._manager && !_page._manager.logRunning
                onClicked: Zelvaro.showMessageDialog(_page, qsTr("Cancel Upload"),
                                                     qsTr("Confirm canceling the upload process?"), Dialog.Yes | Dialog.No,
                                                     function() { if (_page._manager) _page._manager.cancelUpload() })
            }
        }
    }
}
