import QtQuick

// How far tool overlays reach into a view from each edge, at its centre and corners.
QtObject {
    property real leftEdgeCenterInset: 0
    property real leftEdgeTopInset: 0
    property real leftEdgeBottomInset: 0
    property real rightEdgeCenterInset: 0
    property real rightEdgeTopInset: 0
    property real rightEdgeBottomInset: 0
    property real topEdgeCenterInset: 0
    property real topEdgeLeftInset: 0
    property real topEdgeRightInset: 0
    property real bottomEdgeCenterInset: 0
    property real bottomEdgeLeftInset: 0
    property real bottomEdgeRightInset: 0

    signal insetsChanged()

    onLeftEdgeCenterInsetChanged: insetsChanged()
    onLeftEdgeTopInsetChanged: insetsChanged()
    onLeftEdgeBottomInsetChanged: insetsChanged()
    onRightEdgeCenterInsetChanged: insetsChanged()
    onRightEdgeTopInsetChanged: insetsChanged()
    onRightEdgeBottomInsetChanged: insetsChanged()
    onTopEdgeCenterInsetChanged: insetsChanged()
    onTopEdgeLeftInsetChanged: insetsChanged()
    onTopEdgeRightInsetChanged: insetsChanged()
    onBottomEdgeCenterInsetChanged: insetsChanged()
    onBottomEdgeLeftInsetChanged: insetsChanged()
    onBottomEdgeRightInsetChanged: insetsChanged()
}
