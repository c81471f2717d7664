import QtQuick

// The planned home position: the settings item's indicator, which the operator drags in the
// plan view to move home.
SimpleItemMapVisual {
    labelOverride: qsTr("H")
}
