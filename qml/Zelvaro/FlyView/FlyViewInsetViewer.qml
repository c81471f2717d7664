import QtQuick
import QtQuick.Layouts

import Zelvaro
import Zelvaro.Controls

// Development aid: draws each inset of insetsToView as a coloured line, with a check box per
// inset to show or hide it, and the free centre rectangle they leave.
Item {
    id: _root
    objectName: "flyViewInsetViewer"

    property var insetsToView: null

    readonly property var _insetNames: ["leftEdgeTopInset", "leftEdgeCenterInset", "leftEdgeBottomInset",
                                        "rightEdgeTopInset", "rightEdgeCenterInset", "rightEdgeBottomInset",
                                        "topEdgeLeftInset", "topEdgeCenterInset", "topEdgeRightInset",
                                        "bottomEdgeLeftInset", "bottomEdgeCenterInset", "bottomEdgeRightInset"]
    readonly property var _colors: ["red", "green", "blue", "orange", "purple", "cyan",
                                    "magenta", "yellow", "lime", "brown", "pink", "teal"]
    readonly property real _lineWidth: 3
    property var _shown: ({})

    function _inset(name) {
        return insetsToView && insetsToView[name] !== undefined ? Number(insetsToView[name]) : 0
    }

    // Where an inset's line lies: vertical for the left and right edges, horizontal for top and bottom.
    function _lineRect(index) {
        const name = _insetNames[index]
        const section = index % 3
        const value = _inset(name)
        if (index < 6) {
            const x = index < 3 ? value : width - value
            return Qt.rect(x - _lineWidth / 2, section * height / 3, _lineWidth, height / 3)
        }
        const y = index < 9 ? value : height - value
        return Qt.rect(section * width / 3, y - _lineWidth / 2, width / 3, _lineWidth)
    }

    Repeater {
        model: _root._insetNames.length

        Rectangle {
            readonly property rect _r: _root._lineRect(index)
            x: _r.x
            y: _r.y
            width: _r.width
            height: _r.height
            color: _root._colors[index]
            visible: _root._shown[_root._insetNames[index]] !== false
        }
    }

    Rectangle {
        objectName: "centerInsetRect"
        x: _root._inset("leftEdgeCenterInset")
        y: _root._inset("topEdgeCenterInset")
        width: _root.width - x - _root._inset("rightEdgeCenterInset")
        height: _root.height - y - _root._inset("bottomEdgeCenterInset")
        color: "transparent"
        border.color: "white"
        border.width: _root._lineWidth
        visible: _centerCheck.checked
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 0

        Repeater {
            model: _root._insetNames

            ZVRCheckBox {
                text: modelData
                checked: true
                onClicked: {
                    const shown = Object.assign({}, _root._shown)
                    shown[modelData] = checked
                    _root._shown = shown
                }
            }
        }

        ZVRCheckBox {
            id: _centerCheck
            text: "centerInsetRect"
            checked: true
        }
    }
}
