import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// Loads and saves files through the platform's own dialogs, or through pickers of our own
// made for small touch screens when the edition asks for them.
Item {
    id: _root
    visible: false

    property string folder                  // an absolute path, not a URL
    property var nameFilters: []
    property string title
    property bool selectFolder: false
    property string defaultSuffix

    signal acceptedForLoad(string file)
    signal acceptedForSave(string file)
    signal rejected()
    signal fileImportedNotify()

    readonly property bool _useMobileDialog: _root._mobileOption() && folder.length > 0
    property var _extensions: []            // the patterns inside the filters' parentheses
    property string _shortFolderPath: folder
    property bool _importPending: false
    property bool _openForLoad: true

    function openForLoad() {
        _openForLoad = true
        if (_useMobileDialog) {
            return _openPickerComponent.createObject(_root)
        }
        if (selectFolder) {
            _showFolder(_folderDialog)
            _folderDialog.open()
            _qtFolderList = _qtDialogItem(Overlay.overlay, "folderDialogListView")
            _chooseShownFolder()
        } else {
            _fileDialog.fileMode = FileDialog.OpenFile
            _showFolder(_fileDialog)
            _fileDialog.open()
            Qt.callLater(_widenFilterList)
        }
        return null
    }

    function openForSave() {
        _openForLoad = false
        if (_useMobileDialog) {
            return _savePickerComponent.createObject(_root)
        }
        _fileDialog.fileMode = FileDialog.SaveFile
        _typedPath = false
        _showFolder(_fileDialog)
        _fileDialog.open()
        _qtFileNameField = _qtDialogItem(Overlay.overlay, "fileNameTextField")
        Qt.callLater(_widenFilterList)
        return null
    }

    // Where the platform has no dialogs of its own, Qt shows dialogs made of Qt Quick items.
    // Its save dialog takes a typed name only on Enter (until then Save stays grey and a click
    // saves nothing), so each edit of a plain name is handed over as Enter would; a path is
    // left to Enter, which Qt's dialog follows to its folder (half a path handed over would
    // move it elsewhere). Its folder dialog selects the first subfolder of every folder it shows
    // (or nothing, with Open grey, where there is none), so Open took a subfolder the person
    // never chose: the folder shown is chosen, with no subfolder highlighted, until one is
    // clicked.
    property Item _qtFileNameField: null
    property Item _qtFolderList: null

    function _qtDialogItem(item, name) {
        if (!item) {
            return null
        }
        if (item.objectName === name) {
            return item
        }
        for (var i = 0; i < item.children.length; i++) {
            var found = _qtDialogItem(item.children[i], name)
            if (found) {
                return found
            }
        }
        return null
    }

    function _keepShownFolderChoosable() {
        if (_folderDialog.visible && String(_folderDialog.selectedFolder) === "") {
            _folderDialog.selectedFolder = _folderDialog.currentFolder
        }
    }

    function _chooseShownFolder() {
        if (!_folderDialog.visible) {
            return
        }
        _folderDialog.selectedFolder = _folderDialog.currentFolder
        _clearFolderHighlight()
    }

    // The list highlights its first row again once it has read the folder; a click sets the
    // row before the folder, so the test waits for both.
    function _clearFolderHighlight() {
        if (_qtFolderList && String(_folderDialog.selectedFolder) === String(_folderDialog.currentFolder)) {
            _qtFolderList.currentIndex = -1
        }
    }

    Connections {
        target: _root._qtFolderList
        function onCountChanged() { Qt.callLater(_root._clearFolderHighlight) }
        function onCurrentIndexChanged() { Qt.callLater(_root._clearFolderHighlight) }
    }

    Connections {
        target: _root._qtFileNameField
        function onTextEdited() {
            _root._typedPath = _root._qtFileNameField.text.indexOf("/") >= 0
            if (!_root._typedPath) {
                _root._qtFileNameField.editingFinished()
            }
        }
        // Enter on a typed name saves, as Save does; Qt's dialog only took the name. Enter on
        // a path is left to Qt's dialog, which follows it (and shows the name without it).
        function onAccepted() {
            if (!_root._openForLoad && !_root._typedPath && _root._qtFileNameField.text.length > 0) {
                Qt.callLater(_root._acceptTypedName)
            }
        }
    }
    property bool _typedPath: false

    function _acceptTypedName() {
        if (_fileDialog.visible) {
            _fileDialog.accept()
        }
    }

    // Qt's own dialog sizes its filter list for a short text, which cut "Supported types (*.plan
    // *.waypoints *.txt)": the list is made as wide as the filter it shows (within most of the
    // window), and the dialog grows with it.
    function _widenFilterList() {
        const overlay = _root.Overlay.overlay
        if (!overlay) {
            return
        }
        const filters = JSON.stringify(_root.nameFilters)
        const widen = function(item) {
            for (let i = 0; i < item.children.length; i++) {
                const child = item.children[i]
                if (child.implicitContentWidthPolicy !== undefined && child.contentItem
                        && JSON.stringify(child.model) === filters) {
                    const list = child
                    list.Layout.minimumWidth = Qt.binding(function() {
                        // The room the list leaves around its field, and the field around its text.
                        const field = list.contentItem
                        const around = list.width - field.width + field.leftPadding + field.rightPadding
                        return Math.min(field.contentWidth + around + 2, overlay.width * 0.6)
                    })
                } else {
                    widen(child)
                }
            }
        }
        widen(overlay)
    }

    function close() {
        _fileDialog.close()
    }

    // "file:///" before an absolute POSIX path makes four slashes, which names no folder, and
    // the dialogs then opened in the working directory.
    function _folderUrl() {
        return folder.startsWith("/") ? "file://" + folder : "file:///" + folder
    }

    // Qt's dialog ignores a folder equal to the one it was last given, even after it moved
    // away from it (an accepted save leaves it in the working folder): cleared first, the
    // folder is always taken.
    function _showFolder(dialog) {
        dialog.currentFolder = ""
        dialog.currentFolder = _folderUrl()
    }

    function _mobileOption() {
        return !!Zelvaro.corePlugin && !!Zelvaro.corePlugin.options && Zelvaro.corePlugin.options.useMobileFileDialog === true
    }

    // The patterns of every filter in order, e.g. "Plan Files (*.plan *.json)" gives
    // "*.plan", "*.json"; our own pickers cannot use "*" and "*.*".
    function extensionsFor(filters, forOwnPicker) {
        var result = []
        for (var i = 0; i < filters.length; i++) {
            var match = /\(([^)]*)\)/.exec(filters[i])
            if (!match) {
                continue
            }
            var patterns = match[1].split(" ")
            for (var j = 0; j < patterns.length; j++) {
                var pattern = patterns[j]
                if (pattern.length === 0 || (forOwnPicker && (pattern === "*" || pattern === "*.*"))) {
                    continue
                }
                result.push(pattern)
            }
        }
        return result
    }

    // What Ok of the save picker does: "none" (no name), "ask" (the file exists and the
    // question is not shown yet) or "save".
    function saveAction(name, replaceQuestionShown, exists) {
        if (name.length === 0) {
            return "none"
        }
        if (!replaceQuestionShown && exists) {
            return "ask"
        }
        return "save"
    }

    function _updateExtensions() {
        _extensions = extensionsFor(nameFilters, _useMobileDialog)
    }

    function _updateShortFolderPath() {
        _shortFolderPath = ScreenTools.isMobile ? ZVRFileDialogController.fullFolderPathToShortMobilePath(folder) : folder
    }

    function _nativeAccepted(url) {
        var file = ZVRFileDialogController.urlToLocalFile(url)
        // A bare name from Qt's own dialog belongs in our folder, not the working folder.
        if (file.length > 0 && !file.startsWith("/") && file.indexOf(":") < 0 && folder.length > 0) {
            file = folder + "/" + file
        }
        if (_openForLoad) {
            acceptedForLoad(file)
        } else {
            acceptedForSave(file)
        }
    }

    Component.onCompleted: {
        _updateExtensions()
        _updateShortFolderPath()
    }
    onNameFiltersChanged: _updateExtensions()
    on_UseMobileDialogChanged: _updateExtensions()
    onFolderChanged: _updateShortFolderPath()

    Connections {
        target: ZVRFileDialogController
        enabled: _root._importPending && ScreenTools.isAndroid

        function onFileImported(filePath) {
            _root._importPending = false
            _root.fileImportedNotify()
        }

        function onImportFailed(errorMessage) {
            _root._importPending = false
            _importFailedComponent.createObject(_root, { text: errorMessage }).open()
        }
    }

    // The folder is set on every opening: the dialog moves its own folder as the person browses
    // or types, which would otherwise be where the next dialog of another kind starts.
    FileDialog {
        id: _fileDialog
        objectName: "zvrFileDialogNative"
        currentFolder: _root._folderUrl()
        nameFilters: _root.nameFilters
        title: _root.title
        defaultSuffix: _root.defaultSuffix
        // Qt's own dialog keeps "Open" on its button in save mode.
        acceptLabel: _root._openForLoad ? qsTr("Open") : qsTr("Save")
        onAccepted: _root._nativeAccepted(selectedFile)
        onRejected: _root.rejected()
    }

    FolderDialog {
        id: _folderDialog
        currentFolder: _root._folderUrl()
        title: _root.title
        onAccepted: _root.acceptedForLoad(ZVRFileDialogController.urlToLocalFile(selectedFolder))
        onRejected: _root.rejected()
        onSelectedFolderChanged: _root._keepShownFolderChoosable()
        // Qt selects the first subfolder of the folder entered before it reports the folder.
        onCurrentFolderChanged: _root._chooseShownFolder()
    }

    Component {
        id: _importFailedComponent

        ZVRSimpleMessageDialog {
            title: qsTr("Import")
        }
    }

    Component {
        id: _openPickerComponent

        ZVRPopupDialog {
            id: _openPicker
            objectName: "fileDialog_openPicker"
            title: _root.title
            // Choosing a folder takes the one shown, even when it holds no files yet.
            buttons: _root.selectFolder ? (Dialog.Ok | Dialog.Cancel) : Dialog.Cancel

            property var _files: []

            function _refresh() {
                _files = ZVRFileDialogController.getFiles(_root.folder, _root._extensions)
            }

            Component.onCompleted: {
                _refresh()
                open()
            }
            onRejected: _root.rejected()
            onAccepted: {
                if (_root.selectFolder) {
                    _root.acceptedForLoad(_root.folder)
                }
            }

            Connections {
                target: _root
                function onFileImportedNotify() { _openPicker._refresh() }
            }

            Column {
                width: ScreenTools.defaultFontPixelWidth * 40
                spacing: ScreenTools.defaultFontPixelHeight / 2

                ZVRLabel {
                    text: qsTr("Path: %1").arg(_root._shortFolderPath)
                }

                Repeater {
                    model: _openPicker._files

                    FileButton {
                        objectName: "fileDialog_file_" + modelData
                        anchors.left: parent.left
                        anchors.right: parent.right
                        text: modelData

                        onClicked: {
                            _openPicker.close()
                            _root.acceptedForLoad(ZVRFileDialogController.fullyQualifiedFilename(_root.folder, modelData))
                        }
                        onHamburgerClicked: _openMenu.popup()

                        ZVRMenu {
                            id: _openMenu
                            ZVRMenuItem {
                                text: qsTr("Delete")
                                onTriggered: {
                                    ZVRFileDialogController.deleteFile(ZVRFileDialogController.fullyQualifiedFilename(_root.folder, modelData))
                                    _openPicker._refresh()
                                }
                            }
                        }
                    }
                }

                ZVRLabel {
                    objectName: "fileDialog_noFiles"
                    text: qsTr("No files")
                    visible: _openPicker._files.length === 0
                }

                ZVRButton {
                    text: qsTr("Import")
                    visible: ScreenTools.isAndroid
                    onClicked: {
                        _root._importPending = true
                        ZVRFileDialogController.importFromNativePicker()
                    }
                }
            }
        }
    }

    Component {
        id: _savePickerComponent

        ZVRPopupDialog {
            id: _savePicker
            objectName: "fileDialog_savePicker"
            title: _root.title
            // Its message asks to click Save again, so the button says Save.
            buttons: Dialog.Cancel | Dialog.Save

            property var _files: []
            property bool _replaceQuestionShown: false

            function _refresh() {
                _files = ZVRFileDialogController.getFiles(_root.folder, _root._extensions)
            }

            function _fullName() {
                return ZVRFileDialogController.fullyQualifiedFilename(_root.folder, _nameField.text, _root._extensions)
            }

            Component.onCompleted: {
                _refresh()
                open()
            }
            onRejected: _root.rejected()
            onAccepted: {
                var action = _root.saveAction(_nameField.text, _replaceQuestionShown,
                                              _nameField.text.length > 0 && ZVRFileDialogController.fileExists(_fullName()))
                if (action === "none") {
                    preventClose = true
                } else if (action === "ask") {
                    _replaceQuestionShown = true
                    preventClose = true
                } else {
                    _root.acceptedForSave(_fullName())
                }
            }

            Column {
                width: ScreenTools.defaultFontPixelWidth * 40
                spacing: ScreenTools.defaultFontPixelHeight / 2

                ZVRLabel { text: qsTr("New file name:") }

                ZVRTextField {
                    id: _nameField
                    objectName: "fileDialog_nameField"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    onTextChanged: _savePicker._replaceQuestionShown = false
                    // Enter is Save.
                    onAccepted: _savePicker._accept()
                }

                ZVRLabel {
                    objectName: "fileDialog_replaceMessage"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    wrapMode: Text.WordWrap
                    color: _palette.warningText
                    text: qsTr("The file %1 exists. Click Save again to replace it.").arg(_nameField.text)
                    visible: _savePicker._replaceQuestionShown
                }

                SectionHeader {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    text: qsTr("Save to existing file:")
                }

                Repeater {
                    model: _savePicker._files

                    FileButton {
                        objectName: "fileDialog_file_" + modelData
                        anchors.left: parent.left
                        anchors.right: parent.right
                        text: modelData

                        onClicked: {
                            _savePicker.close()
                            _root.acceptedForSave(ZVRFileDialogController.fullyQualifiedFilename(_root.folder, modelData))
                        }
                        onHamburgerClicked: _saveMenu.popup()

                        ZVRMenu {
                            id: _saveMenu
                            ZVRMenuItem {
                                text: qsTr("Delete")
                                onTriggered: {
                                    ZVRFileDialogController.deleteFile(ZVRFileDialogController.fullyQualifiedFilename(_root.folder, modelData))
                                    _savePicker._refresh()
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    ZVRPalette { id: _palette; colorGroupEnabled: true }
}
