import QtQuick
import QtQuick.Controls

import ZVR
import Zelvaro.Controls

// A named group of checklist lines under a header that opens and closes it.
Column {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 4

    property string name: ""
    property bool passed: false
    property bool failed: false
    property alias checked: _header.checked

    ZVRPalette { id: _palette; colorGroupEnabled: _root.enabled }

    function reset() {
        for (let i = 0; i < _inner.children.length; i++) {
            const button = _inner.children[i]
            if (button && typeof button.reset === "function") {
                button.reset()
            }
        }
    }

    // Tells whoever hosts the checklist (the model or its view) that this group changed.
    onPassedChanged: {
        for (let host = parent; host; host = host.parent) {
            if (typeof host.groupPassedChanged === "function") {
                host.groupPassedChanged(ObjectModel.index, passed)
                return
            }
        }
    }

    Component.onCompleted: {
        const moved = []
        for (let i = 0; i < children.length; i++) {
            if (children[i] !== _header && children[i] !== _inner) {
                moved.push(children[i])
            }
        }
        for (let j = 0; j < moved.length; j++) {
            moved[j].parent = _inner
        }
        _inner.buttonPassedChanged()
    }

    SectionHeader {
        id: _header
        objectName: "checklistGroupHeader"
        width: _root.width
        text: _root.name + (_root.passed ? qsTr(" (passed)") : "")
        color: _root.failed ? _palette.statusFailedText : (_root.passed ? _palette.statusPassedText : _palette.statusPendingText)
    }

    Column {
        id: _inner
        objectName: "checklistGroupItems"
        width: _root.width
        spacing: _root.spacing
        visible: _header.checked

        function buttonPassedChanged() {
            let allPassed = true
            let firstFailed = false
            for (let i = 0; i < children.length; i++) {
                const button = children[i]
                if (button.passed === undefined) {
                    continue
                }
                if (!button.passed) {
                    if (allPassed) {
                        firstFailed = button.failed
                    }
                    allPassed = false
                }
            }
            _root.passed = allPassed
            _root.failed = firstFailed
        }
    }
}
