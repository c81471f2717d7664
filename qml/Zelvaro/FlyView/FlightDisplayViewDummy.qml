import QtQuick

// Stands where the USB camera would be when none is shown.
Rectangle {
    anchors.fill: parent
    color: "black"
    opacity: 0.75
}
