import QtQuick

// A fixed-wing landing pattern on the map.
LandingPatternMapVisual {
}
