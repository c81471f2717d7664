import QtQuick

import Zelvaro.AnalyzeView

// Holds the inspector's place in the analyze view until the inspector itself arrives.
AnalyzePage {
    pageDescription: qsTr("The MAVLink inspector is not available in this version.")
}
