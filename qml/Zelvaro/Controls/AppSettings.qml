import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

import ZVR
import Zelvaro.Controls

// The application settings view: the page list with a search field on the left, the
// selected page on the right. The pages and their list come from Zelvaro.AppSettings.
Rectangle {
    id: _root
    color: _palette.window
    objectName: "appSettingsView"

    readonly property string pagesModelUrl: "qrc:/qml/Zelvaro/AppSettings/SettingsPagesModel.qml"
    property var pagesModel: null
    property int selectedIndex: -1
    property int selectedSection: -1
    property var _expandedKeys: []
    readonly property string query: _searchField.text.trim().toLowerCase()
    readonly property real _margin: ScreenTools.defaultFontPixelHeight / 2

    ZVRPalette { id: _palette; colorGroupEnabled: true }

    Component.onCompleted: {
        const component = Qt.createComponent(pagesModelUrl)
        // Without the pages module the view says why rather than failing.
        if (component.status === Component.Ready) {
            pagesModel = component.createObject(_root)
        } else {
            _pageLoader.loadError = component.errorString()
        }
        const fromRemoteId = typeof globals !== "undefined" && globals && globals.commingFromRIDIndicator
        if (fromRemoteId) {
            globals.commingFromRIDIndicator = false
        }
        showSettingsPage(fromRemoteId ? "Remote ID" : "General")
    }

    // Opens the first page with this untranslated key.
    function showSettingsPage(nameKey) {
        if (!pagesModel) {
            return
        }
        for (let i = 0; i < pagesModel.count; i++) {
            if (pagesModel.get(i).nameKey === nameKey) {
                showPage(i, -1)
                return
            }
        }
    }

    function showPage(index, section) {
        const entry = pagesModel.get(index)
        // A page this build does not offer is not shown, however it is asked for.
        if (!entry || !entry.url || !pageOffered(index)) {
            return
        }
        selectedIndex = index
        selectedSection = section
        const component = Qt.createComponent(entry.url)
        // A page that does not load says why, as a page that loads with faults does.
        _pageLoader.loadError = component.status === Component.Error ? component.errorString() : ""
        if (_pageLoader.loadError !== "") {
            console.warn("Settings page", entry.nameKey, "does not load:", _pageLoader.loadError)
        }
        _pageLoader.pageTitle = qsTranslate("SettingsPages.json", entry.name)
        _pageLoader.sourceComponent = component.status === Component.Ready ? component : null
    }

    function _parseList(index, role) {
        const entry = pagesModel.get(index)
        const text = entry[role]
        if (text === undefined || text === "") {
            return []
        }
        try {
            const list = JSON.parse(text)
            return Array.isArray(list) ? list : []
        } catch (error) {
            console.warn("Settings page", entry.nameKey, "has malformed", role, error)
            return []
        }
    }

    // Section titles: the first translatable term of a section, else its English title.
    function sectionTitles(index) {
        const titles = _parseList(index, "sections")
        const translatable = _parseList(index, "translatableTerms")
        for (let i = 0; i < translatable.length; i++) {
            const item = translatable[i]
            if (item.terms && item.terms.length > 0 && item.section >= 0 && item.section < titles.length) {
                titles[item.section] = qsTranslate(item.context, item.terms[0])
            }
        }
        return titles
    }

    // The sections of a page that the query matches; every section without a query.
    function matchingSections(index, query) {
        const titles = _parseList(index, "sections")
        if (query === "") {
            return titles.map((title, i) => i)
        }
        const matches = []
        const add = (section) => { if (matches.indexOf(section) === -1) matches.push(section) }
        const searchTerms = _parseList(index, "searchTerms")
        for (let i = 0; i < searchTerms.length; i++) {
            if (String(searchTerms[i].terms).toLowerCase().indexOf(query) !== -1) {
                add(searchTerms[i].section)
            }
        }
        const translatable = _parseList(index, "translatableTerms")
        for (let i = 0; i < translatable.length; i++) {
            const terms = translatable[i].terms || []
            for (let j = 0; j < terms.length; j++) {
                if (qsTranslate(translatable[i].context, terms[j]).toLowerCase().indexOf(query) !== -1) {
                    add(translatable[i].section)
                    break
                }
            }
        }
        return matches.sort((a, b) => a - b)
    }

    function pageOffered(index) {
        const entry = pagesModel.get(index)
        if (entry.name === "Divider") {
            return false
        }
        return typeof entry.pageVisible === "function" ? entry.pageVisible() : true
    }

    // The loaded page may say that a section has nothing to show; others are assumed to.
    function _loadedSectionVisible(pageIndex, section) {
        const page = _pageLoader.item
        if (pageIndex !== selectedIndex || !page || typeof page.sectionVisible !== "function") {
            return true
        }
        return page.sectionVisible(section)
    }

    function _toggleExpanded(nameKey) {
        const keys = _expandedKeys.slice()
        const at = keys.indexOf(nameKey)
        if (at === -1) {
            keys.push(nameKey)
        } else {
            keys.splice(at, 1)
        }
        _expandedKeys = keys
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: _root._margin
        spacing: _root._margin

        ColumnLayout {
            // Set explicitly: a layout would otherwise take fillWidth from its children.
            Layout.fillWidth: false
            Layout.fillHeight: true
            Layout.preferredWidth: ScreenTools.defaultFontPixelWidth * 28
            Layout.maximumWidth: ScreenTools.defaultFontPixelWidth * 28
            spacing: _root._margin

            ZVRTextField {
                id: _searchField
                objectName: "settingsSearchField"
                Layout.fillWidth: true
                placeholderText: qsTr("Search")
            }

            ZVRFlickable {
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentHeight: _buttonColumn.implicitHeight
                contentWidth: width

                ColumnLayout {
                    id: _buttonColumn
                    width: parent.width
                    spacing: ScreenTools.defaultFontPixelHeight / 4

                    Repeater {
                        model: _root.pagesModel

                        ColumnLayout {
                            id: _entry
                            Layout.fillWidth: true
                            spacing: ScreenTools.defaultFontPixelHeight / 4

                            readonly property bool isDivider: model.name === "Divider"
                            readonly property bool offered: !isDivider && _root.pageOffered(index)
                            readonly property var titles: isDivider ? [] : _root.sectionTitles(index)
                            readonly property var matches: isDivider ? [] : _root.matchingSections(index, _root.query)
                            readonly property bool searching: _root.query !== ""
                            readonly property bool expanded: searching || _root._expandedKeys.indexOf(model.nameKey) !== -1
                            readonly property bool isMatch: !searching || matches.length > 0

                            visible: isDivider ? !searching : (offered && isMatch)

                            Rectangle {
                                Layout.fillWidth: true
                                Layout.preferredHeight: 1
                                color: _palette.groupBorder
                                visible: _entry.isDivider
                            }

                            SettingsButton {
                                objectName: "settingsPage_" + model.nameKey
                                Layout.fillWidth: true
                                visible: !_entry.isDivider
                                text: _entry.isDivider ? "" : qsTranslate("SettingsPages.json", model.name)
                                icon.source: _entry.isDivider ? "" : model.iconUrl
                                checked: _root.selectedIndex === index && _root.selectedSection === -1
                                expandable: _entry.titles.length > 1 && !_entry.searching
                                expanded: _entry.expanded
                                onClicked: {
                                    if (typeof mainWindow === "undefined" || mainWindow.allowViewSwitch()) {
                                        _root.showPage(index, -1)
                                    } else {
                                        checked = Qt.binding(() => _root.selectedIndex === index && _root.selectedSection === -1)
                                    }
                                }
                                onToggleExpand: _root._toggleExpanded(model.nameKey)
                            }

                            Repeater {
                                model: _entry.titles.length > 1 ? _entry.titles : []

                                SettingsButton {
                                    objectName: "settingsSection_" + _entry.nameKey + "_" + index
                                    Layout.fillWidth: true
                                    Layout.leftMargin: ScreenTools.defaultFontPixelWidth * 2
                                    visible: _entry.expanded && _entry.matches.indexOf(index) !== -1
                                             && _root._loadedSectionVisible(_entry.pageIndex, index)
                                    text: modelData
                                    checked: _root.selectedIndex === _entry.pageIndex && _root.selectedSection === index
                                    onClicked: _root.showPage(_entry.pageIndex, index)
                                }
                            }

                            readonly property int pageIndex: index
                            readonly property string nameKey: _entry.isDivider ? "" : model.nameKey
                        }
                    }
                }
            }
        }

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: _palette.groupBorder
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Loader {
                id: _pageLoader
                objectName: "settingsPageLoader"
                anchors.fill: parent
                property string pageTitle
                // Why the page (or the list of pages) did not load; empty when it did.
                property string loadError
                onLoaded: item.sectionFilter = Qt.binding(() => _root.selectedSection)
            }

            ZVRLabel {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: _root._margin
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                objectName: "settingsPageLoadError"
                visible: _pageLoader.loadError !== ""
                textFormat: Text.PlainText
                text: _root.pagesModel ? qsTr("The page %1 could not be opened: %2").arg(_pageLoader.pageTitle).arg(_pageLoader.loadError)
                                       : qsTr("The settings pages could not be opened: %1").arg(_pageLoader.loadError)
            }
        }
    }
}
