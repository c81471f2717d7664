import QtQuick

import Zelvaro.Controls

// The parameters panel of the vehicle configuration.
ParameterEditor {
    objectName: "setupParameterEditor"
}
