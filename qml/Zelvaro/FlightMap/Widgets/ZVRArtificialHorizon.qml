import QtQuick
import QtQuick.Shapes

// Sky and ground moving with pitch and roll, drawn as a disc that fills its parent: the
// instrument is round in itself, so nothing square shows behind it on any background.
Item {
    id: _root
    anchors.fill: parent

    property real rollAngle: 0
    property real pitchAngle: 0

    readonly property real _r: Math.min(width, height) / 2
    readonly property real _cx: width / 2
    readonly property real _cy: height / 2
    // The horizon line turns with the roll about the point the pitch moves it to.
    readonly property real _phi: -rollAngle * Math.PI / 180
    readonly property real _ux: Math.cos(_phi)
    readonly property real _uy: Math.sin(_phi)
    // Its normal points to the ground.
    readonly property real _nx: -_uy
    readonly property real _ny: _ux
    // Distance of the line from the centre, toward the ground.
    readonly property real _t: (pitchAngle * height / 45) * _ux
    readonly property real _tGround: Math.max(_t, -_r + 0.01)
    readonly property real _half: Math.sqrt(Math.max(_r * _r - _tGround * _tGround, 0))
    // The foot of the normal from the centre on the horizon line.
    readonly property real _fx: _cx + _t * _nx
    readonly property real _fy: _cy + _t * _ny

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: _root._fx - 2 * _root.height * _root._nx
                y1: _root._fy - 2 * _root.height * _root._ny
                x2: _root._fx
                y2: _root._fy
                GradientStop { position: 0; color: Qt.hsla(0.6, 1.0, 0.25) }
                GradientStop { position: 1; color: Qt.hsla(0.6, 0.5, 0.55) }
            }
            startX: _root._cx; startY: _root._cy - _root._r
            PathArc { x: _root._cx; y: _root._cy + _root._r; radiusX: _root._r; radiusY: _root._r }
            PathArc { x: _root._cx; y: _root._cy - _root._r; radiusX: _root._r; radiusY: _root._r }
        }
    }

    Shape {
        objectName: "horizonGround"
        anchors.fill: parent
        visible: _root._t < _root._r
        ShapePath {
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: _root._fx
                y1: _root._fy
                x2: _root._fx + _root.height * _root._nx
                y2: _root._fy + _root.height * _root._ny
                GradientStop { position: 0; color: Qt.hsla(0.25, 0.5, 0.45) }
                GradientStop { position: 1; color: Qt.hsla(0.25, 0.75, 0.25) }
            }
            // Along the chord's ends, the arc on the ground side.
            startX: _root._cx + _root._tGround * _root._nx - _root._half * _root._ux
            startY: _root._cy + _root._tGround * _root._ny - _root._half * _root._uy
            PathArc {
                x: _root._cx + _root._tGround * _root._nx + _root._half * _root._ux
                y: _root._cy + _root._tGround * _root._ny + _root._half * _root._uy
                radiusX: _root._r
                radiusY: _root._r
                direction: PathArc.Counterclockwise
                useLargeArc: _root._tGround < 0
            }
            PathLine {
                x: _root._cx + _root._tGround * _root._nx - _root._half * _root._ux
                y: _root._cy + _root._tGround * _root._ny - _root._half * _root._uy
            }
        }
    }
}
