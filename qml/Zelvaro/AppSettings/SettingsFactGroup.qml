import QtQuick
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls
import Zelvaro.FactControls

// One section of a settings page: a framed group with one row per user-visible fact of
// a settings group, each edited with the fact control that suits its type.
SettingsGroupLayout {
    id: _root
    Layout.fillWidth: true
    visible: (sectionFilter === -1 || sectionFilter === section) && (hasVisibleContent || extraContentVisible)

    property int section: 0
    property int sectionFilter: -1
    property var settingsGroup: null
    // Key names of settingsGroup, or { group: otherGroup, key: "name" } for a key of another group.
    property var keys: []
    // Keys shown with a folder browser rather than a text field.
    property var pathKeys: []
    // Keys whose text is a secret (an access token): typed and stored, never shown.
    property var secretKeys: []
    property bool extraContentVisible: false
    // Keys left out on this device (the save path on mobile, for instance).
    property var hiddenKeys: []
    // Key name -> the bool key of the same group that must be on for its row to be editable.
    property var enabledWhen: ({})
    // Key name -> placeholder text of its text field.
    property var placeholders: ({})
    // Per key, stored words of a text field shown translated: { key: { "Disabled": qsTr("Disabled") } }.
    property var valueTexts: ({})
    // Per key of a text setting, the texts it may take, offered in a drop-down that stores the
    // text chosen; a stored text not among them is offered too. Shown through valueTexts.
    property var textChoices: ({})

    // A choice of textChoices was made by the user (its text already stored).
    signal choiceActivated(string key, string value)

    readonly property var _facts: {
        const facts = []
        for (let i = 0; i < keys.length; i++) {
            const entry = keys[i]
            const group = typeof entry === "string" ? settingsGroup : entry.group
            const key = typeof entry === "string" ? entry : entry.key
            const fact = group && hiddenKeys.indexOf(key) === -1 ? group[key] : null
            if (fact) {
                facts.push({ key: key, fact: fact })
            }
        }
        return facts
    }
    readonly property bool hasVisibleContent: {
        for (let i = 0; i < _facts.length; i++) {
            if (_root._factVisible(_facts[i].fact)) {
                return true
            }
        }
        return false
    }

    function _factVisible(fact) {
        return fact.userVisible === undefined || fact.userVisible
    }

    function _label(fact) {
        return fact.label !== "" ? fact.label : fact.shortDescription
    }

    Repeater {
        model: _root._facts

        Loader {
            id: _rowLoader
            Layout.fillWidth: true
            visible: _root._factVisible(modelData.fact)
            enabled: {
                const switchKey = _root.enabledWhen[modelData.key]
                const switchFact = switchKey && _root.settingsGroup ? _root.settingsGroup[switchKey] : null
                return !switchFact || !!switchFact.rawValue
            }
            active: visible
            readonly property var rowFact: modelData.fact
            readonly property bool isPath: _root.pathKeys.indexOf(modelData.key) !== -1
            sourceComponent: {
                if (isPath) {
                    return ScreenTools.isMobile ? textRow : browseRow
                }
                if (rowFact.typeIsBool) {
                    return boolRow
                }
                if (_root.textChoices[modelData.key] !== undefined) {
                    return choiceRow
                }
                if (rowFact.enumStrings.length > 0) {
                    return comboRow
                }
                return textRow
            }
            objectName: "settingsFact_" + modelData.key
            onLoaded: {
                if (item.text !== undefined && rowFact.typeIsBool && !isPath) {
                    item.text = _root._label(rowFact)
                } else {
                    item.label = _root._label(rowFact)
                }
                if (item.textField && _root.valueTexts[modelData.key]) {
                    item.textField.valueTexts = _root.valueTexts[modelData.key]
                }
                item.fact = rowFact
                if (item.textField && _root.placeholders[modelData.key] !== undefined) {
                    item.textField.placeholderText = _root.placeholders[modelData.key]
                }
                if (item.textField && _root.secretKeys.indexOf(modelData.key) !== -1) {
                    item.textField.echoMode = TextInput.Password
                }
                // A choice is found by its own name too, as a person finds it by its label.
                if (item.comboBox) {
                    item.comboBox.objectName = objectName + "_combo"
                }
            }
        }
    }

    Component {
        id: boolRow
        FactCheckBoxSlider {
        }
    }

    Component {
        id: comboRow
        LabelledFactComboBox {
            indexModel: false
        }
    }

    Component {
        id: choiceRow
        LabelledComboBox {
            property var fact: null
            readonly property string _key: fact ? fact.name : ""
            readonly property string _stored: fact ? String(fact.rawValue) : ""
            readonly property var _choices: {
                const offered = _root.textChoices[_key] || []
                return _stored !== "" && offered.indexOf(_stored) < 0 ? [_stored].concat(offered) : offered
            }
            readonly property var _shown: _root.valueTexts[_key] || ({})
            model: _choices.map(choice => _shown[choice] !== undefined ? _shown[choice] : choice)
            currentIndex: _choices.indexOf(_stored)
            onActivated: (index) => {
                fact.rawValue = _choices[index]
                _root.choiceActivated(_key, _choices[index])
            }
        }
    }

    Component {
        id: textRow
        LabelledFactTextField {
            textFieldShowUnits: true
            textFieldPreferredWidth: ScreenTools.defaultFontPixelWidth * 24
        }
    }

    Component {
        id: browseRow
        LabelledFactBrowse {
        }
    }
}
