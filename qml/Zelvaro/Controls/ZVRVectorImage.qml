import QtQuick

// An SVG drawn at its item size, keeping its aspect ratio.
Image {
    fillMode: Image.PreserveAspectFit
    smooth: true
    sourceSize.width: width
    sourceSize.height: height
}
