import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The frame of every analyze page: a description or header, the body and an optional pop-out.
Item {
    id: _root
    anchors.fill: parent
    anchors.margins: ScreenTools.defaultFontPixelWidth

    property alias pageComponent: _bodyLoader.sourceComponent
    property string pageDescription
    property Component headerComponent: null
    property bool allowPopout: false
    // Set by the main window when the page lives in a window of its own.
    property bool poppedOut: false
    readonly property real availableWidth: width - _bodyLoader.x
    readonly property real availableHeight: height - _bodyArea.y

    signal popout()

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    readonly property bool _showHeader: !ScreenTools.isShortScreen

    Loader {
        id: _headerLoader
        anchors.left: parent.left
        anchors.right: _popoutIcon.visible ? _popoutIcon.left : parent.right
        anchors.top: parent.top
        sourceComponent: _root.headerComponent
        visible: _root._showHeader && !!_root.headerComponent
    }

    ZVRLabel {
        id: _description
        anchors.left: parent.left
        anchors.right: _popoutIcon.visible ? _popoutIcon.left : parent.right
        anchors.top: parent.top
        wrapMode: Text.WordWrap
        text: _root.pageDescription
        visible: _root._showHeader && !_root.headerComponent && _root.pageDescription !== ""
    }

    ZVRColoredImage {
        id: _popoutIcon
        objectName: "analyzePagePopout"
        anchors.top: parent.top
        anchors.right: parent.right
        width: ScreenTools.defaultFontPixelHeight * 2
        height: width
        sourceSize.height: height
        source: "/qmlimages/FloatingWindow.svg"
        fillMode: Image.PreserveAspectFit
        color: _palette.text
        visible: _root.allowPopout && !_root.poppedOut && !ScreenTools.isMobile

        MouseArea {
            anchors.fill: parent
            onClicked: _root.popout()
        }
    }

    Item {
        id: _bodyArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.top: _headerLoader.visible ? _headerLoader.bottom : (_description.visible ? _description.bottom : parent.top)
        anchors.topMargin: ScreenTools.defaultFontPixelHeight
        clip: true

        Loader {
            id: _bodyLoader
            anchors.fill: parent
        }
    }
}
