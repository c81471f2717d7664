import QtQuick

import ZVR
import Zelvaro.Controls

ZVRLabel {
    property Fact fact: Fact { }
    property bool showUnits: true

    text: {
        if (!fact) {
            return ""
        }
        return showUnits && fact.units !== "" ? fact.valueString + " " + fact.units : fact.valueString
    }
}
