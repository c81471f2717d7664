import QtQuick

import Zelvaro.AnalyzeView

// Holds the geotagging page's place in the analyze view until the page itself arrives.
AnalyzePage {
    pageDescription: qsTr("Geotagging is not available in this version.")
}
