import QtQuick
import QtQuick.Dialogs

// A colour swatch; its owner changes the colour when colorSelected arrives.
Rectangle {
    id: _root
    width: 80
    height: 20
    border.width: 1
    border.color: "black"

    signal colorSelected(var color)

    MouseArea {
        anchors.fill: parent
        onClicked: {
            _colorDialog.selectedColor = _root.color
            _colorDialog.open()
        }
    }

    ColorDialog {
        id: _colorDialog
        onAccepted: {
            _root.colorSelected(selectedColor)
            close()
        }
    }
}
