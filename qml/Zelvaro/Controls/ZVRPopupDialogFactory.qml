import QtQuick

// Placed just before a dialog's component; opens a dialog made from it.
Item {
    id: _root
    visible: false

    required property Component dialogComponent

    function open(props) {
        var dialog = (props !== undefined && props !== null)
                ? dialogComponent.createObject(_root.parent, props)
                : dialogComponent.createObject(_root.parent)
        if (!dialog) {
            console.warn("ZVRPopupDialogFactory: Failed to create dialog from dialogComponent")
            return null
        }
        dialog.open()
        return dialog
    }
}
