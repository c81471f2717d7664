import QtQuick

// Lets a plain item take part in a button group.
Item {
    id: _root

    property bool checked: false
    property var buttonGroup: null

    onButtonGroupChanged: {
        if (buttonGroup) {
            buttonGroup.bindCheckable(_root)
        }
    }
}
