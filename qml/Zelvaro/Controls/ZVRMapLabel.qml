import QtQuick

import ZVR
import Zelvaro.Controls

// Text over a map, outlined so that it reads on any imagery.
ZVRLabel {
    property var map: null

    color: _mapPalette.text
    style: Text.Outline
    styleColor: _mapPalette.textOutline

    ZVRMapPalette { id: _mapPalette; lightColors: map ? !!map.isSatelliteMap : false }
}
