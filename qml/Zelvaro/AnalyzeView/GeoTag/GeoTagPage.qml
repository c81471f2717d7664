import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.AnalyzeView

// Geotagging of survey photos: pick a flight log, a photo folder and an output folder, then
// follow the run image by image. Every value shown lives in the controller singleton.
AnalyzePage {
    id: _geoTagPage
    pageDescription: qsTr("Tag images from a survey mission with GPS coordinates from your flight log.")
    pageComponent: _pageComponent

    readonly property var _controller: GeoTagController
    readonly property real _margin: ScreenTools.defaultFontPixelWidth

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    function resultText() {
        var details = []
        if (_controller.skippedCount > 0) {
            details.push(qsTr("%1 skipped").arg(_controller.skippedCount))
        }
        if (_controller.failedCount > 0) {
            details.push(qsTr("%1 failed").arg(_controller.failedCount))
        }
        var text = qsTr("Successfully tagged %1 images").arg(_controller.taggedCount)
        return details.length > 0 ? text + " (" + details.join(", ") + ")" : text
    }

    function statusColor(status) {
        switch (status) {
        case 0: return Qt.rgba(_palette.text.r, _palette.text.g, _palette.text.b, 0.5)
        case 1: return _palette.colorBlue
        case 2: return _palette.colorGreen
        case 3: return _palette.colorOrange
        case 4: return _palette.colorRed
        }
        return _palette.text
    }

    // The numbered badge of a step card: a check mark once the step is done.
    component StepBadge: Rectangle {
        property bool done: false
        property string digit
        width: ScreenTools.defaultFontPixelHeight * 1.5
        height: width
        radius: width / 2
        color: done ? _palette.colorGreen : _palette.button

        ZVRLabel {
            anchors.centerIn: parent
            text: parent.done ? "\u2713" : parent.digit
            color: parent.done ? "white" : _palette.buttonText
            font.bold: true
        }
    }

    component Card: Rectangle {
        default property alias content: _cardColumn.data
        width: parent.width
        height: _cardColumn.height + _geoTagPage._margin * 2
        radius: _geoTagPage._margin / 2
        color: _palette.windowShade

        ColumnLayout {
            id: _cardColumn
            x: _geoTagPage._margin
            y: _geoTagPage._margin
            width: parent.width - _geoTagPage._margin * 2
            spacing: _geoTagPage._margin
        }
    }

    Component {
        id: _pageComponent

        Column {
            id: _column
            width: _geoTagPage.availableWidth
            spacing: _geoTagPage._margin * 2

            Card {
                objectName: "geoTagStatusCard"
                visible: _controller.inProgress || _controller.errorMessage !== "" || _controller.taggedCount > 0

                RowLayout {
                    Layout.fillWidth: true
                    visible: _controller.inProgress
                    spacing: _geoTagPage._margin

                    BusyIndicator {
                        running: _controller.inProgress
                        Layout.preferredWidth: ScreenTools.defaultFontPixelHeight * 2
                        Layout.preferredHeight: ScreenTools.defaultFontPixelHeight * 2
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        ZVRLabel { text: qsTr("Geotagging in progress..."); font.bold: true }
                        ZVRProgressBar {
                            objectName: "geoTagProgressBar"
                            Layout.fillWidth: true
                            from: 0
                            to: 100
                            value: _controller.progress
                        }
                    }
                }

                ZVRLabel {
                    objectName: "geoTagErrorLabel"
                    Layout.fillWidth: true
                    visible: _controller.errorMessage !== "" && !_controller.inProgress
                    text: _controller.errorMessage
                    textFormat: Text.PlainText
                    color: _palette.colorRed
                    font.bold: true
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                }

                ZVRLabel {
                    objectName: "geoTagResultLabel"
                    Layout.fillWidth: true
                    visible: _controller.taggedCount > 0 && !_controller.inProgress
                    text: _geoTagPage.resultText()
                    textFormat: Text.PlainText
                    color: _controller.failedCount > 0 ? _palette.colorOrange : _palette.colorGreen
                    font.bold: true
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                }
            }

            Card {
                RowLayout {
                    spacing: _geoTagPage._margin
                    StepBadge { objectName: "geoTagLogBadge"; digit: "1"; done: _controller.logFile !== "" }
                    ZVRLabel { text: qsTr("Select Flight Log"); font.bold: true }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: _geoTagPage._margin
                    ZVRButton {
                        objectName: "geoTagLogBrowse"
                        text: qsTr("Browse...")
                        enabled: !_controller.inProgress
                        onClicked: _logDialog.openForLoad()
                    }
                    ZVRLabel {
                        objectName: "geoTagLogLabel"
                        Layout.fillWidth: true
                        text: _controller.logFile !== "" ? _controller.logFile : qsTr("No file selected")
                        textFormat: Text.PlainText
                        opacity: _controller.logFile !== "" ? 1.0 : 0.5
                        elide: Text.ElideMiddle
                    }
                }
                ZVRFileDialog {
                    id: _logDialog
                    objectName: "geoTagLogDialog"
                    title: qsTr("Select Flight Log")
                    nameFilters: [qsTr("Flight logs (*.ulg *.bin)"), qsTr("ULog (*.ulg)"), qsTr("DataFlash (*.bin)"), qsTr("All Files (*)")]
                    defaultSuffix: "ulg"
                    onAcceptedForLoad: (file) => {
                        _controller.logFile = file
                        close()
                    }
                }
            }

            Card {
                RowLayout {
                    spacing: _geoTagPage._margin
                    StepBadge { objectName: "geoTagImageBadge"; digit: "2"; done: _controller.imageDirectory !== "" }
                    ZVRLabel { text: qsTr("Select Image Folder"); font.bold: true }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: _geoTagPage._margin
                    ZVRButton {
                        objectName: "geoTagImageBrowse"
                        text: qsTr("Browse...")
                        enabled: !_controller.inProgress
                        onClicked: _imageDialog.openForLoad()
                    }
                    ZVRLabel {
                        objectName: "geoTagImageLabel"
                        Layout.fillWidth: true
                        text: _controller.imageDirectory !== "" ? _controller.imageDirectory : qsTr("No folder selected")
                        textFormat: Text.PlainText
                        opacity: _controller.imageDirectory !== "" ? 1.0 : 0.5
                        elide: Text.ElideMiddle
                    }
                }
                ZVRFileDialog {
                    id: _imageDialog
                    objectName: "geoTagImageDialog"
                    title: qsTr("Select Image Folder")
                    selectFolder: true
                    onAcceptedForLoad: (folder) => _controller.imageDirectory = folder
                }
            }

            Card {
                RowLayout {
                    spacing: _geoTagPage._margin
                    StepBadge { digit: "3" }
                    ZVRLabel { text: qsTr("Output Folder (Optional)"); font.bold: true }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: _geoTagPage._margin
                    ZVRButton {
                        objectName: "geoTagSaveBrowse"
                        text: qsTr("Browse...")
                        enabled: !_controller.inProgress
                        onClicked: _saveDialog.openForLoad()
                    }
                    ZVRLabel {
                        objectName: "geoTagSaveLabel"
                        Layout.fillWidth: true
                        text: _controller.saveDirectory !== "" ? _controller.saveDirectory
                                                               : (_controller.imageDirectory !== "" ? _controller.imageDirectory + "/TAGGED"
                                                                                                     : qsTr("Default: /TAGGED subfolder"))
                        textFormat: Text.PlainText
                        opacity: _controller.saveDirectory !== "" ? 1.0 : 0.5
                        elide: Text.ElideMiddle
                    }
                }
                ZVRFileDialog {
                    id: _saveDialog
                    objectName: "geoTagSaveDialog"
                    title: qsTr("Select Output Folder")
                    selectFolder: true
                    onAcceptedForLoad: (folder) => _controller.saveDirectory = folder
                }
            }

            Card {
                ZVRLabel { text: qsTr("Advanced Options"); font.bold: true }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: _geoTagPage._margin
                    ZVRLabel { text: qsTr("Time Offset (seconds):") }
                    ZVRTextField {
                        objectName: "geoTagTimeOffset"
                        Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 10
                        text: _controller.timeOffsetSecs.toFixed(1)
                        enabled: !_controller.inProgress
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        // Numbers are typed with a decimal point throughout the program, whatever the
                        // interface language; the validator must not take the language's comma instead.
                        validator: DoubleValidator { bottom: -3600; top: 3600; decimals: 1; locale: "C" }
                        onEditingFinished: {
                            var value = parseFloat(text)
                            _controller.timeOffsetSecs = isNaN(value) ? 0 : value
                            text = Qt.binding(() => _controller.timeOffsetSecs.toFixed(1))
                        }
                    }
                    ZVRLabel {
                        Layout.fillWidth: true
                        text: qsTr("Adjust if camera clock differs from flight log")
                        opacity: 0.7
                        font.pointSize: ScreenTools.smallFontPointSize
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: _geoTagPage._margin
                    ZVRCheckBox {
                        objectName: "geoTagPreview"
                        text: qsTr("Preview mode (don't write files)")
                        checked: _controller.previewMode
                        enabled: !_controller.inProgress
                        onClicked: _controller.previewMode = checked
                    }
                    ZVRLabel {
                        text: qsTr("Verify time offset before committing")
                        opacity: 0.7
                        font.pointSize: ScreenTools.smallFontPointSize
                    }
                }
            }

            ZVRButton {
                objectName: "geoTagActionButton"
                anchors.horizontalCenter: parent.horizontalCenter
                // Never narrower than its text with its padding (a longer translation).
                width: Math.max(ScreenTools.defaultFontPixelWidth * 20, implicitWidth)
                text: _controller.inProgress ? qsTr("Cancel") : (_controller.previewMode ? qsTr("Preview") : qsTr("Start Tagging"))
                enabled: (_controller.logFile !== "" && _controller.imageDirectory !== "") || _controller.inProgress
                onClicked: {
                    if (_controller.inProgress) {
                        _controller.cancelTagging()
                    } else {
                        _controller.startTagging()
                    }
                }
            }

            Rectangle {
                objectName: "geoTagImageList"
                width: parent.width
                height: Math.max(ScreenTools.defaultFontPixelHeight * 10, _geoTagPage.availableHeight - y)
                radius: _geoTagPage._margin / 2
                color: _palette.windowShade
                visible: _controller.imageModel.count > 0

                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: _geoTagPage._margin
                    spacing: _geoTagPage._margin / 2

                    RowLayout {
                        Layout.fillWidth: true
                        ZVRLabel {
                            objectName: "geoTagImageCount"
                            text: qsTr("Images (%1)").arg(_controller.imageModel.count)
                            font.bold: true
                        }
                        Item { Layout.fillWidth: true }
                        Repeater {
                            model: [
                                { label: qsTr("Pending"), status: 0 },
                                { label: qsTr("Processing"), status: 1 },
                                { label: qsTr("Tagged"), status: 2 },
                                { label: qsTr("Skipped"), status: 3 },
                                { label: qsTr("Failed"), status: 4 }
                            ]
                            RowLayout {
                                required property var modelData
                                spacing: _geoTagPage._margin / 2
                                Rectangle {
                                    width: 10
                                    height: 10
                                    radius: 2
                                    color: _geoTagPage.statusColor(modelData.status)
                                }
                                ZVRLabel { text: modelData.label; font.pointSize: ScreenTools.smallFontPointSize }
                            }
                        }
                    }

                    Rectangle {
                        Layout.fillWidth: true
                        height: 1
                        color: _palette.text
                        opacity: 0.2
                    }

                    ListView {
                        objectName: "geoTagImageListView"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        clip: true
                        model: _controller.imageModel

                        delegate: Rectangle {
                            required property int index
                            required property string fileName
                            required property int status
                            required property string statusString
                            required property string errorMessage
                            required property var coordinate

                            objectName: "geoTagRow_" + fileName
                            width: ListView.view.width
                            height: ScreenTools.defaultFontPixelHeight * 2
                            color: index % 2 === 0 ? "transparent" : _palette.window

                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: _geoTagPage._margin / 2
                                anchors.rightMargin: _geoTagPage._margin / 2
                                spacing: _geoTagPage._margin

                                Rectangle {
                                    width: ScreenTools.defaultFontPixelHeight * 0.8
                                    height: width
                                    radius: 2
                                    color: _geoTagPage.statusColor(status)

                                    SequentialAnimation on opacity {
                                        running: status === 1
                                        loops: Animation.Infinite
                                        NumberAnimation { to: 0.3; duration: 500 }
                                        NumberAnimation { to: 1.0; duration: 500 }
                                    }
                                }
                                ZVRLabel {
                                    Layout.fillWidth: true
                                    text: fileName
                                    textFormat: Text.PlainText
                                    elide: Text.ElideMiddle
                                }
                                ZVRLabel {
                                    objectName: "geoTagCoordinate"
                                    Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 20
                                    visible: status === 2
                                    text: coordinate && coordinate.isValid
                                          ? coordinate.latitude.toFixed(6) + ", " + coordinate.longitude.toFixed(6) : ""
                                    font.pointSize: ScreenTools.smallFontPointSize
                                    opacity: 0.7
                                }
                                ZVRLabel {
                                    objectName: "geoTagStatus"
                                    Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 12
                                    horizontalAlignment: Text.AlignRight
                                    elide: Text.ElideRight
                                    text: errorMessage !== "" ? errorMessage : statusString
                                    textFormat: Text.PlainText
                                    font.pointSize: ScreenTools.smallFontPointSize
                                    color: status === 4 ? _palette.colorRed : (status === 3 ? _palette.colorOrange : _palette.text)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
