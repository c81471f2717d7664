import QtQuick

// A summary tile without rows yet; they arrive with the page it summarises.
Item {
    property var vehicleComponent: null
}
