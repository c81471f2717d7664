import QtQuick

// Placed inside each of the two views of a PipView; the view it controls is its parent.
Item {
    id: _root
    state: initState

    property var pipView: null
    property bool isDark: true

    readonly property string initState: "init"
    readonly property string pipState: "pip"
    readonly property string fullState: "full"
    readonly property string windowState: "window"

    signal windowAboutToOpen()
    signal windowAboutToClose()

    states: [
        State { name: _root.initState },
        State { name: _root.pipState },
        State { name: _root.fullState },
        State { name: _root.windowState }
    ]

    onStateChanged: {
        if (pipView && parent && state !== initState) {
            pipView._placeView(parent, state)
        }
    }
}
