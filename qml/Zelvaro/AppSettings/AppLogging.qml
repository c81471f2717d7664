import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.LogManager

// The application's own log as it is written: filters, the selected line in full, saving
// the log to a file, and a note when writing the log to disk fails.
SettingsPage {
    id: _page
    maxContentWidth: width - _margins * 2

    readonly property string _dialogUrl: "qrc:/qml/Zelvaro/LogManager/LoggingCategoriesDialog.qml"
    readonly property var _logModel: LogManager.model
    readonly property var _settingsManager: Zelvaro.settingsManager ? Zelvaro.settingsManager : null
    readonly property var _appSettings: _settingsManager ? _settingsManager.appSettings : null
    readonly property var _logManagerSettings: _settingsManager ? _settingsManager.logManagerSettings : null
    readonly property bool _saveAsCsv: _logManagerSettings ? _logManagerSettings.saveFormat.rawValue === 1 : false
    readonly property real _charWidth: ScreenTools.defaultFontPixelWidth
    readonly property real _rowHeight: ScreenTools.defaultFontPixelHeight * 1.4

    // The line last clicked, shown in full below the table: a row elides, this never does.
    property string selectedFormatted: ""
    property string selectedSource: ""
    // "", "saving", "saved" or "failed", with the file it is about.
    property string exportState: ""
    property string exportFile: ""

    function openLoggingCategories() {
        const component = Qt.createComponent(_dialogUrl)
        if (component.status !== Component.Ready) {
            return null
        }
        const dialog = component.createObject(_page)
        if (dialog) {
            dialog.open()
        }
        return dialog
    }

    function saveLog(file) {
        exportFile = file
        LogManager.writeMessages(file)
    }

    function _levelColor(level) {
        if (level >= LogEntry.Critical) {
            return _palette.colorRed
        }
        if (level === LogEntry.Warning) {
            return _palette.colorOrange
        }
        return _palette.text
    }

    ZVRPalette { id: _palette }

    Connections {
        target: LogManager
        function onWriteStarted() { _page.exportState = "saving" }
        function onWriteFinished(success) { _page.exportState = success ? "saved" : "failed" }
    }

    Connections {
        target: _page._logModel
        // Keeps the newest line in sight while following, as the batches come in.
        function onRowsInserted() {
            if (_followCheck.checked) {
                Qt.callLater(_page._showNewest)
            }
        }
    }

    function _showNewest() {
        if (_table.rows * _rowHeight > _table.height) {
            _table.positionViewAtRow(_table.rows - 1, TableView.AlignBottom)
        }
    }

    SettingsGroupLayout {
        Layout.fillWidth: true
        heading: qsTr("Application Log")

        // Disk logging stops at the first failure and waits until asked to try again.
        RowLayout {
            Layout.fillWidth: true
            visible: LogManager.hasError
            spacing: _page._charWidth

            ZVRLabel {
                objectName: "appLogDiskError"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                color: _palette.warningText
                text: qsTr("Writing the log to disk failed: %1").arg(LogManager.lastError)
            }
            ZVRButton {
                objectName: "appLogDiskRetry"
                text: qsTr("Try Again")
                onClicked: LogManager.clearError()
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: _page._charWidth

            ZVRComboBox {
                objectName: "appLogLevelFilter"
                sizeToContents: true
                // The index is the lowest level shown.
                model: [qsTr("All levels"), qsTr("Info and above"), qsTr("Warnings and above"),
                        qsTr("Critical and above"), qsTr("Fatal only")]
                currentIndex: Math.max(0, Math.min(4, _page._logModel.filterLevel))
                onActivated: (index) => _page._logModel.filterLevel = index
            }
            ZVRComboBox {
                id: _categoryCombo
                objectName: "appLogCategoryFilter"
                sizeToContents: true
                model: [qsTr("All categories")].concat(_page._logModel.categoriesList)
                currentIndex: {
                    const found = _page._logModel.categoriesList.indexOf(_page._logModel.filterCategory)
                    return _page._logModel.filterCategory === "" || found < 0 ? 0 : found + 1
                }
                onActivated: (index) => _page._logModel.filterCategory = index === 0 ? "" : _page._logModel.categoriesList[index - 1]
            }
            ZVRTextField {
                id: _textFilter
                objectName: "appLogTextFilter"
                width: _page._charWidth * 30
                placeholderText: qsTr("Search messages")
                text: _page._logModel.filterText
                onTextEdited: _page._logModel.setFilterTextDeferred(text)
            }
            ZVRCheckBox {
                objectName: "appLogRegexFilter"
                text: qsTr("Regular expression")
                checked: _page._logModel.filterRegex
                onClicked: _page._logModel.filterRegex = checked
            }
            ZVRButton {
                objectName: "appLogClearFilters"
                text: qsTr("Clear Filters")
                onClicked: {
                    _page._logModel.clearFilters()
                    _textFilter.text = ""
                }
            }
        }

        ZVRLabel {
            objectName: "appLogRegexInvalid"
            visible: !_page._logModel.filterRegexValid
            color: _palette.warningText
            text: qsTr("The search is not a valid regular expression: no line is shown.")
        }

        ZVRLabel {
            objectName: "appLogCount"
            text: qsTr("Showing %1 of %2 lines").arg(_table.rows).arg(_page._logModel.totalCount)
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            HorizontalHeaderView {
                id: _header
                Layout.fillWidth: true
                syncView: _table
                clip: true
            }

            // The widest time a row shows, the clock time with its milliseconds, in the rows' font.
            TextMetrics {
                id: _timeMetrics
                font.family: ScreenTools.fixedFontFamily
                font.pointSize: ScreenTools.defaultFontPointSize
                text: "00:00:00.000"
            }

            TableView {
                id: _table
                objectName: "appLogTable"
                Layout.fillWidth: true
                Layout.preferredHeight: _page._rowHeight * 20
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: _page._logModel
                ScrollBar.vertical: ScrollBar { }

                // The message takes what the category, time and source leave.
                columnWidthProvider: function(column) {
                    const category = _page._charWidth * 24
                    const time = Math.ceil(_timeMetrics.advanceWidth) + _page._charWidth + 1
                    const source = _page._charWidth * 22
                    switch (column) {
                    case LogEntry.MessageColumn:
                        return Math.max(_page._charWidth * 30, _table.width - category - time - source)
                    case LogEntry.CategoryColumn:
                        return category
                    case LogEntry.TimestampColumn:
                        return time
                    default:
                        return source
                    }
                }
                rowHeightProvider: function(row) { return _page._rowHeight }
                onWidthChanged: forceLayout()

                delegate: Rectangle {
                    implicitHeight: _page._rowHeight
                    color: _page.selectedFormatted !== "" && model.formatted === _page.selectedFormatted
                           ? _palette.buttonHighlight : (row % 2 ? _palette.windowShade : _palette.window)

                    ZVRLabel {
                        anchors.fill: parent
                        anchors.leftMargin: _page._charWidth / 2
                        anchors.rightMargin: _page._charWidth / 2
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        font.family: ScreenTools.fixedFontFamily
                        color: _page._levelColor(model.level)
                        text: model.display
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            _page.selectedFormatted = model.formatted
                            _page.selectedSource = model.file === "" ? "" : (model.line > 0 ? " (%1:%2)".arg(model.file).arg(model.line)
                                                                                              : " (%1)".arg(model.file))
                        }
                    }
                }
            }
        }

        ZVRLabel {
            objectName: "appLogSelectedEntry"
            Layout.fillWidth: true
            wrapMode: Text.WrapAnywhere
            textFormat: Text.PlainText
            font.family: ScreenTools.fixedFontFamily
            text: _page.selectedFormatted !== "" ? _page.selectedFormatted + _page.selectedSource
                                                 : qsTr("Click a line to see it in full.")
        }

        Flow {
            Layout.fillWidth: true
            spacing: _page._charWidth

            ZVRCheckBox {
                id: _followCheck
                objectName: "appLogFollow"
                text: qsTr("Follow new lines")
                checked: true
                onClicked: if (checked) _page._showNewest()
            }
            ZVRButton {
                objectName: "appLogSaveButton"
                text: qsTr("Save Log…")
                enabled: _page.exportState !== "saving"
                onClicked: _saveDialog.openForSave()
            }
            ZVRButton {
                objectName: "appLogClearButton"
                text: qsTr("Clear Log")
                onClicked: {
                    _page._logModel.clear()
                    _page.selectedFormatted = ""
                    _page.selectedSource = ""
                }
            }
            ZVRButton {
                objectName: "loggingCategoriesButton"
                text: qsTr("Logging Categories")
                onClicked: _page.openLoggingCategories()
            }
        }

        ZVRLabel {
            objectName: "appLogExportStatus"
            Layout.fillWidth: true
            visible: _page.exportState !== ""
            wrapMode: Text.WrapAnywhere
            textFormat: Text.PlainText
            color: _page.exportState === "failed" ? _palette.warningText : _palette.text
            text: {
                switch (_page.exportState) {
                case "saving":
                    return qsTr("Saving the log to %1…").arg(_page.exportFile)
                case "saved":
                    return qsTr("The log was saved to %1.").arg(_page.exportFile)
                case "failed":
                    return qsTr("The log could not be saved to %1.").arg(_page.exportFile)
                }
                return ""
            }
        }
    }

    ZVRFileDialog {
        id: _saveDialog
        objectName: "appLogSaveDialog"
        title: qsTr("Save Application Log")
        folder: _page._appSettings ? _page._appSettings.logSavePath : ""
        nameFilters: _page._saveAsCsv ? [qsTr("CSV files (*.csv)")] : [qsTr("Text files (*.txt)")]
        defaultSuffix: _page._saveAsCsv ? "csv" : "txt"
        onAcceptedForSave: (file) => _page.saveLog(file)
    }
}
