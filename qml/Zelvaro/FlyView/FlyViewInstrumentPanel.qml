import QtQuick

import Zelvaro
import Zelvaro.Controls

// The instrument the user picked in the fly view settings (compass and attitude styles).
SelectableControl {
    id: _root
    objectName: "flyViewInstrumentPanel"
    selectionUIRightAnchor: true

    readonly property var _flyViewSettings: Zelvaro.settingsManager ? (Zelvaro.settingsManager.flyViewSettings ?? null) : null
    // How far the telemetry bar may reach under the instrument.
    readonly property real extraValuesWidth: innerControl && innerControl.extraValuesWidth !== undefined ? innerControl.extraValuesWidth : 0

    selectedControl: _flyViewSettings ? (_flyViewSettings.instrumentQmlFile2 ?? null) : null
}
