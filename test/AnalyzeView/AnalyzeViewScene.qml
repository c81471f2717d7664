import QtQuick
import QtQuick.Window

import Zelvaro.AnalyzeView

// The analyze view alone in a window that owns its page items as the main window does.
Window {
    id: mainWindow
    width: 1280
    height: 800
    visible: true

    property alias view: _view
    property var inPanelPage: null
    property var popups: []

    function createAnalyzePage(source) {
        destroyInPanelAnalyzePage()
        const component = Qt.createComponent(source)
        if (component.status !== Component.Ready) {
            console.warn("page did not load:", component.errorString())
            return null
        }
        inPanelPage = component.createObject(mainWindow)
        return inPanelPage
    }

    function destroyInPanelAnalyzePage() {
        if (inPanelPage) {
            inPanelPage.destroy()
            inPanelPage = null
        }
    }

    function analyzePageMovedToPopup() {
        inPanelPage = null
    }

    function createWindowedAnalyzePage(title, source, requiresVehicle, existingItem) {
        const popup = _popupComponent.createObject(null, { title: title, page: existingItem })
        popups = popups.concat([popup])
        return popup
    }

    Component {
        id: _popupComponent
        Window {
            width: 800
            height: 600
            visible: true
            property var page: null
            Component.onCompleted: {
                page.parent = contentItem
                page.anchors.fill = contentItem
                page.poppedOut = true
                page.visible = true
            }
        }
    }

    AnalyzeView {
        id: _view
        anchors.fill: parent
    }
}
