import QtQuick
import QtMultimedia

import Zelvaro

// A camera attached to this computer, chosen by the video manager's uvcVideoSourceID (its
// description), else the system's default camera. The picture is cropped to fill, centred
// and clipped; implicitWidth and implicitHeight carry the camera's resolution so the video
// view can size the picture by the camera's own aspect.
Rectangle {
    id: _root
    anchors.fill: parent
    color: Qt.rgba(0, 0, 0, 0.75)
    clip: true
    implicitWidth: _resolution.width
    implicitHeight: _resolution.height

    // Set once the camera reports a resolution.
    readonly property bool ready: _resolution.width > 0 && _resolution.height > 0
    property size _resolution: Qt.size(0, 0)

    function _findDevice() {
        var name = Zelvaro.videoManager ? Zelvaro.videoManager.uvcVideoSourceID : ""
        var inputs = _devices.videoInputs
        for (var i = 0; i < inputs.length; i++) {
            if (inputs[i].description === name) {
                return inputs[i]
            }
        }
        return _devices.defaultVideoInput
    }

    // The format's resolution is read again whenever the device or its activity changes.
    function _readResolution() {
        var resolution = _camera.cameraFormat ? _camera.cameraFormat.resolution : Qt.size(0, 0)
        _resolution = resolution ? resolution : Qt.size(0, 0)
    }

    MediaDevices { id: _devices }

    CaptureSession {
        camera: Camera {
            id: _camera
            cameraDevice: _root._findDevice()
            active: true
            onCameraDeviceChanged: _root._readResolution()
            onActiveChanged: _root._readResolution()
            onCameraFormatChanged: _root._readResolution()
        }
        videoOutput: _output
    }

    VideoOutput {
        id: _output
        anchors.centerIn: parent
        width: parent.width
        height: parent.height
        fillMode: VideoOutput.PreserveAspectCrop
    }
}
