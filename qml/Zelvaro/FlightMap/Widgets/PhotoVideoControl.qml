import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

import "FlightMapWidgetsMath.js" as WidgetsMath

// The camera capture panel of the active vehicle's current camera; hidden while the vehicle
// has no camera.
Rectangle {
    id: _root
    // Implicit, so that a Loader or a layout holding the panel takes its size from it.
    implicitWidth: _layout.width + _margin * 2
    // Given less height than it wants, the zoom slider gives way, by at most this much.
    implicitHeight: _layout.implicitHeight + _margin * 2
    readonly property real shrinkableHeight: _zoomColumn.visible
                                             ? Math.max(0, _zoomSlider.implicitHeight - _zoomSlider.Layout.minimumHeight) : 0
    radius: ScreenTools.defaultFontPixelHeight / 2
    color: Qt.rgba(Zelvaro.globalPalette.window.r, Zelvaro.globalPalette.window.g, Zelvaro.globalPalette.window.b, 0.5)

    // The vehicle's current camera when none is given; tests and views may hand one in.
    property var camera: _cameraManager ? _cameraManager.currentCameraInstance : null

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property var _cameraManager: _activeVehicle && _activeVehicle.cameraManager ? _activeVehicle.cameraManager : null
    readonly property var _camera: camera
    readonly property real _margin: ScreenTools.defaultFontPixelWidth / 2
    readonly property real _buttonSize: ScreenTools.defaultFontPixelWidth * 6

    readonly property bool _hasModes: !!_camera && !!_camera.hasModes
    readonly property bool _photoMode: !!_camera && WidgetsMath.isPhotoMode(_camera.cameraMode)
    readonly property bool _photoIdle: !_camera || !WidgetsMath.photosCapturing(_camera.capturePhotosState)
    readonly property bool _videoIdle: !_camera || !WidgetsMath.videoCapturing(_camera.captureVideoState)
    readonly property bool _videoButtonVisible: !!_camera && (_hasModes ? !_photoMode : !!_camera.capturesVideo)
    readonly property bool _photoButtonVisible: !!_camera && (_hasModes ? _photoMode : (!!_camera.hasVideoStream || !!_camera.capturesPhotos))
    readonly property int _photoCount: _activeVehicle && _activeVehicle.cameraTriggerPoints ? _activeVehicle.cameraTriggerPoints.count : 0

    visible: !!_camera && (!!_camera.capturesVideo || !!_camera.capturesPhotos || !!_camera.hasTracking || !!_camera.hasVideoStream)

    // Clicks stop here rather than reaching the map.
    MouseArea { anchors.fill: parent }

    ColumnLayout {
        id: _layout
        x: _root._margin
        y: _root._margin
        height: _root.height - _root._margin * 2
        spacing: _root._margin

        ColumnLayout {
            id: _zoomColumn
            visible: !!_root._camera && !!_root._camera.hasZoom
            Layout.alignment: Qt.AlignHCenter
            Layout.fillHeight: true
            ZVRLabel { text: qsTr("Zoom"); font.pointSize: ScreenTools.smallFontPointSize; Layout.alignment: Qt.AlignHCenter }
            Slider {
                id: _zoomSlider
                objectName: "zoomSlider"
                orientation: Qt.Vertical
                from: 0
                to: 100
                live: true
                value: _root._camera && _root._camera.zoomLevel !== undefined ? _root._camera.zoomLevel : 0
                onMoved: if (_root._camera) _root._camera.zoomLevel = value
                Layout.alignment: Qt.AlignHCenter
                Layout.fillHeight: true
                Layout.maximumHeight: implicitHeight
                Layout.minimumHeight: ScreenTools.defaultFontPixelHeight * 3
            }
        }

        ZVRLabel {
            text: _root._camera && _root._camera.modelName ? _root._camera.modelName : ""
            visible: !!_root._cameraManager && !!_root._cameraManager.cameras && _root._cameraManager.cameras.count > 1
            Layout.alignment: Qt.AlignHCenter
        }

        // Video on the left, photo on the right; the selected side is highlighted.
        Rectangle {
            objectName: "modeSwitch"
            visible: _root._hasModes
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: ScreenTools.defaultFontPixelWidth * 10
            implicitHeight: implicitWidth / 2
            radius: implicitHeight / 2
            color: Zelvaro.globalPalette.windowShadeLight

            Repeater {
                model: [{ photo: false, image: "/qmlimages/camera_video.svg" }, { photo: true, image: "/qmlimages/camera_photo.svg" }]
                Rectangle {
                    objectName: modelData.photo ? "photoModeButton" : "videoModeButton"
                    readonly property bool _selected: _root._photoMode === modelData.photo
                    width: parent.height
                    height: width
                    radius: width / 2
                    x: modelData.photo ? parent.width - width : 0
                    color: _selected ? Zelvaro.globalPalette.window : Zelvaro.globalPalette.windowShadeLight
                    border.width: _selected ? 1 : 0
                    border.color: Zelvaro.globalPalette.text
                    ZVRColoredImage {
                        anchors.fill: parent
                        anchors.margins: parent.width * 0.2
                        source: modelData.image
                        color: parent._selected ? Zelvaro.globalPalette.colorGreen : Zelvaro.globalPalette.text
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            if (modelData.photo) {
                                if (WidgetsMath.canSwitchToPhoto(_root._photoMode, _root._videoIdle)) {
                                    _root._camera.setCameraModePhoto()
                                }
                            } else if (WidgetsMath.canSwitchToVideo(_root._photoMode, _root._photoIdle)) {
                                _root._camera.setCameraModeVideo()
                            }
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: _root._margin

            ColumnLayout {
                visible: _root._videoButtonVisible
                ZVRLabel { text: qsTr("Video"); font.pointSize: ScreenTools.smallFontPointSize; visible: _root._photoButtonVisible; Layout.alignment: Qt.AlignHCenter }
                Rectangle {
                    id: _videoButton
                    objectName: "videoButton"
                    enabled: !!_root._camera && _root._camera.captureVideoState !== WidgetsMath.kCaptureVideoDisabled
                    implicitWidth: _root._buttonSize
                    implicitHeight: implicitWidth
                    radius: width / 2
                    ZVRPalette { id: _videoPalette; colorGroupEnabled: _videoButton.enabled }
                    color: _videoPalette.button
                    border.width: 1
                    border.color: _videoPalette.buttonBorder
                    Rectangle {
                        anchors.centerIn: parent
                        width: parent.width * 0.75
                        height: width
                        radius: width / 2
                        color: _videoPalette.buttonBorder
                    }
                    Rectangle {
                        anchors.centerIn: parent
                        readonly property bool _capturing: !_root._videoIdle
                        width: parent.width * (_capturing ? 0.5 : 0.75)
                        height: width
                        radius: _capturing ? ScreenTools.defaultFontPixelWidth * 0.5 : width / 2
                        color: _videoPalette.videoCaptureButtonColor
                        border.width: 1
                        border.color: _videoPalette.buttonBorder
                    }
                    MouseArea { anchors.fill: parent; onClicked: _root._camera.toggleVideoRecording() }
                }
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: _recordTime.width + _root._margin
                    implicitHeight: _recordTime.height
                    color: _root._videoIdle ? "transparent" : Zelvaro.globalPalette.videoCaptureButtonColor
                    ZVRLabel {
                        id: _recordTime
                        objectName: "recordTime"
                        anchors.centerIn: parent
                        text: _root._videoIdle || !_root._camera ? "00:00:00" : _root._camera.recordTimeStr
                    }
                }
            }

            Rectangle {
                visible: _root._videoButtonVisible && _root._photoButtonVisible
                implicitWidth: 1
                Layout.fillHeight: true
                color: Zelvaro.globalPalette.text
            }

            ColumnLayout {
                visible: _root._photoButtonVisible
                ZVRLabel { text: qsTr("Photo"); font.pointSize: ScreenTools.smallFontPointSize; visible: _root._videoButtonVisible; Layout.alignment: Qt.AlignHCenter }
                Rectangle {
                    id: _photoButton
                    objectName: "photoButton"
                    enabled: !!_root._camera && _root._camera.capturePhotosState !== WidgetsMath.kCapturePhotosDisabled
                    implicitWidth: _root._buttonSize
                    implicitHeight: implicitWidth
                    radius: width / 2
                    ZVRPalette { id: _photoPalette; colorGroupEnabled: _photoButton.enabled }
                    color: _photoPalette.button
                    border.width: 1
                    border.color: _photoPalette.buttonBorder
                    Rectangle {
                        anchors.centerIn: parent
                        readonly property bool _capturing: !_root._photoIdle
                        width: parent.width * (_capturing ? 0.5 : 0.75)
                        height: width
                        radius: _capturing ? ScreenTools.defaultFontPixelWidth * 0.5 : width / 2
                        color: _photoPalette.photoCaptureButtonColor
                        border.width: 1
                        border.color: _photoPalette.buttonBorder
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            const action = WidgetsMath.photoButtonAction(_root._camera.capturePhotosState)
                            if (action === "stop") {
                                _root._camera.stopTakePhoto()
                            } else if (action === "take") {
                                _root._camera.takePhoto()
                            }
                        }
                    }
                }
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: _photoCountLabel.width + _root._margin
                    implicitHeight: _photoCountLabel.height
                    color: _root._photoIdle ? "transparent" : Zelvaro.globalPalette.photoCaptureButtonColor
                    ZVRLabel {
                        id: _photoCountLabel
                        objectName: "photoCount"
                        anchors.centerIn: parent
                        // On the capture colour while a photo is taken: the window colour reads there.
                        color: _root._photoIdle ? Zelvaro.globalPalette.text : Zelvaro.globalPalette.window
                        text: WidgetsMath.photoCountText(_root._photoCount)
                    }
                }
            }
        }

        ZVRLabel {
            text: qsTr("Free: ") + (_root._camera ? _root._camera.storageFreeStr : "")
            visible: !!_root._camera && _root._camera.storageStatus === 2
        }
        ZVRLabel {
            text: qsTr("Battery: ") + (_root._camera ? _root._camera.batteryRemainingStr : "")
            visible: !!_root._camera && _root._camera.batteryRemaining >= 0
        }

        ColumnLayout {
            visible: !!_root._camera && !!_root._camera.hasTracking
            Layout.alignment: Qt.AlignHCenter
            Rectangle {
                objectName: "trackingButton"
                implicitWidth: _root._buttonSize
                implicitHeight: implicitWidth
                border.width: 3
                border.color: Zelvaro.globalPalette.buttonText
                color: _root._camera && _root._camera.trackingEnabled ? Zelvaro.globalPalette.colorRed : Zelvaro.globalPalette.windowShadeLight
                ZVRColoredImage {
                    anchors.fill: parent
                    anchors.margins: parent.width * 0.2
                    source: "/qmlimages/TrackingIcon.svg"
                    color: Zelvaro.globalPalette.text
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: _root._camera.trackingEnabled = !_root._camera.trackingEnabled
                }
            }
            ZVRLabel { text: qsTr("Camera Tracking"); Layout.alignment: Qt.AlignHCenter }
        }

        ZVRColoredImage {
            objectName: "cameraSettingsButton"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: ScreenTools.defaultFontPixelHeight * 1.5
            implicitHeight: implicitWidth
            source: "/res/gear-black.svg"
            color: Zelvaro.globalPalette.text
            MouseArea { anchors.fill: parent; onClicked: _root.openSettings() }
        }
    }

    function openSettings() {
        return _settingsFactory.open()
    }

    ZVRPopupDialogFactory {
        id: _settingsFactory
        dialogComponent: _settingsComponent
    }
    ZVRPopupDialogFactory {
        id: _confirmFactory
        dialogComponent: _confirmComponent
    }
    Component {
        id: _confirmComponent
        ZVRSimpleMessageDialog { objectName: "cameraConfirmDialog"; buttons: Dialog.Yes | Dialog.No }
    }

    Component {
        id: _settingsComponent
        ZVRPopupDialog {
            id: _settingsDialog
            objectName: "cameraSettingsDialog"
            title: qsTr("Settings")
            buttons: Dialog.Close

            readonly property var _camera: _root._camera
            readonly property var _manager: _root._cameraManager
            readonly property var _videoSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.videoSettings : null
            readonly property bool _thermal: !!_camera && !!_camera.thermalStreamInstance
            readonly property var _rows: WidgetsMath.cameraSettingsRows(_camera, _manager)

            function confirm(title, text, action) {
                return _confirmFactory.open({ title: title, text: text, acceptFunction: action })
            }

            GridLayout {
                columns: 2
                columnSpacing: ScreenTools.defaultFontPixelWidth
                rowSpacing: ScreenTools.defaultFontPixelHeight / 2

                ZVRLabel { text: qsTr("Camera"); visible: _settingsDialog._rows.camera }
                ZVRComboBox {
                    objectName: "cameraCombo"
                    visible: _settingsDialog._rows.camera
                    model: _settingsDialog._manager && _settingsDialog._manager.cameraLabels ? _settingsDialog._manager.cameraLabels : []
                    currentIndex: _settingsDialog._manager && _settingsDialog._manager.currentCamera !== undefined ? _settingsDialog._manager.currentCamera : 0
                    onActivated: (index) => _settingsDialog._manager.currentCamera = index
                }

                ZVRLabel { text: qsTr("Video Stream"); visible: _settingsDialog._rows.stream }
                ZVRComboBox {
                    objectName: "streamCombo"
                    visible: _settingsDialog._rows.stream
                    model: _settingsDialog._camera && _settingsDialog._camera.streamLabels ? _settingsDialog._camera.streamLabels : []
                    currentIndex: _settingsDialog._camera && _settingsDialog._camera.currentStream !== undefined ? _settingsDialog._camera.currentStream : 0
                    onActivated: (index) => _settingsDialog._camera.currentStream = index
                }

                ZVRLabel { text: qsTr("Thermal View Mode"); visible: _settingsDialog._rows.thermal }
                ZVRComboBox {
                    objectName: "thermalCombo"
                    visible: _settingsDialog._rows.thermal
                    model: [qsTr("Off"), qsTr("Blend"), qsTr("Full"), qsTr("Picture In Picture")]
                    currentIndex: _settingsDialog._camera && _settingsDialog._camera.thermalMode !== undefined ? _settingsDialog._camera.thermalMode : 0
                    onActivated: (index) => _settingsDialog._camera.thermalMode = index
                }

                ZVRLabel { text: qsTr("Blend Opacity"); visible: _settingsDialog._rows.blend }
                ZVRSlider {
                    visible: _settingsDialog._rows.blend
                    from: 0
                    to: 100
                    live: true
                    value: _settingsDialog._camera && _settingsDialog._camera.thermalOpacity !== undefined ? _settingsDialog._camera.thermalOpacity : 0
                    onMoved: _settingsDialog._camera.thermalOpacity = value
                }

                Repeater {
                    model: _settingsDialog._camera && _settingsDialog._camera.activeSettings ? _settingsDialog._camera.activeSettings : []
                    delegate: ZVRLabel {
                        readonly property var _fact: _settingsDialog._camera.getFact(modelData)
                        text: _fact ? _fact.shortDescription : modelData
                        Layout.row: 10 + index
                        Layout.column: 0
                    }
                }
                Repeater {
                    model: _settingsDialog._camera && _settingsDialog._camera.activeSettings ? _settingsDialog._camera.activeSettings : []
                    delegate: Loader {
                        readonly property var _fact: _settingsDialog._camera.getFact(modelData)
                        Layout.row: 10 + index
                        Layout.column: 1
                        sourceComponent: {
                            switch (WidgetsMath.factControlKind(_fact)) {
                            case "checkbox": return _factCheck
                            case "combo": return _factCombo
                            case "slider": return _factSlider
                            default: return _factText
                            }
                        }
                        Component {
                            id: _factCheck
                            ZVRCheckBoxSlider {
                                enabled: !_fact.readOnly
                                checked: !!_fact.rawValue
                                onClicked: _fact.rawValue = checked ? 1 : 0
                            }
                        }
                        Component {
                            id: _factCombo
                            ZVRComboBox {
                                objectName: "cameraSettingCombo"
                                enabled: !_fact.readOnly
                                model: _fact.enumStrings
                                // A new option list (another setting narrowed it) resets the
                                // index; it is bound to the camera's value again, later, since
                                // reading an unlisted value adds it to the list.
                                function _bindIndex() { currentIndex = Qt.binding(function() { return _fact.enumIndex }) }
                                Component.onCompleted: _bindIndex()
                                onModelChanged: Qt.callLater(_bindIndex)
                                onActivated: (index) => _fact.rawValue = _fact.enumValues[index]
                            }
                        }
                        Component {
                            id: _factSlider
                            ZVRSlider {
                                property bool _loaded: false
                                enabled: !_fact.readOnly
                                from: _fact.min
                                to: _fact.max
                                stepSize: _fact.increment
                                live: false
                                Component.onCompleted: { value = _fact.rawValue; _loaded = true }
                                onValueChanged: if (_loaded) _fact.rawValue = value
                            }
                        }
                        Component {
                            id: _factText
                            ZVRTextField {
                                enabled: !_fact.readOnly
                                text: _fact.valueString !== undefined ? _fact.valueString : String(_fact.rawValue)
                                // A value the camera's setting refuses leaves the field showing the kept one.
                                onEditingFinished: {
                                    _fact.rawValue = text
                                    text = Qt.binding(() => _fact.valueString !== undefined ? _fact.valueString : String(_fact.rawValue))
                                }
                            }
                        }
                    }
                }

                ZVRLabel { text: qsTr("Photo Mode"); visible: _settingsDialog._rows.photoMode; Layout.row: 100; Layout.column: 0 }
                ZVRComboBox {
                    objectName: "photoModeCombo"
                    visible: _settingsDialog._rows.photoMode
                    Layout.row: 100
                    Layout.column: 1
                    model: [qsTr("Single"), qsTr("Time Lapse")]
                    function _cameraMode() {
                        return _settingsDialog._camera && _settingsDialog._camera.photoCaptureMode !== undefined ? _settingsDialog._camera.photoCaptureMode : 0
                    }
                    currentIndex: _cameraMode()
                    // A camera may refuse the mode (the simulated one takes no time-lapse):
                    // the list shows what it holds, not what was picked.
                    onActivated: (index) => {
                        _settingsDialog._camera.photoCaptureMode = index
                        currentIndex = Qt.binding(_cameraMode)
                    }
                }

                ZVRLabel { text: qsTr("Photo Interval (seconds)"); visible: _settingsDialog._rows.photoInterval; Layout.row: 101; Layout.column: 0 }
                ZVRSlider {
                    visible: _settingsDialog._rows.photoInterval
                    Layout.row: 101
                    Layout.column: 1
                    from: 1
                    to: 60
                    stepSize: 1
                    live: true
                    displayValue: true
                    value: _settingsDialog._camera && _settingsDialog._camera.photoLapse !== undefined ? _settingsDialog._camera.photoLapse : 1
                    onMoved: _settingsDialog._camera.photoLapse = value
                }

                ZVRLabel { text: qsTr("Video Grid Lines"); visible: _settingsDialog._rows.video; Layout.row: 102; Layout.column: 0 }
                ZVRCheckBoxSlider {
                    visible: _settingsDialog._rows.video
                    Layout.row: 102
                    Layout.column: 1
                    checked: !!_settingsDialog._videoSettings && !!_settingsDialog._videoSettings.gridLines.rawValue
                    onClicked: if (_settingsDialog._videoSettings) _settingsDialog._videoSettings.gridLines.rawValue = checked ? 1 : 0
                }

                ZVRLabel { text: qsTr("Video Screen Fit"); visible: _settingsDialog._rows.video; Layout.row: 103; Layout.column: 0 }
                ZVRComboBox {
                    visible: _settingsDialog._rows.video
                    Layout.row: 103
                    Layout.column: 1
                    model: _settingsDialog._videoSettings ? _settingsDialog._videoSettings.videoFit.enumStrings : []
                    currentIndex: _settingsDialog._videoSettings ? _settingsDialog._videoSettings.videoFit.enumIndex : 0
                    onActivated: (index) => _settingsDialog._videoSettings.videoFit.rawValue = _settingsDialog._videoSettings.videoFit.enumValues[index]
                }

                ZVRLabel { text: qsTr("Reset Camera Defaults"); Layout.row: 104; Layout.column: 0 }
                ZVRButton {
                    objectName: "cameraResetButton"
                    Layout.row: 104
                    Layout.column: 1
                    text: qsTr("Reset")
                    onClicked: _settingsDialog.confirm(qsTr("Reset Camera to Factory Settings"), qsTr("Confirm resetting all settings?"),
                                                       function() { _settingsDialog._camera.resetSettings() })
                }

                ZVRLabel { text: qsTr("Storage"); visible: _settingsDialog._rows.storage; Layout.row: 105; Layout.column: 0 }
                ZVRButton {
                    objectName: "cameraFormatButton"
                    visible: _settingsDialog._rows.storage
                    Layout.row: 105
                    Layout.column: 1
                    text: qsTr("Format")
                    onClicked: _settingsDialog.confirm(qsTr("Format Camera Storage"), qsTr("Confirm erasing all files?"),
                                                       function() { _settingsDialog._camera.formatCard() })
                }
            }
        }
    }
}
