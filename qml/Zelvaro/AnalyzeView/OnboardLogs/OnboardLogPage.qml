import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.AnalyzeView

// Lists, downloads, sorts and erases the active vehicle's onboard logs.
AnalyzePage {
    id: _onboardLogPage
    pageDescription: qsTr("Onboard Logs allows you to download binary log files from your vehicle. Click Refresh to get list of available logs.")
    pageComponent: _pageComponent

    readonly property var _controller: OnboardLogController
    readonly property bool _idle: !_controller.requestingList && !_controller.downloadingLogs
    // Set once a list request has ended, so an empty list reads as "none" and not as "not asked yet".
    property bool _listAnswered: false

    Connections {
        target: _onboardLogPage._controller
        function onRequestingListChanged() {
            if (!_onboardLogPage._controller.requestingList) {
                _onboardLogPage._listAnswered = true
            }
        }
    }
    readonly property var _vehicleManager: Zelvaro.multiVehicleManager
    readonly property var _activeVehicle: _vehicleManager ? _vehicleManager.activeVehicle : null
    readonly property string _logSavePath: Zelvaro.settingsManager && Zelvaro.settingsManager.appSettings
                                           ? Zelvaro.settingsManager.appSettings.logSavePath : ""

    function dateText(entry) {
        if (!entry.received) {
            return ""
        }
        if (entry.time.getUTCFullYear() < 2010) {
            return qsTr("Date Unknown")
        }
        return entry.time.toLocaleString(Qt.locale(), Locale.LongFormat)
    }

    function refreshClicked() {
        if (!_activeVehicle || _activeVehicle.isOfflineEditingVehicle) {
            Zelvaro.showMessageDialog(_onboardLogPage, qsTr("Onboard Log Refresh"),
                                      qsTr("You must be connected to a vehicle in order to download onboard logs."), Dialog.Ok)
            return
        }
        _controller.refresh()
    }

    ZVRFileDialog {
        id: _folderDialog
        title: qsTr("Select save directory")
        folder: _onboardLogPage._logSavePath
        selectFolder: true
        onAcceptedForLoad: (file) => {
            _onboardLogPage._controller.download(file)
            close()
        }
    }

    Component {
        id: _pageComponent

        RowLayout {
            width: _onboardLogPage.availableWidth
            height: _onboardLogPage.availableHeight
            spacing: ScreenTools.defaultFontPixelWidth

            Component.onCompleted: _onboardLogPage._controller.refresh()

            ZVRFlickable {
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: _grid.implicitWidth
                contentHeight: _grid.implicitHeight
                clip: true

                ZVRLabel {
                    objectName: "onboardLog_noLogs"
                    y: _grid.implicitHeight + ScreenTools.defaultFontPixelHeight
                    text: qsTr("No onboard logs were found on the vehicle.")
                    visible: _onboardLogPage._listAnswered && _onboardLogPage._idle
                             && _onboardLogPage._controller.model.count === 0
                }

                GridLayout {
                    id: _grid
                    flow: GridLayout.TopToBottom
                    rows: _onboardLogPage._controller.model.count + 1
                    columnSpacing: ScreenTools.defaultFontPixelWidth
                    rowSpacing: 0

                    ZVRLabel { text: "" }
                    Repeater {
                        model: _onboardLogPage._controller.model
                        ZVRCheckBox {
                            objectName: "onboardLogCheckbox_" + index
                            checked: object.selected
                            onClicked: object.selected = checked
                        }
                    }

                    ZVRLabel { text: qsTr("Id") }
                    Repeater {
                        model: _onboardLogPage._controller.model
                        ZVRLabel { text: object.id }
                    }

                    ZVRLabel { text: qsTr("Date") }
                    Repeater {
                        model: _onboardLogPage._controller.model
                        ZVRLabel {
                            objectName: "onboardLogDate_" + index
                            text: _onboardLogPage.dateText(object)
                        }
                    }

                    ZVRLabel { text: qsTr("Size") }
                    Repeater {
                        model: _onboardLogPage._controller.model
                        ZVRLabel { text: object.sizeStr }
                    }

                    ZVRLabel { text: qsTr("Status") }
                    Repeater {
                        model: _onboardLogPage._controller.model
                        ZVRLabel {
                            objectName: "onboardLogStatus_" + index
                            text: object.status
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: false
                spacing: ScreenTools.defaultFontPixelWidth

                ZVRButton {
                    objectName: "onboardLog_refreshButton"
                    Layout.fillWidth: true
                    text: qsTr("Refresh")
                    enabled: _onboardLogPage._idle
                    onClicked: _onboardLogPage.refreshClicked()
                }
                ZVRButton {
                    objectName: "onboardLog_selectAllButton"
                    Layout.fillWidth: true
                    text: _onboardLogPage._controller.allLogsSelected ? qsTr("Deselect All") : qsTr("Select All")
                    enabled: _onboardLogPage._idle && _onboardLogPage._controller.model.count > 0
                    onClicked: _onboardLogPage._controller.selectAll(!_onboardLogPage._controller.allLogsSelected)
                }
                ZVRButton {
                    objectName: "onboardLog_downloadButton"
                    Layout.fillWidth: true
                    text: qsTr("Download")
                    enabled: _onboardLogPage._idle && _onboardLogPage._controller.selectedCount > 0
                    onClicked: {
                        if (ScreenTools.isMobile) {
                            _onboardLogPage._controller.download()
                        } else {
                            _folderDialog.openForLoad()
                        }
                    }
                }
                ZVRButton {
                    objectName: "onboardLog_sortButton"
                    Layout.fillWidth: true
                    text: _onboardLogPage._controller.sortAscending ? qsTr("Sort Descending") : qsTr("Sort Ascending")
                    enabled: _onboardLogPage._idle && _onboardLogPage._controller.model.count > 1
                    onClicked: _onboardLogPage._controller.toggleSortByDate()
                }
                ZVRButton {
                    objectName: "onboardLog_eraseSelectedButton"
                    Layout.fillWidth: true
                    text: qsTr("Erase Selected")
                    // Single files can only be deleted as files, over MAVLink FTP.
                    visible: _onboardLogPage._controller.transport === "ftp"
                    enabled: _onboardLogPage._idle && _onboardLogPage._controller.selectedCount > 0
                    onClicked: Zelvaro.showMessageDialog(_onboardLogPage, qsTr("Delete Selected Onboard Log Files"),
                                                         qsTr("The selected onboard log files will be erased permanently. Is this really what you want?"),
                                                         Dialog.Yes | Dialog.No,
                                                         function() { _onboardLogPage._controller.eraseSelected() })
                }
                ZVRButton {
                    objectName: "onboardLog_eraseAllButton"
                    Layout.fillWidth: true
                    text: qsTr("Erase All")
                    enabled: _onboardLogPage._idle && _onboardLogPage._controller.model.count > 0
                    onClicked: Zelvaro.showMessageDialog(_onboardLogPage, qsTr("Delete All Onboard Log Files"),
                                                         qsTr("All onboard log files will be erased permanently. Is this really what you want?"),
                                                         Dialog.Yes | Dialog.No,
                                                         function() { _onboardLogPage._controller.eraseAll() })
                }
                ZVRButton {
                    objectName: "onboardLog_cancelButton"
                    Layout.fillWidth: true
                    text: qsTr("Cancel")
                    enabled: !_onboardLogPage._idle
                    onClicked: _onboardLogPage._controller.cancel()
                }
            }
        }
    }
}
