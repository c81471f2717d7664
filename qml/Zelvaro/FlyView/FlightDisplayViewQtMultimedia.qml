import QtQuick
import QtMultimedia

// A bare output filling its parent, cropped to keep the picture's aspect.
VideoOutput {
    anchors.fill: parent
    fillMode: VideoOutput.PreserveAspectCrop
}
