import QtQuick

// An FTP controller for the file browser's tests: the browser's view of its surface, a log
// of the calls it received and answers scripted by the test.
QtObject {
    id: _fake

    property bool busy: false
    property real progress: 0
    property string errorString: ""
    property string currentPath: ""
    readonly property bool canCdUp: currentPath !== "" && currentPath !== "/"
    property ListModel directoryEntryModel: ListModel { }
    property string lastDownloadFile: ""
    property bool lastDownloadIsArchive: false
    property bool extracting: false
    property real extractionProgress: 0
    property ListModel archiveModel: ListModel {
        property int fileCount: 0
        property int directoryCount: 0
        property real totalSize: 0
    }
    property bool deleteManifestReady: false
    property int deleteManifestFileCount: 0
    property int deleteManifestDirCount: 0
    property real deleteManifestTotalBytes: 0
    property int deleteStepsDone: 0
    property int deleteStepsTotal: 0

    signal deleteComplete(string remotePath, string error)
    signal uploadComplete(string remotePath, string error)
    signal recursiveDeleteComplete(int filesDeleted, int dirsDeleted, string errorMsg)
    signal extractionComplete(string outputDir, string error)

    // "name(arg,arg)" per call, in order.
    property var calls: []
    // Methods that refuse to start; a refusal sets refusalError as the error text.
    property var refuse: []
    property string refusalError: ""

    function _call(name, args) {
        const list = calls.slice()
        list.push(name + "(" + Array.prototype.slice.call(args).join(",") + ")")
        calls = list
        if (refuse.indexOf(name) >= 0) {
            errorString = refusalError
            return false
        }
        errorString = ""
        return true
    }

    // Rows of { name, isDirectory, size }; sizeStr and the time are filled in.
    function setEntries(entries) {
        directoryEntryModel.clear()
        for (let i = 0; i < entries.length; i++) {
            const e = entries[i]
            directoryEntryModel.append({ name: e.name, isDirectory: !!e.isDirectory, size: e.size || 0,
                                         sizeStr: (e.size || 0) + " B", modTime: new Date(2024, 0, 2, 3, 4),
                                         hasModTime: !!e.hasModTime })
        }
    }

    function listDirectory(uri) { const ok = _call("listDirectory", arguments); if (ok) currentPath = uri; return ok }
    function refresh() { return _call("refresh", arguments) }
    function cd(name) { const ok = _call("cd", arguments); if (ok) currentPath = (currentPath.endsWith("/") ? currentPath : currentPath + "/") + name; return ok }
    function cdUp() { const ok = _call("cdUp", arguments); if (ok) currentPath = currentPath.substring(0, currentPath.lastIndexOf("/")) || "/"; return ok }
    function downloadEntry(name, localDir) { return _call("downloadEntry", arguments) }
    function uploadFile(localFile, uri) { return _call("uploadFile", arguments) }
    function deleteFile(uri) { return _call("deleteFile", arguments) }
    function enumerateForDelete(path) { return _call("enumerateForDelete", arguments) }
    function executeDelete() { return _call("executeDelete", arguments) }
    function cancelActiveOperation() { _call("cancelActiveOperation", arguments) }
    function browseArchive(archivePath) { return _call("browseArchive", arguments) }
    function extractArchive(archivePath, outputDir) { const ok = _call("extractArchive", arguments); if (ok) extracting = true; return ok }
    function hasFileEntry(name) {
        for (let i = 0; i < directoryEntryModel.count; i++) {
            const e = directoryEntryModel.get(i)
            if (!e.isDirectory && e.name === name) {
                return true
            }
        }
        return false
    }
}
