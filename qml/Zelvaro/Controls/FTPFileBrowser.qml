import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Browses the active vehicle's files over MAVLink FTP: list, enter and leave folders,
// download, upload, delete a file or a whole folder. The browser owns its controller, so a
// page that tears it down starts afresh next time.
Item {
    id: _root

    property string rootPath: "/"
    property var nameFilters: []
    property bool allowNavigation: true
    property bool showDirectories: true
    // Made once when the browser completes; tests hand in a stand-in.
    property Component controllerComponent: _defaultControllerComponent
    readonly property var controller: _controller

    readonly property real downloadConfirmBytes: 10 * 1024 * 1024

    property var _controller: null
    property string _lastError
    property string _pendingDownloadName
    property string _pendingUploadFile
    property string _deletePath
    property bool _enumerating: false
    property bool _executing: false
    property string _deleteResult
    // The downloaded archive whose entries are listed, and the last extraction's outcome.
    property string _browsedArchive
    property string _extractResult

    readonly property bool _busy: !!_controller && _controller.busy
    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property bool _armed: !!_activeVehicle && !!_activeVehicle.armed
    readonly property bool _fileActionsEnabled: !!_controller && !_busy && !_armed
    readonly property string _displayPath: _controller && _controller.currentPath !== "" ? _controller.currentPath : rootPath
    readonly property string _logSavePath: Zelvaro.settingsManager && Zelvaro.settingsManager.appSettings
                                           ? Zelvaro.settingsManager.appSettings.logSavePath : ""
    readonly property string _downloadedArchive: _controller && _controller.lastDownloadIsArchive ? _controller.lastDownloadFile : ""
    readonly property bool _extracting: !!_controller && !!_controller.extracting
    readonly property string _errorText: _controller && _controller.errorString !== "" ? _controller.errorString : _lastError

    Component {
        id: _defaultControllerComponent
        FTPController { }
    }

    Component.onCompleted: {
        _controller = controllerComponent ? controllerComponent.createObject(_root) : null
        _list(rootPath)
    }

    // ---- Decisions

    function remotePath(path, name) {
        if (!path || !name) {
            return ""
        }
        return path.endsWith("/") ? path + name : path + "/" + name
    }

    function localFileName(path) {
        const parts = String(path).split(/[\\/]/)
        return parts[parts.length - 1]
    }

    // Mirrors the controller's own refusal so the action can be greyed out; the controller
    // still refuses on its own.
    function isDeletablePath(path) {
        if (!path || path.indexOf("://") >= 0 || path.toLowerCase().indexOf(";comp=") >= 0) {
            return false
        }
        const segments = path.split("/").filter(s => s !== "")
        if (segments.length === 0 || segments[0].startsWith("@")) {
            return false
        }
        return !segments.some(s => s === "." || s === "..")
    }

    function downloadNeedsConfirmation(size) {
        return size > downloadConfirmBytes
    }

    function fileHazardText(path, name) {
        const upperPath = String(path).toUpperCase()
        if (upperPath.indexOf("@MAV_LOG") >= 0) {
            return qsTr("This is the vehicle's log directory. Deleting the log it is writing right now can stop logging until the vehicle is rebooted.")
        }
        if (upperPath.indexOf("/SCRIPTS") >= 0 || String(name).toUpperCase().endsWith(".LUA")) {
            return qsTr("This is a vehicle script. Deleting it while scripting is enabled leaves the vehicle without a script it expects to run.")
        }
        return ""
    }

    function folderHazardText(path) {
        const segments = String(path).toUpperCase().split("/")
        for (let i = 0; i < segments.length; i++) {
            const segment = segments[i]
            if (segment === "LOG" || segment === "LOGS" || segment.startsWith("@MAV_LOG")) {
                return qsTr("This folder holds the vehicle's flight logs. The vehicle does not lock the log it is writing right now, so deleting it truncates that log and can stop logging until the vehicle is rebooted.")
            }
            if (segment === "SCRIPTS") {
                return qsTr("This folder holds vehicle scripts. Deleting it while scripting is enabled leaves the vehicle without the scripts it expects to run.")
            }
        }
        return ""
    }

    function sizeText(bytes) {
        if (bytes < 1024) {
            return qsTr("%1 bytes").arg(bytes)
        }
        if (bytes < 1024 * 1024) {
            return qsTr("%1 kB").arg((bytes / 1024).toFixed(1))
        }
        if (bytes < 1024 * 1024 * 1024) {
            return qsTr("%1 MB").arg((bytes / (1024 * 1024)).toFixed(1))
        }
        return qsTr("%1 GB").arg((bytes / (1024 * 1024 * 1024)).toFixed(1))
    }

    function deleteResultText(path, files, dirs, error) {
        if (!error) {
            return qsTr("Deleted %1: %2 files and %3 folders").arg(path).arg(files).arg(dirs)
        }
        if (files > 0 || dirs > 0) {
            return qsTr("%1 was only partly deleted: %2 files and %3 folders were removed, the rest is still on the vehicle.").arg(path).arg(files).arg(dirs)
        }
        return qsTr("%1 was not deleted, nothing was removed.").arg(path)
    }

    function rowShown(name, isDirectory) {
        if (isDirectory) {
            return showDirectories
        }
        if (!nameFilters || nameFilters.length === 0) {
            return true
        }
        return nameFilters.some(suffix => String(name).endsWith(suffix))
    }

    // The message box shows rich text when it finds markup, so names from the vehicle are
    // escaped into an explicitly rich message and always read as written.
    function messageText(text) {
        const escaped = String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        return "<html>" + escaped.replace(/\n/g, "<br>") + "</html>"
    }

    // ---- Actions

    function _started(ok, failureText) {
        _lastError = ok ? "" : failureText
        return ok
    }

    function _list(path) {
        if (_controller) {
            _started(_controller.listDirectory(path), qsTr("Unable to list %1").arg(path))
        }
    }

    function refresh() {
        if (!_controller) {
            return
        }
        if (_controller.currentPath === "") {
            _list(rootPath)
        } else {
            _started(_controller.refresh(), qsTr("Unable to refresh %1").arg(_displayPath))
        }
    }

    function goUp() {
        if (allowNavigation && _controller) {
            _started(_controller.cdUp(), qsTr("Unable to open the parent folder"))
        }
    }

    function enterFolder(name) {
        if (allowNavigation && _controller && !_busy) {
            _started(_controller.cd(name), qsTr("Unable to open folder %1").arg(name))
        }
    }

    function requestDownload(name, size, sizeStr) {
        if (!_controller || _busy) {
            return
        }
        _pendingDownloadName = name
        if (downloadNeedsConfirmation(size)) {
            Zelvaro.showMessageDialog(_root, qsTr("Download File"),
                                      messageText(qsTr("%1 is %2. It is transferred over the telemetry link, so it can take many minutes and will slow telemetry down until it finishes.").arg(name).arg(sizeStr)
                                                  + "\n\n" + qsTr("Download it anyway?")),
                                      Dialog.Yes | Dialog.Cancel, function() { _downloadFolderDialog.openForLoad() })
        } else {
            _downloadFolderDialog.openForLoad()
        }
    }

    function _download(folder) {
        const name = _pendingDownloadName
        _pendingDownloadName = ""
        if (name !== "" && _controller) {
            _started(_controller.downloadEntry(name, folder), qsTr("Unable to download %1").arg(name))
        }
    }

    function requestUpload() {
        if (_fileActionsEnabled) {
            _uploadFileDialog.openForLoad()
        }
    }

    function _upload(localFile) {
        if (!_fileActionsEnabled) {
            return
        }
        _pendingUploadFile = localFile
        const name = localFileName(localFile)
        if (_controller.hasFileEntry(name)) {
            Zelvaro.showMessageDialog(_root, qsTr("Upload File"),
                                      messageText(qsTr("%1 already exists on the vehicle. Uploading replaces it and its current contents are lost.").arg(name)
                                                  + "\n\n" + qsTr("Upload it anyway?")),
                                      Dialog.Yes | Dialog.Cancel, function() { _startUpload() })
        } else {
            _startUpload()
        }
    }

    function _startUpload() {
        const localFile = _pendingUploadFile
        _pendingUploadFile = ""
        const name = localFileName(localFile)
        _started(_controller.uploadFile(localFile, remotePath(_displayPath, name)), qsTr("Unable to upload %1").arg(name))
    }

    function requestDeleteFile(name) {
        if (!_fileActionsEnabled) {
            return
        }
        const hazard = fileHazardText(_displayPath, name)
        const question = qsTr("Permanently delete %1 from the vehicle? This cannot be undone.").arg(name)
        Zelvaro.showMessageDialog(_root, qsTr("Delete File"), messageText(hazard !== "" ? hazard + "\n\n" + question : question),
                                  Dialog.Yes | Dialog.Cancel, function() { _deleteFile(name) })
    }

    function _deleteFile(name) {
        const path = remotePath(_displayPath, name)
        const ok = path !== "" && _controller.deleteFile(path)
        _started(ok, qsTr("Unable to delete %1").arg(name))
    }

    function _refusal(path) {
        _lastError = _controller.errorString !== "" ? "" : qsTr("Unable to delete %1").arg(path)
    }

    function requestDeleteFolder(path) {
        if (!_fileActionsEnabled || _enumerating || _executing || !isDeletablePath(path)) {
            return
        }
        _deletePath = path
        _deleteResult = ""
        _lastError = ""
        if (!_controller.enumerateForDelete(path)) {
            _deletePath = ""
            _refusal(path)
            return
        }
        _enumerating = true
    }

    function _confirmDeleteFolder() {
        if (_controller.executeDelete()) {
            _executing = true
        } else {
            const path = _deletePath
            _deletePath = ""
            _refusal(path)
        }
    }

    function browseArchive() {
        const archive = _downloadedArchive
        if (archive !== "" && _started(_controller.browseArchive(archive), qsTr("Unable to open the archive %1").arg(localFileName(archive)))) {
            _browsedArchive = archive
        }
    }

    function requestExtract() {
        if (_downloadedArchive !== "" && !_extracting) {
            _extractFolderDialog.openForLoad()
        }
    }

    function _extract(folder) {
        const archive = _downloadedArchive
        if (archive !== "" && _controller) {
            _extractResult = ""
            _started(_controller.extractArchive(archive, folder), qsTr("Unable to extract %1").arg(localFileName(archive)))
        }
    }

    function _folderOf(path) {
        const slash = Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\"))
        return slash > 0 ? path.substring(0, slash) : path
    }

    Connections {
        target: _root._controller

        function onExtractionComplete(outputDir, error) {
            _root._extractResult = error === "" ? qsTr("Extracted to %1").arg(outputDir) : ""
        }

        function onLastDownloadFileChanged() {
            // Another download: the listing and the outcome belonged to the previous file.
            _root._browsedArchive = ""
            _root._extractResult = ""
        }

        function onDeleteComplete(remotePath, error) {
            if (error === "") {
                _root.refresh()
            }
        }

        function onUploadComplete(remotePath, error) {
            if (error === "") {
                _root.refresh()
            }
        }

        function onDeleteManifestReadyChanged() {
            if (_root._enumerating && _root._controller.deleteManifestReady) {
                _root._enumerating = false
                _deleteFolderDialogComponent.createObject(_root, { folderPath: _root._deletePath }).open()
            }
        }

        function onRecursiveDeleteComplete(filesDeleted, dirsDeleted, errorMsg) {
            const path = _root._deletePath
            _root._enumerating = false
            _root._executing = false
            _root._deletePath = ""
            if (path !== "") {
                _root._deleteResult = _root.deleteResultText(path, filesDeleted, dirsDeleted, errorMsg)
            }
            _root.refresh()
        }
    }

    ZVRFileDialog {
        id: _downloadFolderDialog
        objectName: "ftpDownloadFolderDialog"
        title: qsTr("Select Download Folder")
        selectFolder: true
        folder: _root._logSavePath
        onAcceptedForLoad: (file) => _root._download(file)
        onRejected: _root._pendingDownloadName = ""
    }

    ZVRFileDialog {
        id: _extractFolderDialog
        objectName: "ftpExtractFolderDialog"
        title: qsTr("Select Extraction Folder")
        selectFolder: true
        folder: _root._folderOf(_root._downloadedArchive)
        onAcceptedForLoad: (file) => _root._extract(file)
    }

    ZVRFileDialog {
        id: _uploadFileDialog
        objectName: "ftpUploadFileDialog"
        title: qsTr("Select File to Upload")
        folder: _root._logSavePath
        onAcceptedForLoad: (file) => _root._upload(file)
    }

    Component {
        id: _deleteFolderDialogComponent

        ZVRPopupDialog {
            id: _deleteDialog
            objectName: "ftpDeleteFolderDialog"
            title: qsTr("Delete Folder")
            buttons: Dialog.Cancel

            property string folderPath

            onRejected: _root._deletePath = ""

            ColumnLayout {
                width: ScreenTools.defaultFontPixelWidth * 55
                spacing: ScreenTools.defaultFontPixelHeight / 2

                ZVRLabel {
                    objectName: "ftpDeleteFolderSummary"
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: qsTr("Delete %1 permanently? %2 files and %3 folders, %4. This cannot be undone.")
                          .arg(_deleteDialog.folderPath)
                          .arg(_root._controller.deleteManifestFileCount)
                          .arg(_root._controller.deleteManifestDirCount)
                          .arg(_root.sizeText(_root._controller.deleteManifestTotalBytes))
                }

                ZVRLabel {
                    objectName: "ftpDeleteFolderHazard"
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    color: _palette.warningText
                    text: _root.folderHazardText(_deleteDialog.folderPath)
                    visible: text !== ""
                }

                ZVRButton {
                    objectName: "ftpDeleteFolderConfirmButton"
                    Layout.alignment: Qt.AlignRight
                    text: qsTr("Delete Folder")
                    iconSource: "/InstrumentValueIcons/trash.svg"
                    backgroundColor: _palette.colorRed
                    textColor: _palette.buttonHighlightText
                    onClicked: {
                        // Close first: a quick failure must not find the dialog still open.
                        _deleteDialog.close()
                        _root._confirmDeleteFolder()
                    }
                }
            }
        }
    }

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    // Never shown: they measure the row buttons in the current language.
    ZVRButton { id: _downloadMetrics; visible: false; text: qsTr("Download"); iconSource: "/InstrumentValueIcons/arrow-base-down.svg" }
    ZVRButton { id: _deleteMetrics; visible: false; text: qsTr("Delete"); iconSource: "/InstrumentValueIcons/trash.svg" }
    ZVRButton { id: _deleteFolderMetrics; visible: false; text: qsTr("Delete folder"); iconSource: "/InstrumentValueIcons/trash.svg" }

    // ---- Layout

    ColumnLayout {
        anchors.fill: parent
        spacing: ScreenTools.defaultFontPixelHeight / 2

        RowLayout {
            Layout.fillWidth: true
            spacing: ScreenTools.defaultFontPixelWidth

            ZVRButton {
                objectName: "ftpUpButton"
                text: qsTr("Up")
                iconSource: "/InstrumentValueIcons/arrow-thick-up.svg"
                enabled: _root.allowNavigation && !!_root._controller && _root._controller.canCdUp && !_root._busy
                onClicked: _root.goUp()
            }
            ZVRButton {
                objectName: "ftpRefreshButton"
                text: qsTr("Refresh")
                iconSource: "/InstrumentValueIcons/refresh.svg"
                enabled: !!_root._controller && !_root._busy
                onClicked: _root.refresh()
            }
            ZVRButton {
                objectName: "ftpUploadButton"
                text: qsTr("Upload")
                iconSource: "/InstrumentValueIcons/arrow-base-up.svg"
                enabled: _root._fileActionsEnabled
                onClicked: _root.requestUpload()
            }
            ZVRButton {
                objectName: "ftpCancelButton"
                text: qsTr("Cancel")
                visible: _root._busy
                onClicked: _root._controller.cancelActiveOperation()
            }
            ZVRLabel {
                objectName: "ftpPathLabel"
                Layout.fillWidth: true
                elide: Text.ElideMiddle
                textFormat: Text.PlainText
                text: _root._displayPath
            }
            BusyIndicator {
                objectName: "ftpBusyIndicator"
                Layout.preferredWidth: ScreenTools.defaultFontPixelHeight * 1.5
                Layout.preferredHeight: Layout.preferredWidth
                running: _root._busy
                visible: _root._busy
            }
        }

        ZVRProgressBar {
            objectName: "ftpProgressBar"
            Layout.fillWidth: true
            visible: _root._busy
            from: 0
            to: 1
            value: !_root._controller ? 0
                 : _root._executing && _root._controller.deleteStepsTotal > 0
                   ? _root._controller.deleteStepsDone / _root._controller.deleteStepsTotal
                   : _root._controller.progress
        }

        ZVRLabel {
            objectName: "ftpDeleteStatusLabel"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: _root._enumerating ? qsTr("Working out what is inside %1...").arg(_root._deletePath)
                : _root._executing ? qsTr("Deleting %1: step %2 of %3").arg(_root._deletePath)
                                     .arg(_root._controller.deleteStepsDone).arg(_root._controller.deleteStepsTotal)
                : _root._deleteResult
            visible: text !== ""
        }

        ZVRLabel {
            objectName: "ftpErrorLabel"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            color: _palette.warningText
            text: _root._errorText
            visible: text !== ""
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: ScreenTools.defaultFontPixelWidth
            visible: _savedToLabel.text !== ""

            ZVRLabel {
                id: _savedToLabel
                objectName: "ftpSavedToLabel"
                Layout.fillWidth: true
                elide: Text.ElideMiddle
                textFormat: Text.PlainText
                text: _root._controller && _root._controller.lastDownloadFile !== ""
                      ? qsTr("Saved to %1").arg(_root._controller.lastDownloadFile) : ""
            }
            ZVRButton {
                objectName: "ftpBrowseArchiveButton"
                text: qsTr("Show Contents")
                iconSource: "/InstrumentValueIcons/folder.svg"
                visible: _root._downloadedArchive !== ""
                onClicked: _root.browseArchive()
            }
            ZVRButton {
                objectName: "ftpExtractArchiveButton"
                text: qsTr("Extract...")
                iconSource: "/InstrumentValueIcons/arrow-base-down.svg"
                visible: _root._downloadedArchive !== ""
                enabled: !_root._extracting
                onClicked: _root.requestExtract()
            }
        }

        ZVRProgressBar {
            objectName: "ftpExtractProgressBar"
            Layout.fillWidth: true
            visible: _root._extracting
            from: 0
            to: 1
            value: _root._extracting ? _root._controller.extractionProgress : 0
        }

        ZVRLabel {
            objectName: "ftpExtractResultLabel"
            Layout.fillWidth: true
            elide: Text.ElideMiddle
            textFormat: Text.PlainText
            text: _root._extracting ? qsTr("Extracting %1...").arg(_root.localFileName(_root._downloadedArchive)) : _root._extractResult
            visible: text !== ""
        }

        // The entries of the archive shown, the way the archive holds them.
        ColumnLayout {
            objectName: "ftpArchivePanel"
            Layout.fillWidth: true
            spacing: ScreenTools.defaultFontPixelHeight / 4
            visible: _root._browsedArchive !== "" && _root._browsedArchive === _root._downloadedArchive

            RowLayout {
                Layout.fillWidth: true
                spacing: ScreenTools.defaultFontPixelWidth

                ZVRLabel {
                    objectName: "ftpArchiveSummary"
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    readonly property var _archive: _root._controller ? _root._controller.archiveModel : null
                    text: !_archive ? ""
                          : _archive.errorString !== ""
                            ? qsTr("%1 cannot be read: %2").arg(_root.localFileName(_root._browsedArchive)).arg(_archive.errorString)
                          : _archive.directoryCount > 0
                            ? qsTr("%1 holds %2 files and %3 folders, %4.").arg(_root.localFileName(_root._browsedArchive))
                              .arg(_archive.fileCount).arg(_archive.directoryCount).arg(_root.sizeText(_archive.totalSize))
                            : qsTr("%1 holds %2 files, %3.").arg(_root.localFileName(_root._browsedArchive))
                              .arg(_archive.fileCount).arg(_root.sizeText(_archive.totalSize))
                }
                ZVRButton {
                    objectName: "ftpArchiveCloseButton"
                    text: qsTr("Hide Contents")
                    onClicked: _root._browsedArchive = ""
                }
            }

            ZVRListView {
                id: _archiveList
                objectName: "ftpArchiveList"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight, ScreenTools.defaultFontPixelHeight * 1.5 * 6)
                clip: true
                model: _root._controller ? _root._controller.archiveModel : null

                delegate: RowLayout {
                    id: _archiveRow
                    objectName: "ftpArchiveRow_" + model.name
                    width: _archiveList.width
                    height: ScreenTools.defaultFontPixelHeight * 1.5
                    spacing: ScreenTools.defaultFontPixelWidth

                    required property var model

                    ZVRColoredImage {
                        Layout.preferredWidth: ScreenTools.defaultFontPixelHeight
                        Layout.preferredHeight: ScreenTools.defaultFontPixelHeight
                        source: _archiveRow.model.isDirectory ? "/InstrumentValueIcons/folder.svg" : "/InstrumentValueIcons/document.svg"
                        color: _palette.text
                    }
                    ZVRLabel {
                        Layout.fillWidth: true
                        elide: Text.ElideMiddle
                        textFormat: Text.PlainText
                        text: _archiveRow.model.name
                    }
                    ZVRLabel {
                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 12
                        horizontalAlignment: Text.AlignRight
                        textFormat: Text.PlainText
                        text: _archiveRow.model.isDirectory ? "" : _archiveRow.model.formattedSize
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: ScreenTools.defaultFontPixelWidth

            ZVRLabel {
                Layout.fillWidth: true
                Layout.leftMargin: ScreenTools.defaultFontPixelHeight + ScreenTools.defaultFontPixelWidth
                text: qsTr("Name")
            }
            ZVRLabel {
                Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 12
                horizontalAlignment: Text.AlignRight
                text: qsTr("Size")
            }
            ZVRLabel {
                Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 22
                text: qsTr("Modified")
            }
            Item { Layout.preferredWidth: _listView.downloadColumnWidth; height: 1 }
            Item { Layout.preferredWidth: _listView.deleteColumnWidth; height: 1 }
        }

        ZVRListView {
            id: _listView
            objectName: "ftpEntryList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: _root._controller ? _root._controller.directoryEntryModel : null

            // Wide enough for the widest translated button with its icon, plus a character.
            readonly property real downloadColumnWidth: Math.max(ScreenTools.defaultFontPixelWidth * 15,
                                                                 _downloadMetrics.implicitWidth + ScreenTools.defaultFontPixelWidth)
            readonly property real deleteColumnWidth: Math.max(ScreenTools.defaultFontPixelWidth * 18,
                                                               _deleteFolderMetrics.implicitWidth + ScreenTools.defaultFontPixelWidth,
                                                               _deleteMetrics.implicitWidth + ScreenTools.defaultFontPixelWidth)
            readonly property real rowHeight: Math.max(ScreenTools.defaultFontPixelHeight * 1.8,
                                                       ScreenTools.implicitButtonHeight * 1.2,
                                                       _deleteFolderMetrics.implicitHeight + ScreenTools.defaultFontPixelHeight * 0.3)

            delegate: Rectangle {
                id: _row
                objectName: "ftpRow_" + model.name
                width: _listView.width
                height: visible ? _listView.rowHeight : 0
                visible: _root.rowShown(model.name, model.isDirectory)
                color: index % 2 ? _palette.windowShadeDark : "transparent"

                required property int index
                required property var model
                readonly property string entryPath: _root.remotePath(_root._displayPath, model.name)

                RowLayout {
                    anchors.fill: parent
                    spacing: ScreenTools.defaultFontPixelWidth

                    ZVRColoredImage {
                        Layout.preferredWidth: ScreenTools.defaultFontPixelHeight
                        Layout.preferredHeight: ScreenTools.defaultFontPixelHeight
                        source: _row.model.isDirectory ? "/InstrumentValueIcons/folder.svg" : "/InstrumentValueIcons/document.svg"
                        color: _palette.text
                    }
                    ZVRLabel {
                        objectName: "ftpRowName"
                        Layout.fillWidth: true
                        elide: Text.ElideMiddle
                        textFormat: Text.PlainText
                        text: _row.model.name

                        MouseArea {
                            anchors.fill: parent
                            enabled: _row.model.isDirectory && _root.allowNavigation
                            onClicked: _root.enterFolder(_row.model.name)
                        }
                    }
                    ZVRLabel {
                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 12
                        horizontalAlignment: Text.AlignRight
                        textFormat: Text.PlainText
                        text: _row.model.isDirectory ? "" : _row.model.sizeStr
                    }
                    ZVRLabel {
                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 22
                        textFormat: Text.PlainText
                        text: _row.model.hasModTime ? _row.model.modTime.toLocaleString(Qt.locale(), Locale.ShortFormat) : "\u2014"
                    }
                    Item {
                        Layout.preferredWidth: _listView.downloadColumnWidth
                        Layout.fillHeight: true

                        ZVRButton {
                            objectName: "ftpDownloadButton"
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Download")
                            iconSource: "/InstrumentValueIcons/arrow-base-down.svg"
                            visible: !_row.model.isDirectory
                            enabled: !_root._busy
                            onClicked: _root.requestDownload(_row.model.name, _row.model.size, _row.model.sizeStr)
                        }
                    }
                    Item {
                        Layout.preferredWidth: _listView.deleteColumnWidth
                        Layout.fillHeight: true

                        ZVRButton {
                            objectName: _row.model.isDirectory ? "ftpDeleteFolderButton" : "ftpDeleteButton"
                            anchors.verticalCenter: parent.verticalCenter
                            text: _row.model.isDirectory ? qsTr("Delete folder") : qsTr("Delete")
                            iconSource: "/InstrumentValueIcons/trash.svg"
                            enabled: _root._fileActionsEnabled
                                     && (!_row.model.isDirectory || (!_root._enumerating && !_root._executing && _root.isDeletablePath(_row.entryPath)))
                            onClicked: _row.model.isDirectory ? _root.requestDeleteFolder(_row.entryPath) : _root.requestDeleteFile(_row.model.name)
                        }
                    }
                }
            }
        }
    }
}
