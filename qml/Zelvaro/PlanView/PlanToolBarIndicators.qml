import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls

import "PlanViewLogic.js" as Logic

// The plan toolbar: Open, Save, Upload, Clear and a menu with KML export and download.
RowLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelWidth

    property var planMasterController
    property bool showRallyPointsHelp: false

    signal toolbarButtonClicked()
    // A plan was opened from a file: the page fits its map to it.
    signal planFileLoaded()

    readonly property var _missionController: planMasterController ? (planMasterController.missionController ?? null) : null
    readonly property var _state: planMasterController ? Logic.toolbarState(planMasterController) : Logic.toolbarState({})

    function _ready(actionWord) {
        const message = Logic.readinessMessage(planMasterController.readyForSaveState(), actionWord)
        if (message) {
            _dialog.show(message.title, message.text)
            return false
        }
        return true
    }

    function open() {
        toolbarButtonClicked()
        if (planMasterController.dirtyForSave || planMasterController.dirtyForUpload) {
            _dialog.show(qsTr("Open Plan"),
                         qsTr("You have unsaved/unsent changes. Loading a new Plan will lose these changes. Are you sure?"),
                         qsTr("Yes"), qsTr("Cancel"), _openDialog)
        } else {
            _openDialog()
        }
    }
    function _openDialog() {
        _fileDialog.mode = "open"
        _fileDialog.title = qsTr("Select Plan File")
        _fileDialog.nameFilters = planMasterController.openNameFilters
        _fileDialog.openForLoad()
    }

    function save() {
        toolbarButtonClicked()
        if (!_ready(qsTr("Save"))) {
            return
        }
        const pmc = planMasterController
        switch (Logic.saveAction(pmc.currentPlanFileName, pmc.currentPlanFile, pmc.planFileRenamed)) {
        case "dialog":
            _saveDialog("save")
            break
        case "current":
            pmc.saveToCurrent()
            break
        case "ask":
            _dialog.show(qsTr("Save"), Logic.saveQuestion(pmc.currentPlanFileName, pmc.fileExtension,
                                                          pmc.resolvedPlanFileExists()),
                         qsTr("Yes"), qsTr("No"), function() { pmc.saveWithCurrentName() })
            break
        }
    }
    function _saveDialog(mode) {
        _fileDialog.mode = mode
        _fileDialog.title = mode === "kml" ? qsTr("Save KML") : qsTr("Save Plan")
        _fileDialog.nameFilters = mode === "kml" ? [qsTr("KML Files (*.%1)").arg(planMasterController.kmlFileExtension)]
                                                 : planMasterController.saveNameFilters
        _fileDialog.defaultSuffix = mode === "kml" ? planMasterController.kmlFileExtension : planMasterController.fileExtension
        _fileDialog.openForSave()
    }

    function upload() {
        toolbarButtonClicked()
        if (!_ready(qsTr("Upload"))) {
            return
        }
        switch (Logic.uploadAction(_missionController.sendToVehiclePreCheck())) {
        case "send":
            planMasterController.sendToVehicle()
            break
        case "activeMission":
            _dialog.show(qsTr("Send To Vehicle"), qsTr("Current mission must be paused prior to uploading a new Plan"))
            break
        case "mismatch":
            _dialog.show(qsTr("Plan Upload"), Logic.mismatchText(), qsTr("Ok"), qsTr("Cancel"),
                         function() { _root.planMasterController.sendToVehicle() })
            break
        }
    }

    function clear() {
        toolbarButtonClicked()
        const offline = planMasterController.offline
        _dialog.show(qsTr("Clear"), Logic.clearQuestion(offline), qsTr("Yes"), qsTr("Cancel"), function() {
            if (offline) {
                _root.planMasterController.removeAll()
            } else {
                _root.planMasterController.removeAllFromVehicle()
            }
        })
    }

    // Only a mission with more than its settings item has anything to export.
    function saveKml() {
        toolbarButtonClicked()
        if (!_missionController || !_missionController.visualItems || _missionController.visualItems.count <= 1) {
            return
        }
        if (_ready(qsTr("Save"))) {
            _saveDialog("kml")
        }
    }

    function download() {
        toolbarButtonClicked()
        if (planMasterController.dirtyForSave) {
            _dialog.show(qsTr("Download"),
                         qsTr("You have unsaved changes. Downloading from the Vehicle will lose these changes. Are you sure?"),
                         qsTr("Yes"), qsTr("Cancel"), function() { _root.planMasterController.loadFromVehicle() })
        } else {
            planMasterController.loadFromVehicle()
        }
    }

    ZVRButton {
        objectName: "planToolBar_open"
        text: qsTr("Open")
        enabled: _root._state.openEnabled
        onClicked: _root.open()
    }
    ZVRButton {
        objectName: "planToolBar_save"
        text: qsTr("Save")
        enabled: _root._state.saveEnabled
        highlighted: _root._state.saveHighlighted
        onClicked: _root.save()
    }
    ZVRButton {
        objectName: "planToolBar_upload"
        text: qsTr("Upload")
        visible: _root._state.uploadVisible
        enabled: _root._state.uploadEnabled
        highlighted: _root._state.uploadHighlighted
        onClicked: _root.upload()
    }
    ZVRButton {
        objectName: "planToolBar_clear"
        text: qsTr("Clear")
        enabled: _root._state.clearEnabled
        onClicked: _root.clear()
    }
    ZVRButton {
        objectName: "planToolBar_menu"
        text: "\u2261"
        onClicked: _menu.popup()
        ZVRMenu {
            id: _menu
            ZVRMenuItem {
                objectName: "planToolBar_saveKml"
                text: qsTr("Save as KML")
                enabled: _root._state.kmlEnabled
                onTriggered: _root.saveKml()
            }
            ZVRMenuItem {
                objectName: "planToolBar_download"
                text: qsTr("Download")
                visible: _root._state.downloadVisible
                enabled: _root._state.downloadEnabled
                onTriggered: _root.download()
            }
        }
    }
    ZVRLabel {
        objectName: "planToolBar_rallyHelp"
        text: qsTr("Click in map to add rally points")
        visible: _root.showRallyPointsHelp
    }

    PlanMessageDialog {
        id: _dialog
    }

    ZVRFileDialog {
        id: _fileDialog
        objectName: "planToolBar_fileDialog"
        folder: Zelvaro.settingsManager ? Zelvaro.settingsManager.appSettings.missionSavePath : ""
        property string mode: "open"
        onAcceptedForLoad: (file) => {
            _root.planMasterController.openFile(file)
            _root.planFileLoaded()
            _root._missionController.setCurrentPlanViewSeqNum(0, true)
        }
        onAcceptedForSave: (file) => {
            const pmc = _root.planMasterController
            if (mode === "kml") {
                pmc.saveToKml(file)
            } else if (!pmc.saveToFile(file)) {
                // Stays open until the plan is written: opened again once this accept has
                // closed it (an open while it closes is lost), under the message saying why.
                Qt.callLater(_fileDialog.openForSave)
            }
        }
    }
}
