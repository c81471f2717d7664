import QtQuick

// Sky and ground moving with pitch and roll; fills its parent.
Item {
    id: _root
    anchors.fill: parent
    clip: true

    property real rollAngle: 0
    property real pitchAngle: 0

    Item {
        id: _plane
        width: _root.width * 4
        height: _root.height * 8
        x: (_root.width - width) / 2
        y: (_root.height - height) / 2 + _root.pitchAngle * _root.height / 45
        transform: Rotation {
            origin.x: _plane.width / 2
            origin.y: _plane.height / 2
            angle: -_root.rollAngle
        }

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.25; color: Qt.hsla(0.6, 1.0, 0.25) }
                GradientStop { position: 0.5; color: Qt.hsla(0.6, 0.5, 0.55) }
            }
        }
        Rectangle {
            width: parent.width
            height: parent.height / 2
            anchors.bottom: parent.bottom
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.hsla(0.25, 0.5, 0.45) }
                GradientStop { position: 0.25; color: Qt.hsla(0.25, 0.75, 0.25) }
            }
        }
    }
}
