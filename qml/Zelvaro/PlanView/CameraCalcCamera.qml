import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls
import Zelvaro.FactControls

// Picks the camera of a pattern: brand and model from the catalogue, or the optics of a
// custom camera typed in.
ColumnLayout {
    id: _root
    spacing: ScreenTools.defaultFontPixelHeight / 4

    property var cameraCalc: null

    readonly property bool _custom: cameraCalc ? cameraCalc.isCustomCamera : false

    SectionHeader {
        Layout.fillWidth: true
        text: qsTr("Camera")
    }

    ZVRComboBox {
        objectName: "cameraCalcCamera_brand"
        Layout.fillWidth: true
        model: _root.cameraCalc ? _root.cameraCalc.cameraBrandList : []
        currentIndex: _root.cameraCalc ? Math.max(0, model.indexOf(_root.cameraCalc.cameraBrand)) : -1
        onActivated: (index) => { if (_root.cameraCalc) _root.cameraCalc.cameraBrand = model[index] }
    }

    ZVRComboBox {
        objectName: "cameraCalcCamera_model"
        Layout.fillWidth: true
        visible: _root.cameraCalc ? _root.cameraCalc.cameraModelList.length > 0 : false
        model: _root.cameraCalc ? _root.cameraCalc.cameraModelList : []
        currentIndex: _root.cameraCalc ? Math.max(0, model.indexOf(_root.cameraCalc.cameraModel)) : -1
        onActivated: (index) => { if (_root.cameraCalc) _root.cameraCalc.cameraModel = model[index] }
    }

    ColumnLayout {
        objectName: "cameraCalcCamera_custom"
        Layout.fillWidth: true
        visible: _root._custom

        LabelledFactTextField {
            Layout.fillWidth: true
            label: qsTr("Sensor width")
            fact: _root.cameraCalc ? _root.cameraCalc.sensorWidth : null
        }
        LabelledFactTextField {
            Layout.fillWidth: true
            label: qsTr("Sensor height")
            fact: _root.cameraCalc ? _root.cameraCalc.sensorHeight : null
        }
        LabelledFactTextField {
            Layout.fillWidth: true
            label: qsTr("Image width")
            fact: _root.cameraCalc ? _root.cameraCalc.imageWidth : null
        }
        LabelledFactTextField {
            Layout.fillWidth: true
            label: qsTr("Image height")
            fact: _root.cameraCalc ? _root.cameraCalc.imageHeight : null
        }
        LabelledFactTextField {
            Layout.fillWidth: true
            label: qsTr("Focal length")
            fact: _root.cameraCalc ? _root.cameraCalc.focalLength : null
        }
    }

    // A known camera may be mounted either way unless its orientation is fixed.
    FactCheckBox {
        objectName: "cameraCalcCamera_landscape"
        Layout.fillWidth: true
        visible: !!_root.cameraCalc && !_root.cameraCalc.isManualCamera && !_root.cameraCalc.fixedOrientation.rawValue
        text: qsTr("Landscape")
        fact: _root.cameraCalc ? _root.cameraCalc.landscape : null
    }
}
