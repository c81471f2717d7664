#!/usr/bin/env node
'use strict';
// Writes a vehicle setup page (QML) from its page definition (".VehicleConfig.json"), so
// that the page's headings are the section names its component lists at run time.
//
// usage: generate.js --in <definition.json> --out <page.qml>
//
// Only the definition file is read; its expressions become QML bindings of the page.

const fs = require('fs');
const path = require('path');

// Repeated sections are laid out once per possible instance and shown by count.
const MAX_INSTANCES = 16;

function fail(text) {
    process.stderr.write(`setup-page-gen: error: ${text}\n`);
    process.exit(1);
}

function parseArgs(argv) {
    const args = {};
    for (let i = 2; i < argv.length; i += 2) {
        args[argv[i].replace(/^--/, '')] = argv[i + 1];
    }
    for (const required of ['in', 'out']) {
        if (!args[required]) fail(`missing --${required}`);
    }
    return args;
}

const q = (text) => JSON.stringify(String(text));

class Writer {
    constructor() { this.lines = []; this.depth = 0; }
    line(text = '') { this.lines.push(text ? '    '.repeat(this.depth) + text : ''); }
    open(text) { this.line(`${text} {`); this.depth++; }
    close() { this.depth--; this.line('}'); }
    toString() { return this.lines.join('\n') + '\n'; }
}

function instancePrefix(repeat, i) {
    if (repeat.indexing === 'apm_battery') {
        if (i === 0) return `${repeat.paramPrefix}_`;
        if (i <= 8) return `${repeat.paramPrefix}${i + 1}_`;
        return `${repeat.paramPrefix}${String.fromCharCode(56 + i)}_`;
    }
    const start = repeat.startIndex === undefined ? 1 : repeat.startIndex;
    const index = (i === 0 && repeat.firstIndexOmitsNumber) ? '' : String(start + i);
    return `${repeat.paramPrefix}${index}`;
}

function instanceLabel(repeat, i) {
    if (repeat.indexing === 'apm_battery') {
        return i <= 8 ? String(i + 1) : String.fromCharCode(56 + i);
    }
    const start = repeat.startIndex === undefined ? 1 : repeat.startIndex;
    return String(start + i);
}

function instanceRawIndex(repeat, i) {
    if (repeat.indexing === 'apm_battery') return i;
    return (repeat.startIndex === undefined ? 1 : repeat.startIndex) + i;
}

