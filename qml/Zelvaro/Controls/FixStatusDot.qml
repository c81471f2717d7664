import QtQuick

Rectangle {
    property color statusColor: "transparent"

    color: statusColor
    radius: width / 2
}
