import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// The vehicle's Lua scripts: switch scripting on, list, upload, download and delete them
// over MAVLink FTP.
SetupPage {
    id: _scriptingPage
    pageComponent: _pageComponent

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            spacing: ScreenTools.defaultFontPixelHeight

            FactPanelController { id: _controller }
            FTPController { id: _ftp }

            ZVRPalette { id: _palette }

            readonly property string _scriptsFolder: "/APM/scripts/"
            readonly property Fact _enable: _controller.getParameterFact(-1, "SCR_ENABLE", false)
            readonly property bool _enabled: _enable !== null && Number(_enable.rawValue) !== 0
            readonly property var _appSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.appSettings : null
            property string _status: ""
            property string _selected: ""
            property string _pendingOperation: ""
            // Files only; a name that is not a plain file name never reaches a local path.
            readonly property var _scripts: {
                var names = []
                var entries = _ftp.directoryEntries
                for (var i = 0; i < entries.length; i++) {
                    var entry = entries[i]
                    if (entry.length < 2 || entry.charAt(0) !== "F") {
                        continue
                    }
                    var tab = entry.indexOf("\t")
                    var name = tab < 0 ? entry.substring(1) : entry.substring(1, tab)
                    if (_ftp.isPlainFileName(name)) {
                        names.push(name)
                    }
                }
                return names
            }

            function _list() {
                _ftp.listDirectory(_scriptsFolder, 1)
            }
            function _failed(title, fallback) {
                Zelvaro.showMessageDialog(_column, title, _ftp.errorString !== "" ? _ftp.errorString : fallback)
            }
            function upload(localFile) {
                var name = localFile.substring(Math.max(localFile.lastIndexOf("/"), localFile.lastIndexOf("\\")) + 1)
                if (!name.toLowerCase().endsWith(".lua")) {
                    name += ".lua"
                }
                _pendingOperation = name
                if (!_ftp.uploadFile(localFile, _scriptsFolder + name, 1)) {
                    _failed(qsTr("Lua Upload"), qsTr("Upload failed"))
                }
            }
            function download(name, localFolder) {
                if (!_ftp.isPlainFileName(name)) {
                    _failed(qsTr("Lua Download"), qsTr("Download failed"))
                    return
                }
                if (!_ftp.downloadFile(_scriptsFolder + name, localFolder, name, 1)) {
                    _failed(qsTr("Lua Download"), qsTr("Download failed"))
                }
            }
            function remove(name) {
                if (!_ftp.deleteFile(_scriptsFolder + name, 1)) {
                    _failed(qsTr("Lua Delete"), qsTr("Delete failed"))
                }
            }

            Component.onCompleted: {
                if (_enabled) {
                    _list()
                }
            }
            on_EnabledChanged: {
                if (_enabled) {
                    _list()
                } else {
                    _status = ""
                }
            }

            Connections {
                target: _ftp
                function onUploadComplete(remotePath, error) {
                    _column._status = error === "" ? qsTr("Upload succeeded: %1").arg(remotePath) : error
                    if (error === "") {
                        _column._list()
                    }
                }
                function onDownloadComplete(filePath, error) {
                    _column._status = error === "" ? qsTr("Download succeeded: %1").arg(filePath) : error
                }
                function onDeleteComplete(remotePath, error) {
                    _column._status = error === "" ? qsTr("Delete succeeded: %1").arg(remotePath) : error
                    if (error === "") {
                        _column._selected = ""
                        _column._list()
                    }
                }
            }

            ZVRLabel {
                objectName: "scriptingUnsupportedText"
                text: qsTr("Scripting is not supported by this version of firmware.")
                visible: _column._enable === null
            }

            FactCheckBox {
                objectName: "scriptingEnable"
                text: qsTr("Enable Scripting")
                fact: _column._enable
                visible: _column._enable !== null
            }

            ColumnLayout {
                Layout.fillWidth: true
                visible: _column._enabled
                enabled: !_ftp.busy

                Flow {
                    Layout.fillWidth: true
                    Layout.preferredWidth: _scriptingPage.availableWidth
                    spacing: ScreenTools.defaultFontPixelWidth

                    Repeater {
                        model: _column._scripts

                        ZVRButton {
                            objectName: "script_" + modelData
                            text: modelData
                            checkable: true
                            checked: _column._selected === modelData
                            onClicked: _column._selected = modelData
                        }
                    }
                }

                RowLayout {
                    spacing: ScreenTools.defaultFontPixelWidth

                    ZVRButton {
                        objectName: "scriptUploadButton"
                        text: qsTr("Upload")
                        onClicked: _uploadDialog.openForLoad()
                    }
                    ZVRButton {
                        objectName: "scriptDownloadButton"
                        text: qsTr("Download")
                        iconSource: "/InstrumentValueIcons/arrow-base-down.svg"
                        visible: _column._selected !== ""
                        // A folder is chosen, not a file: the script keeps its own name there.
                        onClicked: _downloadDialog.openForLoad()
                    }
                    ZVRButton {
                        objectName: "scriptDeleteButton"
                        text: qsTr("Delete")
                        iconSource: "/InstrumentValueIcons/trash.svg"
                        visible: _column._selected !== ""
                        onClicked: Zelvaro.showMessageDialog(_column, qsTr("Delete Lua Script"),
                                                             qsTr("Are you sure you want to delete the script \"%1\"? This action cannot be undone.").arg(_column._selected),
                                                             Dialog.Yes | Dialog.No, function() { _column.remove(_column._selected) })
                    }
                }
            }

            RowLayout {
                spacing: ScreenTools.defaultFontPixelWidth
                visible: _ftp.busy && (_ftp.uploadInProgress || _ftp.downloadInProgress || _ftp.deleteInProgress)

                ZVRButton {
                    objectName: "scriptCancelButton"
                    text: qsTr("Cancel Operation")
                    onClicked: _ftp.cancelActiveOperation()
                }
                ZVRLabel { text: qsTr("Transferring... %1%").arg(Math.round(_ftp.progress * 100)) }
            }

            ZVRLabel {
                objectName: "scriptingStatusText"
                Layout.fillWidth: true
                wrapMode: Text.WrapAnywhere
                text: _column._status
                visible: text !== ""
            }

            ZVRFileDialog {
                id: _uploadDialog
                title: qsTr("Select Lua script to upload")
                nameFilters: [qsTr("Lua Scripts (*.lua)"), qsTr("All Files (*)")]
                folder: _column._appSettings ? _column._appSettings.missionSavePath : ""
                onAcceptedForLoad: (file) => {
                    close()
                    _column.upload(file)
                }
            }
            ZVRFileDialog {
                id: _downloadDialog
                objectName: "scriptDownloadDialog"
                title: qsTr("Save Lua Script")
                selectFolder: true
                defaultSuffix: "lua"
                folder: _column._appSettings ? _column._appSettings.missionSavePath : ""
                onAcceptedForLoad: (folder) => _column.download(_column._selected, folder)
            }
        }
    }
}
