import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro
import Zelvaro.Controls

// The application log. The categories dialog is here; the live log list is not yet.
SettingsPage {
    id: _page

    readonly property string _dialogUrl: "qrc:/qml/Zelvaro/LogManager/LoggingCategoriesDialog.qml"

    function openLoggingCategories() {
        const component = Qt.createComponent(_dialogUrl)
        if (component.status !== Component.Ready) {
            return null
        }
        const dialog = component.createObject(_page)
        if (dialog) {
            dialog.open()
        }
        return dialog
    }

    SettingsGroupLayout {
        Layout.fillWidth: true
        heading: qsTr("Application Log")

        ZVRLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("The live log list is not available in this build. Enable \"Save To Disk\" under App Logging to keep the log in a file.")
        }

        ZVRButton {
            objectName: "loggingCategoriesButton"
            text: qsTr("Logging Categories")
            onClicked: _page.openLoggingCategories()
        }
    }
}
