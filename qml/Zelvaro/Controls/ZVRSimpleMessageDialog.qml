import QtQuick
import QtQuick.Layouts

import Zelvaro.Controls

ZVRPopupDialog {
    id: _root

    property alias text: _label.text
    property var acceptFunction: null
    property var closeFunction: null

    onAccepted: {
        if (acceptFunction) {
            acceptFunction()
        }
    }
    onClosed: {
        if (closeFunction) {
            closeFunction()
        }
    }

    ZVRLabel {
        id: _label
        width: Math.max(_root._mainWindowWidth / (ScreenTools.isMobile ? 2 : 3), _root.headerMinWidth)
        wrapMode: Text.WordWrap
    }
}
