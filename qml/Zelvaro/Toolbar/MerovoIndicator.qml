import QtQuick

import Zelvaro.Merovo

// The Merovo cloud indicator; it stays hidden until the service can sign in.
Item {
    objectName: "toolbar_merovoIndicator"
    property bool showIndicator: false
    visible: showIndicator
    implicitWidth: 0
}
