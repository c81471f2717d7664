import QtQuick

import Zelvaro.Controls

// An edition's own overlay replaces this file; the standard build adds nothing.
Item {
    property var parentToolInsets: null
    property var totalToolInsets: _totalToolInsets
    property var mapControl: null

    ZVRToolInsets {
        id: _totalToolInsets
        leftEdgeTopInset: parentToolInsets ? parentToolInsets.leftEdgeTopInset : 0
        leftEdgeCenterInset: parentToolInsets ? parentToolInsets.leftEdgeCenterInset : 0
        leftEdgeBottomInset: parentToolInsets ? parentToolInsets.leftEdgeBottomInset : 0
        rightEdgeTopInset: parentToolInsets ? parentToolInsets.rightEdgeTopInset : 0
        rightEdgeCenterInset: parentToolInsets ? parentToolInsets.rightEdgeCenterInset : 0
        rightEdgeBottomInset: parentToolInsets ? parentToolInsets.rightEdgeBottomInset : 0
        topEdgeLeftInset: parentToolInsets ? parentToolInsets.topEdgeLeftInset : 0
        topEdgeCenterInset: parentToolInsets ? parentToolInsets.topEdgeCenterInset : 0
        topEdgeRightInset: parentToolInsets ? parentToolInsets.topEdgeRightInset : 0
        bottomEdgeLeftInset: parentToolInsets ? parentToolInsets.bottomEdgeLeftInset : 0
        bottomEdgeCenterInset: parentToolInsets ? parentToolInsets.bottomEdgeCenterInset : 0
        bottomEdgeRightInset: parentToolInsets ? parentToolInsets.bottomEdgeRightInset : 0
    }
}