function generate(def, context) {
    if (def.fileType !== 'VehicleConfig') fail('fileType is not "VehicleConfig"');
    if (!Array.isArray(def.sections)) fail('no "sections" array');
    const tr = (text) => `qsTranslate(${q(context)}, ${q(text)})`;
    let dialogFactoryCount = 0;
    let sliderCount = 0;
    const w = new Writer();
    const constants = def.constants || {};
    const constantOr = (value) => (typeof value === 'string' && value in constants) ? value : String(value);

    w.line('// This file is auto-generated. Do not edit.');
    w.line();
    for (const module of ['QtQuick', 'QtQuick.Controls', 'QtQuick.Layouts', 'ZVR', 'Zelvaro', 'Zelvaro.Controls',
                          'Zelvaro.FactControls', ...(def.imports || [])]) {
        w.line(`import ${module}`);
    }
    w.line();
    w.open('SetupPage');
    w.line('id: _setupPage');
    w.line('pageComponent: _pageComponent');
    w.line();
    w.open('Component');
    w.line('id: _pageComponent');
    w.line();
    w.open('Item');
    w.line('id: _page');
    // The column's place follows the page's width, never the other way round.
    w.line('width: Math.max(_setupPage.availableWidth, _column.width)');
    w.line('height: _column.height');
    w.line();
    w.line(`${def.controllerType || 'FactPanelController'} { id: controller }`);
    w.line('ZVRPalette { id: _pagePalette }');
    w.line();
    w.line('readonly property real _margins: ScreenTools.defaultFontPixelHeight');
    for (const [name, value] of Object.entries(constants)) {
        w.line(`readonly property var ${name}: ${JSON.stringify(value)}`);
    }
    for (const [name, value] of Object.entries(def.params || {})) {
        const entry = typeof value === 'string' ? { name: value } : value;
        if (entry.existsOnly) {
            w.line(`readonly property bool ${name}: controller.parameterExists(-1, ${q(entry.name)})`);
        } else if (entry.required) {
            w.line(`readonly property Fact ${name}: controller.getParameterFact(-1, ${q(entry.name)})`);
        } else {
            w.line(`readonly property Fact ${name}: controller.getParameterFact(-1, ${q(entry.name)}, false)`);
        }
    }
    for (const [name, expression] of Object.entries(def.bindings || {})) {
        w.line(`readonly property var ${name}: ${expression}`);
    }

    // Instance counts of the repeated sections, fixed when the page is created.
    def.sections.forEach((section, s) => {
        if (!section.repeat) return;
        const r = section.repeat;
        const probes = [];
        for (let i = 0; i < MAX_INSTANCES; i++) probes.push(instancePrefix(r, i) + r.probePostfix);
        w.line(`readonly property int _instanceCount${s}: _countInstances(${JSON.stringify(probes)})`);
    });
    w.line();
    w.line('property string sectionNameFilter: ""');
    w.line();

    // Search tables keyed by title; the last section of a title defines its entry.
    const plain = {};
    const translatable = {};
    const conditions = {};
    for (const section of def.sections) {
        const title = section.title;
        if (!title) continue;
        const plainTerms = new Set([title, ...title.split(' ')]);
        const trTerms = new Set([title]);
        for (const keyword of section.keywords || []) { plainTerms.add(keyword); trTerms.add(keyword); }
        for (const control of section.controls || []) {
            if (control.label) { plainTerms.add(control.label); trTerms.add(control.label); }
            if (control.param) plainTerms.add(control.param);
        }
        const heading = section.repeat && section.repeat.disabledSection && section.repeat.disabledSection.heading;
        if (heading) { heading.split(' ').forEach((word) => plainTerms.add(word)); trTerms.add(heading); }
        plain[title] = [...new Set([...plainTerms].map((t) => t.toLowerCase()))].sort();
        translatable[title] = [...trTerms].sort();
        // Repeated sections are listed per instance; their rows are not known here.
        const rows = section.repeat ? '' : rowsCondition(section, null);
        (conditions[title] = conditions[title] || []).push(
            section.showWhen || rows ? `(${section.showWhen || 'true'})${rows}` : 'true');
    }
    w.line(`readonly property var _plainTerms: (${JSON.stringify(plain)})`);
    w.open('readonly property var _translatableTerms: (');
    for (const [title, terms] of Object.entries(translatable)) {
        w.line(`${q(title)}: [${terms.map(tr).join(', ')}],`);
    }
    w.depth--;
    w.line('})'.replace('}', '}'));
    w.lines[w.lines.length - 1] = '    '.repeat(w.depth) + '})';
    w.lines[w.lines.length - 1 - Object.keys(translatable).length - 1] =
        '    '.repeat(w.depth) + 'readonly property var _translatableTerms: ({';
    w.line();
    w.open('function _countInstances(probeNames)');
    w.line('var count = 0');
    w.line('while (count < probeNames.length && controller.parameterExists(-1, probeNames[count])) {');
    w.line('    count++');
    w.line('}');
    w.line('return count');
    w.close();
    w.line();
    // name: the section's untranslated name as the view lists it (a repeated one with its
    // index); title: the definition's title, which keys the search terms.
    w.open('function sectionMatchesFilter(name, title)');
    w.line('if (sectionNameFilter === "" || sectionNameFilter === name) {');
    w.line('    return true');
    w.line('}');
    w.line('var filter = sectionNameFilter.toLowerCase()');
    w.line('var terms = _plainTerms[title] || []');
    w.line('for (var i = 0; i < terms.length; i++) {');
    w.line('    if (terms[i].indexOf(filter) !== -1) {');
    w.line('        return true');
    w.line('    }');
    w.line('}');
    w.line('var translated = _translatableTerms[title] || []');
    w.line('for (var j = 0; j < translated.length; j++) {');
    w.line('    if (translated[j].toLowerCase().indexOf(filter) !== -1) {');
    w.line('        return true');
    w.line('    }');
    w.line('}');
    w.line('return false');
    w.close();
    w.line();
    w.open('function sectionVisible(name)');
    w.line('switch (name) {');
    for (const [title, conds] of Object.entries(conditions).filter(([, conds]) => conds.some((c) => c !== 'true'))) {
        w.line(`case ${q(title)}:`);
        w.line(`    return !!(${conds.map((c) => `(${c})`).join(' || ')})`);
    }
    w.line('default:');
    w.line('    return true');
    w.line('}');
    w.close();
    w.line();
    w.open('ColumnLayout');
    w.line('id: _column');
    w.line('x: Math.max(0, Math.min((_page.width - width) / 2, ScreenTools.defaultFontPixelWidth * 20))');
    w.line('spacing: _margins * 1.25');

    def.sections.forEach((section, s) => {
        if (!section.title) return;
        if (!section.repeat) {
            writeSection(w, section, {
                heading: tr(section.title),
                visible: `sectionMatchesFilter(${q(section.title)}, ${q(section.title)})` + (section.showWhen ? ` && (${section.showWhen})` : ''),
                scope: null,
            });
            return;
        }
        const r = section.repeat;
        const bookkeeping = r.enableParam && r.disabledParamValue !== undefined && r.disabledParamValue !== '';
        const disabledValue = bookkeeping ? constantOr(r.disabledParamValue) : null;
        for (let i = 0; i < MAX_INSTANCES; i++) {
            const id = `_section${s}Instance${i}`;
            const label = instanceLabel(r, i);
            const heading = `(_instanceCount${s} > 1 ? ${tr(section.title)} + " " + ${q(label)} : ${tr(section.title)})`;
            const name = `(_instanceCount${s} > 1 ? ${q(section.title + ' ' + label)} : ${q(section.title)})`;
            let visible = `_instanceCount${s} > ${i} && sectionMatchesFilter(${id}._sectionName, ${q(section.title)})`;
            if (bookkeeping) visible += ` && !${id}._disabled`;
            writeSection(w, section, {
                id, heading: `${id}._heading`, visible, prefix: instancePrefix(r, i),
                extra: [
                    `readonly property string _heading: ${heading}`,
                    `readonly property string _sectionName: ${name}`,
                    `readonly property int _rawIndex: ${instanceRawIndex(r, i)}`,
                    `readonly property string _displayIndex: ${q(label)}`,
                    `function _fullParamName(postfix) { return ${q(instancePrefix(r, i))} + postfix }`,
                    ...(bookkeeping ? [
                        `readonly property Fact _enableFact: controller.getParameterFact(-1, ${q(instancePrefix(r, i) + r.enableParam)}, false)`,
                        `readonly property bool _disabled: _enableFact !== null && Number(_enableFact.rawValue) === Number(${disabledValue})`,
                    ] : []),
                ],
            });
        }
        if (r.disabledSection && r.disabledSection.heading) {
            const heading = r.disabledSection.heading;
            const ids = [];
            for (let i = 0; i < MAX_INSTANCES; i++) ids.push(`_section${s}Instance${i}`);
            const anyDisabled = ids.map((id, i) => `(_instanceCount${s} > ${i} && ${id}._disabled)`).join(' || ');
            w.open('ConfigSection');
            w.line('Layout.fillWidth: true');
            w.line(`heading: ${tr(heading)}`);
            w.line(`visible: sectionMatchesFilter(${q(heading)}, ${q(heading)}) && (${anyDisabled})`);
            ids.forEach((id, i) => {
                w.open('FactCheckBoxSlider');
                w.line(`text: ${id}._heading`);
                w.line(`fact: ${id}._enableFact`);
                w.line(`checkedValue: ${constantOr(r.disabledSection.enabledParamValue)}`);
                w.line(`uncheckedValue: ${disabledValue}`);
                w.line(`visible: _instanceCount${s} > ${i} && ${id}._disabled`);
                w.close();
            });
            w.close();
        }
    });
    w.close(); // column
    w.close(); // page item
    w.close(); // component
    w.close(); // setup page
    return w.toString();

    function writeSection(w, section, options) {
        const scoped = (expression) => {
            if (!options.id || expression === undefined) return expression;
            return String(expression)
                .replace(/(^|[^.\w])_fullParamName\(/g, `$1${options.id}._fullParamName(`)
                .replace(/(^|[^.\w])(_rawIndex|_displayIndex)\b/g, `$1${options.id}.$2`);
        };
        w.open('ConfigSection');
        if (options.id) w.line(`id: ${options.id}`);
        for (const line of options.extra || []) w.line(line);
        w.line('Layout.fillWidth: true');
        w.line(`heading: ${options.heading}`);
        if (section.image) w.line(`iconSource: ${q(section.image)}`);
        const controls = section.controls || [];
        w.line(`visible: ${options.visible}${rowsCondition(section, options.prefix)}`);
        controls.forEach((control, c) => {
            // A label that heads the next row goes with that row.
            const next = controls[c + 1];
            const heads = control.control === 'label' && !control.param && next && next.param && next.label === control.label;
            writeControl(w, control, options.prefix, scoped, heads ? next : null);
        });
        w.close();
    }

    // A heading and nothing under it helps nobody: a section whose every row is a parameter
    // (or a label) shows only while one of those parameters exists; '' for any other section.
    function rowsCondition(section, prefix) {
        const controls = section.controls || [];
        const params = [...new Set(controls.filter((control) => control.param)
            .map((control) => (prefix ? prefix + control.param : control.param)))];
        const fixedContent = controls.some((control) => !control.param && control.control !== 'label');
        return !fixedContent && params.length > 0
            ? ` && (${params.map((name) => `controller.parameterExists(-1, ${q(name)})`).join(' || ')})` : '';
    }

    // The condition under which a parameter's row has something to show.
    function rowShows(control, factExpression, scoped) {
        const showWhen = control.showWhen ? `(${scoped(control.showWhen)})` : 'true';
        const bits = control.control === 'bitmask' ? ` && ${factExpression}.bitmaskStrings.length > 0` : '';
        return `${factExpression} !== null${bits} && ${showWhen}`;
    }

    function writeControl(w, control, prefix, scoped, headedRow) {
        const paramName = control.param ? (prefix ? prefix + control.param : control.param) : null;
        const fact = paramName ? `controller.getParameterFact(-1, ${q(paramName)}, false)` : null;
        let showWhen = control.showWhen ? `(${scoped(control.showWhen)})` : 'true';
        if (headedRow) {
            const headedFact = `controller.getParameterFact(-1, ${q(prefix ? prefix + headedRow.param : headedRow.param)}, false)`;
            showWhen += ` && (${rowShows(headedRow, headedFact, scoped)})`;
        }
        const rowVisible = paramName ? rowShows(control, '_rowFact', scoped) : showWhen;
        // Rows are found by their parameter and label, as a person finds them.
        const rowName = [paramName, control.label].filter((part) => part).join(' ');
        const common = () => {
            if (rowName) w.line(`objectName: ${q(rowName)}`);
            if (paramName) w.line(`readonly property Fact _rowFact: ${fact}`);
            w.line('Layout.fillWidth: true');
            if (control.indent) w.line('Layout.leftMargin: ScreenTools.defaultFontPixelWidth * 2');
            w.line(`visible: ${rowVisible}`);
            if (control.enableWhen) w.line(`enabled: ${scoped(control.enableWhen)}`);
        };
        const label = control.label ? tr(control.label) : '""';
        switch (control.control) {
        case undefined:
            w.open('ColumnLayout');
            common();
            w.open('LabelledFactTextField');
            w.line('Layout.fillWidth: true');
            w.line(`label: ${label}`);
            w.line('fact: parent._rowFact');
            w.close();
            if (control.description) {
                w.line(`ZVRLabel { Layout.fillWidth: true; wrapMode: Text.WordWrap; font.pointSize: ScreenTools.smallFontPointSize; text: ${tr(control.description)} }`);
            }
            w.close();
            break;
        case 'combobox':
            w.open('LabelledFactComboBox');
            common();
            w.line(`label: ${label}`);
            w.line('comboBoxPreferredWidth: ScreenTools.defaultFontPixelWidth * 30');
            if (control.enumValues) {
                w.line('fact: null');
                w.line(`readonly property var _values: ${JSON.stringify(control.enumValues.map((e) => e.value))}`);
                w.line(`comboBox.model: [${control.enumValues.map((e) => tr(e.label)).join(', ')}]`);
                // A value the list lacks shows as its number, never as the first entry.
                w.line('comboBox.currentIndex: _rowFact ? _values.indexOf(Number(_rowFact.rawValue)) : -1');
                w.line('comboBox.alternateText: _rowFact && _values.indexOf(Number(_rowFact.rawValue)) < 0 ? _rowFact.valueString : ""');
                w.line('onActivated: (index) => { if (_rowFact) _rowFact.rawValue = _values[index] }');
            } else {
                w.line('fact: _rowFact');
                w.line('indexModel: false');
            }
            w.close();
            break;
        case 'checkbox':
            w.open('FactCheckBoxSlider');
            if (control.setting) {
                w.line(`readonly property Fact _settingFact: Zelvaro.settingsManager ? Zelvaro.settingsManager.${control.setting} : null`);
                w.line('Layout.fillWidth: true');
                w.line(`visible: _settingFact !== null && ${showWhen}`);
                w.line('fact: _settingFact');
            } else {
                common();
                w.line('fact: _rowFact');
            }
            w.line(`text: ${label}`);
            w.close();
            break;
        case 'bitmask':
            w.open('FactBitmask');
            common();
            w.line('fact: _rowFact');
            if (control.firstEntryIsAll) w.line('firstEntryIsAll: true');
            w.close();
            break;
        case 'bitmaskCheckbox':
            w.open('FactBitMaskCheckBoxSlider');
            common();
            w.line(`text: ${label}`);
            w.line('fact: _rowFact');
            w.line(`bitMask: ${control.bitMask}`);
            w.close();
            break;
        case 'toggleCheckbox': {
            const toggle = control.toggleCheckbox || {};
            w.open('ZVRCheckBoxSlider');
            common();
            w.line(`text: ${label}`);
            w.line(`checked: ${paramName ? '_rowFact !== null && ' : ''}!!(${scoped(toggle.checked || 'false')})`);
            w.line(`onClicked: { if (checked) { ${scoped(toggle.onChecked || '')} } else { ${scoped(toggle.onUnchecked || '')} } }`);
            w.close();
            break;
        }
        case 'radiogroup':
            w.open('ColumnLayout');
            common();
            w.line(`ZVRLabel { text: ${label} }`);
            for (const option of control.options || []) {
                w.open('ZVRRadioButton');
                w.line('Layout.leftMargin: ScreenTools.defaultFontPixelWidth * 2');
                w.line(`text: ${tr(option.label)}`);
                w.line(`checked: !!(${scoped(option.checked)})`);
                const target = control.raw ? 'rawValue' : 'value';
                w.line(`onClicked: parent._rowFact.${target} = ${scoped(constantOr(option.value))}`);
                w.close();
            }
            w.close();
            break;
        case 'label':
            w.open('ZVRLabel');
            w.line('Layout.fillWidth: true');
            if (control.indent) w.line('Layout.leftMargin: ScreenTools.defaultFontPixelWidth * 2');
            w.line('wrapMode: Text.WordWrap');
            w.line(`text: ${label}`);
            w.line(`visible: ${showWhen}`);
            if (control.smallFont) w.line('font.pointSize: ScreenTools.smallFontPointSize');
            if (control.warning) w.line('color: _pagePalette.warningText');
            w.close();
            break;
        case 'actionButton':
            w.open('ZVRButton');
            w.line(`text: ${tr(control.actionButton.text)}`);
            w.line(`visible: ${showWhen}`);
            w.line(`onClicked: { ${scoped(control.actionButton.onClicked)} }`);
            w.close();
            break;
        case 'dialogButton': {
            const dialog = control.dialogButton;
            const params = Object.entries(dialog.dialogParams || {}).map(([k, v]) => `${k}: ${scoped(v)}`).join(', ');
            w.open('RowLayout');
            common();
            if (paramName) w.line(`ZVRLabel { Layout.fillWidth: true; text: ${label} }`);
            // Ids start in lower case and are unique in the page, repeated sections included.
            const factoryId = `_dialogFactory${dialogFactoryCount++}`;
            const button = `ZVRButton { objectName: ${q((rowName || dialog.text) + ' button')}; text: ${tr(dialog.text)}; onClicked: ${factoryId}.open({ ${params} }) }`;
            const field = paramName ? 'FactTextField { fact: parent._rowFact }' : null;
            if (!dialog.buttonAfter) w.line(button);
            if (field) w.line(field);
            if (dialog.buttonAfter) w.line(button);
            w.line(`ZVRPopupDialogFactory { id: ${factoryId}; dialogComponent: Component { ${dialog.dialogComponent} { } } }`);
            w.close();
            break;
        }
        case 'factslider': {
            // A slider over the parameter's range (or the definition's), written as it moves;
            // linked parameters follow with their own expression of the new value.
            const sliderId = `_slider${sliderCount}`;
            const boxId = `_sliderBox${sliderCount++}`;
            w.open('ZVRGroupBox');
            w.line(`id: ${boxId}`);
            common();
            w.line(`title: ${label}`);
            w.line('Layout.minimumWidth: ScreenTools.defaultFontPixelWidth * 60');
            w.open('ColumnLayout');
            w.line('anchors.fill: parent');
            if (control.description) {
                w.line(`ZVRLabel { Layout.fillWidth: true; wrapMode: Text.WordWrap; text: ${tr(control.description)} }`);
            }
            w.open('RowLayout');
            w.line('Layout.fillWidth: true');
            w.open('ZVRSlider');
            w.line(`id: ${sliderId}`);
            w.line(`objectName: ${q(paramName + ' slider')}`);
            w.line('Layout.fillWidth: true');
            w.line(`readonly property Fact _fact: ${boxId}._rowFact`);
            w.line(`from: ${control.min !== undefined ? control.min : '_fact && !_fact.minIsDefaultForType ? Number(_fact.min) : 0'}`);
            w.line(`to: ${control.max !== undefined ? control.max : '_fact && !_fact.maxIsDefaultForType ? Number(_fact.max) : 1'}`);
            if (control.step !== undefined) w.line(`stepSize: ${control.step}`);
            w.line('value: _fact ? Number(_fact.rawValue) : 0');
            const decimals = control.decimalPlaces !== undefined ? control.decimalPlaces : 3;
            const writes = Object.entries(control.linkedParams || {}).map(([name, expression]) =>
                `{ var linked = controller.getParameterFact(-1, ${q(name)}, false); if (linked) linked.rawValue = (${expression}) }`);
            w.line(`onMoved: { if (!_fact) return; var value = Number(this.value.toFixed(${decimals})); _fact.rawValue = value; ${writes.join(' ')} }`);
            w.close();
            w.line(`ZVRLabel { text: ${sliderId}.value.toFixed(${decimals}) }`);
            w.close();
            w.close();
            w.close();
            break;
        }
        case 'slider':
            w.open('FactTextFieldSlider');
            w.line(`readonly property Fact _rowFact: controller.getParameterFact(-1, ${q(paramName)})`);
            w.line('Layout.fillWidth: true');
            w.line(`visible: _rowFact !== null && ${showWhen}`);
            w.line(`label: ${label}`);
            w.line('fact: _rowFact');
            if (control.sliderMin !== undefined) w.line(`sliderMin: ${control.sliderMin}`);
            if (control.sliderMax !== undefined) w.line(`sliderMax: ${control.sliderMax}`);
            w.close();
            break;
        case 'component':
            w.open(control.component);
            w.line('Layout.fillWidth: true');
            w.line('controller: controller');
            if (prefix) w.line(`paramPrefix: ${q(prefix)}`);
            w.line(`visible: ${showWhen}`);
            w.close();
            break;
        default:
            fail(`unknown control "${control.control}"`);
        }
    }
}

function main() {
    const args = parseArgs(process.argv);
    let def;
    try {
        def = JSON.parse(fs.readFileSync(args.in, 'utf8'));
    } catch (error) {
        fail(`${args.in}: ${error.message}`);
    }
    const text = generate(def, path.basename(args.in));
    fs.mkdirSync(path.dirname(args.out), { recursive: true });
    fs.writeFileSync(args.out, text);
}

main();
