import QtQuick

import ZVR
import Zelvaro.Controls

ZVRCheckBox {
    id: _root

    property Fact fact: Fact { }
    property var checkedValue: 1
    property var uncheckedValue: 0

    checkState: {
        if (!fact) {
            return Qt.Unchecked
        }
        if (fact.typeIsBool) {
            return fact.value === true ? Qt.Checked : Qt.Unchecked
        }
        return Number(fact.value) !== 0 ? Qt.Checked : Qt.Unchecked
    }

    onClicked: {
        if (fact) {
            fact.value = checked ? checkedValue : uncheckedValue
        }
    }
}
