import QtQuick
import QtMultimedia

import Zelvaro
import Zelvaro.Controls

import "FlyViewVideoMath.js" as VideoMath

// The picture of the video: the stream or the USB camera scaled by the fit setting,
// a placeholder while there is neither, grid lines, the thermal picture and pinch zoom.
Item {
    id: _root
    clip: true

    property bool useSmallFont: true
    // Below the window's header, where the small thermal window sits.
    property real headerHeight: ScreenTools.toolbarHeight

    readonly property var _videoManager: Zelvaro.videoManager
    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property var _cameraManager: _activeVehicle ? _activeVehicle.cameraManager : null
    readonly property var _camera: {
        if (!_cameraManager || !_cameraManager.cameras) {
            return null
        }
        var index = _cameraManager.currentCamera
        return index >= 0 && index < _cameraManager.cameras.count ? _cameraManager.cameras.get(index) : null
    }
    readonly property var _videoSettings: Zelvaro.settingsManager ? Zelvaro.settingsManager.videoSettings : null
    readonly property int _fitMode: _videoSettings && _videoSettings.videoFit ? _videoSettings.videoFit.rawValue : VideoMath.FitHeight
    readonly property bool _gridLines: _videoSettings && _videoSettings.gridLines ? _videoSettings.gridLines.rawValue : false
    readonly property bool _streamEnabled: _videoSettings && _videoSettings.streamEnabled ? _videoSettings.streamEnabled.rawValue : true
    readonly property bool _decoding: _videoManager ? _videoManager.decoding : false
    readonly property bool _isUvc: _videoManager ? _videoManager.isUvc : false
    readonly property bool _fullScreen: _videoManager ? _videoManager.fullScreen : false
    readonly property bool _hasThermal: _videoManager ? _videoManager.hasThermal : false
    // A video output brings up the media back end and a GL context of its own: made only once
    // the manager is about to play into it, not for the first frame.
    readonly property bool _outputsNeeded: _videoManager ? _videoManager.videoOutputsNeeded : true

    readonly property real _aspectRatio: {
        var uvc = _uvcLoader.item
        if (_isUvc && uvc && uvc.ready) {
            return uvc.implicitWidth / uvc.implicitHeight
        }
        return _videoManager ? _videoManager.aspectRatio : 0
    }
    readonly property var _pictureSize: VideoMath.pictureSize(width, height, _aspectRatio, _fitMode)

    readonly property alias camera: _root._camera
    readonly property var videoContent: _videoContentLoader.item
    readonly property var thermalVideo: _thermalVideoLoader.item
    readonly property alias uvcLoader: _uvcLoader

    function getWidth() { return _pictureSize.width }
    function getHeight() { return _pictureSize.height }

    // Nothing to show: the placeholder with why.
    Image {
        objectName: "noVideoBackground"
        anchors.fill: parent
        source: "/res/NoVideoBackground.jpg"
        fillMode: Image.PreserveAspectCrop
        visible: !_root._decoding && !_root._isUvc

        Rectangle {
            anchors.centerIn: parent
            width: _noVideoLabel.contentWidth + ScreenTools.defaultFontPixelHeight
            height: _noVideoLabel.contentHeight + ScreenTools.defaultFontPixelHeight
            radius: ScreenTools.defaultFontPixelWidth / 2
            color: "black"
            opacity: 0.5
        }

        ZVRLabel {
            id: _noVideoLabel
            objectName: "noVideoLabel"
            anchors.centerIn: parent
            text: _root._streamEnabled ? qsTr("WAITING FOR VIDEO") : qsTr("VIDEO DISABLED")
            font.bold: true
            color: "white"
            font.pointSize: _root.useSmallFont ? ScreenTools.smallFontPointSize : ScreenTools.largeFontPointSize
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
        visible: _root._decoding || _root._isUvc

        // The picture area, centred; what does not fit is clipped by the root.
        Item {
            id: _pictureArea
            anchors.centerIn: parent
            width: _root.getWidth()
            height: _root.getHeight()

            Loader {
                id: _uvcLoader
                anchors.fill: parent
                source: _root._isUvc ? "qrc:/qml/Zelvaro/FlyView/FlightDisplayViewUVC.qml"
                                     : "qrc:/qml/Zelvaro/FlyView/FlightDisplayViewDummy.qml"
            }

            Loader {
                id: _videoContentLoader
                anchors.fill: parent
                active: _root._outputsNeeded
                sourceComponent: FlightDisplayViewVideoOutput {
                    visible: _root._decoding
                    fillMode: _root._fitMode === VideoMath.Fill ? VideoOutput.PreserveAspectCrop : VideoOutput.PreserveAspectFit
                }
            }

            Repeater {
                model: _root._gridLines && !_root._fullScreen ? [0.33, 0.66] : []
                delegate: Item {
                    anchors.fill: parent
                    required property real modelData
                    Rectangle {
                        x: parent.width * modelData
                        width: 1
                        height: parent.height
                        color: "white"
                        opacity: 0.5
                    }
                    Rectangle {
                        y: parent.height * modelData
                        width: parent.width
                        height: 1
                        color: "white"
                        opacity: 0.5
                    }
                }
            }
        }
    }

    // The camera's thermal stream over the main one.
    Loader {
        id: _thermalVideoLoader
        active: _root._outputsNeeded
        sourceComponent: FlightDisplayViewVideoOutput {
            objectName: "thermalVideo"
            readonly property var _placement: VideoMath.thermalPlacement(
                _root._camera ? _root._camera.thermalMode : VideoMath.ThermalOff, _root.width, _root.height,
                _root._videoManager ? _root._videoManager.thermalAspectRatio : 1,
                _root._camera ? _root._camera.thermalOpacity : 100,
                ScreenTools.defaultFontPixelHeight, ScreenTools.defaultFontPixelWidth, _root.headerHeight)
            visible: _root._hasThermal && _root._camera !== null && _root._camera.thermalMode !== VideoMath.ThermalOff
            x: _placement.x
            y: _placement.y
            width: _placement.width
            height: _placement.height
            opacity: _placement.opacity
            fillMode: VideoOutput.PreserveAspectFit
        }
    }

    PinchArea {
        anchors.fill: parent
        enabled: _root._camera !== null && _root._camera.hasZoom
        pinch.minimumScale: 0
        pinch.maximumScale: 100

        onPinchUpdated: (pinch) => {
            var step = VideoMath.pinchZoomStep(pinch.scale)
            if (step !== 0 && _root._camera) {
                _root._camera.stepZoom(step)
            }
        }
    }

    // Obstacle distances and the proximity radar; distance labels only in the full window.
    ProximityRadarVideoView {
    }

    ObstacleDistanceOverlayVideo {
        showText: !_root.useSmallFont
    }

    Connections {
        target: _root._videoManager
        ignoreUnknownSignals: true
        function onImageFileChanged(filename) {
            const output = _videoContentLoader.item
            if (!output) {
                console.error("Error capturing video frame: no video output")
                return
            }
            output.grabToImage(function(result) {
                if (!result.saveToFile(filename)) {
                    console.error("Error capturing video frame")
                }
            })
        }
    }
}
