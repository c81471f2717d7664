import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls
import Zelvaro.FactControls

// A setup page of plain parameter rows in titled groups; rows of parameters the vehicle
// lacks are left out, and so are groups left empty.
SetupPage {
    id: _groupsPage
    pageComponent: _pageComponent

    // [{ title: "...", params: ["NAME", ...] }, ...]
    property var groups: []

    Component {
        id: _pageComponent

        ColumnLayout {
            id: _column
            spacing: ScreenTools.defaultFontPixelHeight

            FactPanelController { id: _controller }

            Repeater {
                model: _groupsPage.groups

                delegate: ConfigSection {
                    id: _section
                    required property var modelData
                    readonly property var _present: modelData.params.filter(function (name) {
                        return _controller.parameterExists(-1, name)
                    })
                    Layout.fillWidth: true
                    heading: modelData.title
                    visible: _present.length > 0

                    Repeater {
                        model: _section._present

                        delegate: LabelledFactTextField {
                            required property var modelData
                            objectName: "parameterRow_" + modelData
                            Layout.fillWidth: true
                            label: modelData
                            fact: _controller.getParameterFact(-1, modelData, false)
                        }
                    }
                }
            }
        }
    }
}
