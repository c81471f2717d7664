import QtQuick

// The picture of a submarine frame, chosen once by the frame type.
Image {
    id: _root
    fillMode: Image.PreserveAspectFit
    smooth: true
    mipmap: true

    property int frameType: -1

    readonly property var _frameImages: ({
        0: "qrc:///qmlimages/Frames/BlueROV1.png",
        1: "qrc:///qmlimages/Frames/Vectored.png",
        2: "qrc:///qmlimages/Frames/Vectored6DOF.png",
        4: "qrc:///qmlimages/Frames/SimpleROV-3.png",
        5: "qrc:///qmlimages/Frames/SimpleROV-4.png"
    })

    Component.onCompleted: source = _frameImages[frameType] !== undefined ? _frameImages[frameType] : ""
}
