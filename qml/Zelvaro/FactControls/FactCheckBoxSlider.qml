import QtQuick

import ZVR
import Zelvaro.Controls

ZVRCheckBoxSlider {
    id: _root

    property Fact fact: Fact { }
    property var checkedValue: fact && fact.typeIsBool ? true : 1
    property var uncheckedValue: fact && fact.typeIsBool ? false : 0

    checked: fact ? fact.value !== uncheckedValue : false

    onClicked: {
        if (fact) {
            fact.value = checked ? checkedValue : uncheckedValue
        }
    }
}
