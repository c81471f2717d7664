import QtQuick

// A VTOL landing pattern on the map: the glide path ends over the landing point, where the
// vehicle descends vertically.
LandingPatternMapVisual {
}
