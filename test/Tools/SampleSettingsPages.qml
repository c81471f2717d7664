import QtQuick

ListModel {
    ListElement {
        name: "General"
        translatableTerms: '[{"section": 0, "context": "General.SettingsUI.json", "terms": ["General", "Language"]}, {"section": 1, "context": "General.SettingsUI.json", "terms": ["Units", "Language"]}]'
    }
}
