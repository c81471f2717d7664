import QtQuick

import Zelvaro.AnalyzeView

// Holds the log viewer's place in the analyze view until the viewer itself arrives.
AnalyzePage {
    pageDescription: qsTr("The log viewer is not available in this version.")
}
