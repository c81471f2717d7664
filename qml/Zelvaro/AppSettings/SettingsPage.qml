import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The frame of every settings page: a flickable column of setting groups. The view
// sets sectionFilter to show one section (-1 shows all).
ZVRFlickable {
    id: _root
    contentWidth: width
    contentHeight: _column.implicitHeight + _margins * 2

    default property alias content: _column.data
    property int sectionFilter: -1
    readonly property real _margins: ScreenTools.defaultFontPixelHeight / 2
    // A page with a wide table (the application log) widens it.
    property real maxContentWidth: ScreenTools.defaultFontPixelWidth * 70

    // Whether section n has anything to show; pages override it where they can tell.
    function sectionVisible(n) {
        for (let i = 0; i < _column.children.length; i++) {
            const child = _column.children[i]
            if (child.section === n && child.hasVisibleContent !== undefined) {
                return child.hasVisibleContent
            }
        }
        return true
    }

    ColumnLayout {
        id: _column
        x: _root._margins
        y: _root._margins
        width: Math.min(_root.width - _root._margins * 2, _root.maxContentWidth)
        spacing: ScreenTools.defaultFontPixelHeight
    }
}
