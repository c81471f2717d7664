#!/usr/bin/env node
'use strict';
// Writes Zelvaro's MAVLink 2 C headers and message code from the pinned
// mavlink-mappings package plus the few messages it lacks (extra-messages.json).
//
// usage: generate.js --mappings <dir> --extra <file> --out <dir> [--chunks N]
//
// Output (all in --out): mavlink.h (umbrella), mavlink_enums.h,
// mavlink_messages.h, mavlink_msg_table.c, mavlink_msgs_<k>.c, and
// mavlink_test_dispatch.{h,c} which only the tests link.

const fs = require('fs');
const path = require('path');

function parseArgs(argv) {
    const args = { chunks: 8 };
    for (let i = 2; i < argv.length; i += 2) {
        const key = argv[i].replace(/^--/, '');
        args[key] = argv[i + 1];
    }
    for (const required of ['mappings', 'extra', 'out']) {
        if (!args[required]) fail(`missing --${required}`);
    }
    args.chunks = Number(args.chunks);
    return args;
}

function fail(text) {
    process.stderr.write(`mavlink-gen: error: ${text}\n`);
    process.exit(1);
}

function warn(text) {
    process.stderr.write(`mavlink-gen: warning: ${text}\n`);
}

// Registries in order of precedence: where two define the same message id
// or enum entry, the earlier one wins.
const DIALECTS = ['common', 'ardupilotmega', 'minimal', 'standard', 'development',
    'uavionix', 'icarous', 'asluav', 'ualberta', 'storm32'];

// Enums whose entries MAVLink names with a prefix other than the enum's name
// (mavlink-mappings strips that prefix from the entry).
const ENTRY_PREFIX = {
    MAV_COMPONENT: 'MAV_COMP_ID_',
    MAV_MISSION_RESULT: 'MAV_MISSION_',
    MAV_SYS_STATUS_SENSOR: 'MAV_SYS_STATUS_',
    MAV_SYS_STATUS_SENSOR_EXTENDED: 'MAV_SYS_STATUS_',
    EKF_STATUS_FLAGS: 'EKF_',
    ESTIMATOR_STATUS_FLAGS: 'ESTIMATOR_',
    MAVLINK_DATA_STREAM_TYPE: 'MAVLINK_DATA_STREAM_IMG_',
    GRIPPER_ACTIONS: 'GRIPPER_ACTION_',
    MAG_CAL_STATUS: 'MAG_CAL_',
    SERIAL_CONTROL_DEV: 'SERIAL_CONTROL_',
    CAMERA_STATUS_TYPES: 'CAMERA_STATUS_TYPE_',
    CAMERA_ZOOM_TYPE: 'ZOOM_TYPE_',
    SET_FOCUS_TYPE: 'FOCUS_TYPE_',
    CAMERA_FEEDBACK_FLAGS: 'CAMERA_FEEDBACK_',
    ESC_FAILURE_FLAGS: 'ESC_FAILURE_',
    GPS_INPUT_IGNORE_FLAGS: 'GPS_INPUT_IGNORE_FLAG_',
    LIMITS_STATE: 'LIMITS_',
    LIMIT_MODULE: 'LIMIT_',
    MAV_BATTERY_STATUS_FLAGS: 'MAV_',
    MAV_SENSOR_ORIENTATION: 'MAV_SENSOR_ROTATION_',
    MOTOR_TEST_THROTTLE_TYPE: 'MOTOR_TEST_',
    PARACHUTE_ACTION: 'PARACHUTE_',
    PID_TUNING_AXIS: 'PID_TUNING_',
    PREFLIGHT_STORAGE_MISSION_ACTION: 'MISSION_',
    PREFLIGHT_STORAGE_PARAMETER_ACTION: 'PARAM_',
    MAV_WINCH_STATUS_FLAG: 'MAV_WINCH_STATUS_',
    WINCH_ACTIONS: 'WINCH_',
    AIRSPEED_SENSOR_FLAGS: 'AIRSPEED_SENSOR_',
    GLOBAL_POSITION_FLAGS: 'GLOBAL_POSITION_',
    GPS_SYSTEM_ERROR_FLAGS: 'GPS_SYSTEM_ERROR_',
    HIGHRES_IMU_UPDATED_FLAGS: 'HIGHRES_IMU_UPDATED_',
    HIL_SENSOR_UPDATED_FLAGS: 'HIL_SENSOR_UPDATED_',
    MAV_REMOTE_LOG_DATA_BLOCK_COMMANDS: 'MAV_REMOTE_LOG_DATA_BLOCK_',
    MAV_REMOTE_LOG_DATA_BLOCK_STATUSES: 'MAV_REMOTE_LOG_DATA_BLOCK_',
};
// RALLY_FLAGS mixes plain entries with altitude-frame entries named ALT_FRAME_*.
const RALLY_ALT_FRAME_ENTRIES = new Set(['VALID', 'ALT_FRAME']);

const TYPES = {
    char: { size: 1, info: 'MAVLINK_TYPE_CHAR' },
    uint8_t: { size: 1, info: 'MAVLINK_TYPE_UINT8_T' },
    int8_t: { size: 1, info: 'MAVLINK_TYPE_INT8_T' },
    uint16_t: { size: 2, info: 'MAVLINK_TYPE_UINT16_T' },
    int16_t: { size: 2, info: 'MAVLINK_TYPE_INT16_T' },
    uint32_t: { size: 4, info: 'MAVLINK_TYPE_UINT32_T' },
    int32_t: { size: 4, info: 'MAVLINK_TYPE_INT32_T' },
    uint64_t: { size: 8, info: 'MAVLINK_TYPE_UINT64_T' },
    int64_t: { size: 8, info: 'MAVLINK_TYPE_INT64_T' },
    float: { size: 4, info: 'MAVLINK_TYPE_FLOAT' },
    double: { size: 8, info: 'MAVLINK_TYPE_DOUBLE' },
};

// Names a field may not carry: C/C++ keywords and the pack functions' own parameters.
const RESERVED = new Set(['auto', 'bool', 'break', 'case', 'catch', 'char', 'class', 'const', 'continue',
    'default', 'delete', 'do', 'double', 'else', 'enum', 'explicit', 'export', 'extern', 'false', 'float',
    'for', 'friend', 'goto', 'if', 'inline', 'int', 'long', 'mutable', 'namespace', 'new', 'operator',
    'private', 'protected', 'public', 'register', 'return', 'short', 'signed', 'sizeof', 'static',
    'struct', 'switch', 'template', 'this', 'throw', 'true', 'try', 'typedef', 'typename', 'union',
    'unsigned', 'using', 'virtual', 'void', 'volatile', 'while', 'and', 'or', 'not', 'xor', 'concept',
    'requires', 'system_id', 'component_id', 'chan', 'msg']);

// MAVLink's CRC-16/MCRF4XX ("X.25").
function crcAccumulate(crc, byte) {
    let tmp = (byte ^ (crc & 0xff)) & 0xff;
    tmp = (tmp ^ (tmp << 4)) & 0xff;
    return ((crc >> 8) ^ (tmp << 8) ^ (tmp << 3) ^ (tmp >> 4)) & 0xffff;
}

function crcAccumulateString(crc, text) {
    for (const ch of Buffer.from(text, 'ascii')) crc = crcAccumulate(crc, ch);
    return crc;
}

// The CRC extra seeds each message's checksum with its layout: name, then
// type and name of every non-extension field in wire order.
function computeCrcExtra(msg) {
    let crc = crcAccumulateString(0xffff, msg.name + ' ');
    for (const f of msg.fields) {
        if (f.extension) continue;
        crc = crcAccumulateString(crc, f.type + ' ');
        crc = crcAccumulateString(crc, f.name + ' ');
        if (f.arrayLength) crc = crcAccumulate(crc, f.arrayLength);
    }
    return (crc & 0xff) ^ (crc >> 8);
}

function snakeUpper(pascal) {
    return pascal.replace(/([a-z0-9])([A-Z])/g, '$1_$2').toUpperCase();
}

function parseFieldType(text) {
    const m = /^([a-z0-9_]+?)(?:\[(\d+)\])?$/.exec(text);
    if (!m || !TYPES[m[1]]) fail(`unknown field type ${text}`);
    return { type: m[1], arrayLength: m[2] ? Number(m[2]) : 0 };
}

function messageFromPackage(cls, dialect) {
    const wire = [...cls.FIELDS].sort((a, b) => a.offset - b.offset);
    const fields = [];
    let offset = 0;
    for (const f of wire) {
        const isArray = f.type.endsWith('[]');
        let type = isArray ? f.type.slice(0, -2) : f.type;
        const mavlinkVersion = type === 'uint8_t_mavlink_version';
        if (mavlinkVersion) type = 'uint8_t';
        if (!TYPES[type]) fail(`${cls.MSG_NAME}.${f.source}: unknown type ${f.type}`);
        if (TYPES[type].size !== f.size) fail(`${cls.MSG_NAME}.${f.source}: size ${f.size} for ${type}`);
        if (f.offset !== offset) fail(`${cls.MSG_NAME}.${f.source}: offset ${f.offset}, expected ${offset}`);
        const arrayLength = isArray ? f.length : 0;
        offset += f.size * (arrayLength || 1);
        fields.push({ name: f.source, jsName: f.name, type, arrayLength, offset: f.offset,
            extension: !!f.extension, mavlinkVersion });
    }
    // The data class assigns its members in declaration order, which is the
    // order MAVLink C's pack functions take their arguments in.
    const byJsName = new Map(fields.map(f => [f.jsName, f]));
    const declOrder = Object.keys(new cls()).map(k => byJsName.get(k)).filter(Boolean);
    if (declOrder.length !== fields.length) fail(`${cls.MSG_NAME}: cannot recover declaration order`);
    return finishMessage({ id: cls.MSG_ID, name: cls.MSG_NAME, fields, declOrder, dialect,
        packageCrcExtra: cls.MAGIC_NUMBER, packageLength: cls.PAYLOAD_LENGTH });
}

function messageFromExtra(def) {
    const decl = def.fields.map(([typeText, name]) => {
        const { type, arrayLength } = parseFieldType(typeText);
        return { name, type, arrayLength, extension: false, mavlinkVersion: false };
    });
    // Wire order: largest element first, stable among equals.
    const wire = decl.map((f, i) => ({ f, i }))
        .sort((a, b) => (TYPES[b.f.type].size - TYPES[a.f.type].size) || (a.i - b.i))
        .map(x => x.f);
    let offset = 0;
    for (const f of wire) {
        f.offset = offset;
        offset += TYPES[f.type].size * (f.arrayLength || 1);
    }
    return finishMessage({ id: def.id, name: def.name, fields: wire, declOrder: decl, dialect: 'extra',
        packageCrcExtra: def.crc_extra, packageLength: offset });
}

function finishMessage(msg) {
    for (const f of msg.fields) {
        if (RESERVED.has(f.name)) fail(`${msg.name}: field name ${f.name} is reserved`);
        f.size = TYPES[f.type].size;
        f.bytes = f.size * (f.arrayLength || 1);
    }
    msg.maxLen = msg.fields.reduce((n, f) => n + f.bytes, 0);
    msg.minLen = msg.fields.filter(f => !f.extension).reduce((n, f) => n + f.bytes, 0);
    msg.crcExtra = computeCrcExtra(msg);
    msg.lower = msg.name.toLowerCase();
    if (msg.maxLen !== msg.packageLength) fail(`${msg.name}: payload length ${msg.maxLen}, package says ${msg.packageLength}`);
    if (msg.maxLen > 255) fail(`${msg.name}: payload longer than 255 bytes`);
    const target = name => msg.fields.find(f => f.name === name && !f.extension && !f.arrayLength);
    msg.targetSystem = target('target_system');
    msg.targetComponent = target('target_component');
    return msg;
}

function loadMessages(mappings, extraFile) {
    const byId = new Map();
    const crcMismatches = [];
    for (const dialect of DIALECTS) {
        const registry = mappings[dialect] && mappings[dialect].REGISTRY;
        if (!registry) fail(`mavlink-mappings has no ${dialect} registry`);
        for (const cls of Object.values(registry)) {
            const msg = messageFromPackage(cls, dialect);
            if (msg.crcExtra !== msg.packageCrcExtra) crcMismatches.push(msg);
            const existing = byId.get(msg.id);
            if (existing) {
                if (existing.name !== msg.name || existing.crcExtra !== msg.crcExtra) {
                    warn(`message id ${msg.id}: ${dialect}.${msg.name} ignored, ${existing.dialect}.${existing.name} kept`);
                }
                continue;
            }
            byId.set(msg.id, msg);
        }
    }
    // A computed CRC extra that disagrees with the package means one of the two
    // has the layout wrong; stop rather than guess.
    for (const msg of crcMismatches) {
        warn(`${msg.name}: computed CRC extra ${msg.crcExtra}, package says ${msg.packageCrcExtra}`);
    }
    if (crcMismatches.length) fail('CRC extra mismatch between the package and its own field layout');

    const extra = JSON.parse(fs.readFileSync(extraFile, 'utf8'));
    for (const def of extra.messages) {
        const msg = messageFromExtra(def);
        if (msg.crcExtra !== def.crc_extra) {
            fail(`${msg.name}: computed CRC extra ${msg.crcExtra}, definition says ${def.crc_extra}`);
        }
        if (byId.has(msg.id)) fail(`${msg.name}: id ${msg.id} already used by ${byId.get(msg.id).name}`);
        byId.set(msg.id, msg);
    }
    const names = new Set();
    for (const msg of byId.values()) {
        if (names.has(msg.name)) fail(`message name ${msg.name} defined twice`);
        names.add(msg.name);
    }
    return [...byId.values()].sort((a, b) => a.id - b.id);
}

function isEnumObject(key, value) {
    if (key === 'REGISTRY' || key === 'COMMANDS' || !value || typeof value !== 'object' || Array.isArray(value)) {
        return false;
    }
    const entries = Object.entries(value);
    return entries.length > 0 && entries.every(([k, v]) =>
        (typeof v === 'number' && isNaN(Number(k))) || (typeof v === 'string' && !isNaN(Number(k))));
}

function constantName(enumName, entry) {
    let prefix = ENTRY_PREFIX[enumName] || `${enumName}_`;
    if (enumName === 'RALLY_FLAGS' && RALLY_ALT_FRAME_ENTRIES.has(entry)) prefix = 'ALT_FRAME_';
    // Entries the package could not strip (a digit would lead) or that equal the prefix stand whole.
    if (entry.startsWith(prefix) && /^[0-9]/.test(entry.slice(prefix.length))) return entry;
    if (`${entry}_` === prefix) return entry;
    return prefix + entry;
}

function loadEnums(mappings) {
    const enums = new Map();
    const constants = new Map();
    for (const dialect of DIALECTS) {
        for (const [key, value] of Object.entries(mappings[dialect])) {
            if (!isEnumObject(key, value)) continue;
            const name = snakeUpper(key);
            if (!enums.has(name)) enums.set(name, { name, entries: [] });
            const en = enums.get(name);
            for (const [entry, v] of Object.entries(value)) {
                if (typeof v !== 'number') continue;
                const cname = constantName(name, entry);
                const existing = constants.get(cname);
                if (existing) {
                    if (existing.value !== v) {
                        warn(`${cname}: ${dialect} value ${v} ignored, ${existing.enumName} keeps ${existing.value}`);
                    }
                    continue;
                }
                constants.set(cname, { value: v, enumName: name });
                en.entries.push({ name: cname, value: v });
            }
        }
    }
    for (const en of enums.values()) en.entries.sort((a, b) => a.value - b.value);
    return [...enums.values()].filter(en => en.entries.length).sort((a, b) => a.name.localeCompare(b.name));
}

const HEADER = '// Generated by tools/mavlink-gen/generate.js from mavlink-mappings; do not edit.\n';

function cParam(f) {
    if (f.arrayLength) return `const ${f.type} *${f.name}`;
    return `${f.type} ${f.name}`;
}

function packParams(msg) {
    return msg.declOrder.filter(f => !f.mavlinkVersion).map(cParam);
}

function fieldDecl(f) {
    return `    ${f.type} ${f.name}${f.arrayLength ? `[${f.arrayLength}]` : ''};`;
}

function joinParams(fixed, params) {
    return [...fixed, ...params].join(', ');
}

function messageDeclarations(msg) {
    const N = msg.name;
    const l = msg.lower;
    const out = [];
    out.push(`#define MAVLINK_MSG_ID_${N} ${msg.id}`);
    out.push(`#define MAVLINK_MSG_ID_${N}_LEN ${msg.maxLen}`);
    out.push(`#define MAVLINK_MSG_ID_${N}_MIN_LEN ${msg.minLen}`);
    out.push(`#define MAVLINK_MSG_ID_${msg.id}_LEN ${msg.maxLen}`);
    out.push(`#define MAVLINK_MSG_ID_${msg.id}_MIN_LEN ${msg.minLen}`);
    out.push(`#define MAVLINK_MSG_ID_${N}_CRC ${msg.crcExtra}`);
    out.push(`#define MAVLINK_MSG_ID_${msg.id}_CRC ${msg.crcExtra}`);
    for (const f of msg.fields) {
        if (f.arrayLength) out.push(`#define MAVLINK_MSG_${N}_FIELD_${f.name.toUpperCase()}_LEN ${f.arrayLength}`);
    }
    out.push(`typedef struct __mavlink_${l}_t {`);
    for (const f of msg.fields) out.push(fieldDecl(f));
    out.push(`} mavlink_${l}_t;`);
    const params = packParams(msg);
    out.push(`uint16_t mavlink_msg_${l}_pack(${joinParams(['uint8_t system_id', 'uint8_t component_id', 'mavlink_message_t *msg'], params)});`);
    out.push(`uint16_t mavlink_msg_${l}_pack_chan(${joinParams(['uint8_t system_id', 'uint8_t component_id', 'uint8_t chan', 'mavlink_message_t *msg'], params)});`);
    out.push(`uint16_t mavlink_msg_${l}_encode(uint8_t system_id, uint8_t component_id, mavlink_message_t *msg, const mavlink_${l}_t *${l});`);
    out.push(`uint16_t mavlink_msg_${l}_encode_chan(uint8_t system_id, uint8_t component_id, uint8_t chan, mavlink_message_t *msg, const mavlink_${l}_t *${l});`);
    out.push(`void mavlink_msg_${l}_decode(const mavlink_message_t *msg, mavlink_${l}_t *${l});`);
    return out.join('\n');
}

function messageDefinitions(msg) {
    const N = msg.name;
    const l = msg.lower;
    const params = packParams(msg);
    const args = msg.declOrder.filter(f => !f.mavlinkVersion).map(f => f.name);
    const out = [];
    out.push(`_Static_assert(sizeof(mavlink_${l}_t) == ${msg.maxLen}, "${N} layout");`);
    for (const f of msg.fields) {
        out.push(`_Static_assert(offsetof(mavlink_${l}_t, ${f.name}) == ${f.offset}, "${N}.${f.name} offset");`);
    }
    const finalize = src => `_mav_finalize_payload(msg, system_id, component_id, _status, MAVLINK_MSG_ID_${N}, ${src}, ${msg.minLen}, ${msg.maxLen}, ${msg.crcExtra})`;

    out.push(`uint16_t mavlink_msg_${l}_pack_chan(${joinParams(['uint8_t system_id', 'uint8_t component_id', 'uint8_t chan', 'mavlink_message_t *msg'], params)})`);
    out.push('{');
    out.push('    mavlink_status_t *_status = mavlink_get_channel_status(chan);');
    out.push('    if (_status == NULL || msg == NULL) return 0;');
    out.push(`    mavlink_${l}_t _packet;`);
    for (const f of msg.fields) {
        if (f.mavlinkVersion) {
            out.push(`    _packet.${f.name} = MAVLINK_VERSION;`);
        } else if (f.type === 'char' && f.arrayLength) {
            out.push(`    mav_array_assign_char(_packet.${f.name}, ${f.name}, ${f.arrayLength});`);
        } else if (f.arrayLength) {
            out.push(`    mav_array_assign(_packet.${f.name}, ${f.name}, sizeof(_packet.${f.name}));`);
        } else {
            out.push(`    _packet.${f.name} = ${f.name};`);
        }
    }
    out.push(`    return ${finalize('&_packet')};`);
    out.push('}');

    out.push(`uint16_t mavlink_msg_${l}_pack(${joinParams(['uint8_t system_id', 'uint8_t component_id', 'mavlink_message_t *msg'], params)})`);
    out.push('{');
    out.push(`    return mavlink_msg_${l}_pack_chan(${['system_id', 'component_id', 'MAVLINK_COMM_0', 'msg', ...args].join(', ')});`);
    out.push('}');

    out.push(`uint16_t mavlink_msg_${l}_encode_chan(uint8_t system_id, uint8_t component_id, uint8_t chan, mavlink_message_t *msg, const mavlink_${l}_t *${l})`);
    out.push('{');
    out.push('    mavlink_status_t *_status = mavlink_get_channel_status(chan);');
    out.push(`    if (_status == NULL || msg == NULL || ${l} == NULL) return 0;`);
    const versionField = msg.fields.find(f => f.mavlinkVersion);
    if (versionField) {
        // Like pack, encode always states the dialect version it was built from.
        out.push(`    mavlink_${l}_t _packet = *${l};`);
        out.push(`    _packet.${versionField.name} = MAVLINK_VERSION;`);
        out.push(`    return ${finalize('&_packet')};`);
    } else {
        out.push(`    return ${finalize(l)};`);
    }
    out.push('}');

    out.push(`uint16_t mavlink_msg_${l}_encode(uint8_t system_id, uint8_t component_id, mavlink_message_t *msg, const mavlink_${l}_t *${l})`);
    out.push('{');
    out.push(`    return mavlink_msg_${l}_encode_chan(system_id, component_id, MAVLINK_COMM_0, msg, ${l});`);
    out.push('}');

    out.push(`void mavlink_msg_${l}_decode(const mavlink_message_t *msg, mavlink_${l}_t *${l})`);
    out.push('{');
    out.push(`    const uint8_t len = msg->len < ${msg.maxLen} ? msg->len : ${msg.maxLen};`);
    out.push(`    memset(${l}, 0, ${msg.maxLen});`);
    out.push(`    memcpy(${l}, _MAV_PAYLOAD(msg), len);`);
    out.push('}');
    return out.join('\n');
}

function cString(text) {
    return JSON.stringify(text);
}

function writeIfChanged(file, content) {
    if (fs.existsSync(file) && fs.readFileSync(file, 'utf8') === content) {
        // Still touch it so the build sees the command as done.
        const now = new Date();
        fs.utimesSync(file, now, now);
        return;
    }
    fs.writeFileSync(file, content);
}

function generate(args) {
    const mappings = require(path.resolve(args.mappings));
    const messages = loadMessages(mappings, args.extra);
    const enums = loadEnums(mappings);
    const out = args.out;
    fs.mkdirSync(out, { recursive: true });

    const umbrella = `${HEADER}// The MAVLink 2 dialect of Zelvaro: types, helpers, enums and all messages.
#pragma once

#define MAVLINK_VERSION 3
#define MAVLINK_WIRE_PROTOCOL_VERSION "2.0"
#define MAVLINK_DIALECT_MESSAGE_COUNT ${messages.length}

#include "mavlink_types.h"
#include "mavlink_helpers.h"
#include "mavlink_enums.h"
#include "mavlink_messages.h"
`;
    writeIfChanged(path.join(out, 'mavlink.h'), umbrella);

    const enumLines = [HEADER, '#pragma once', ''];
    for (const en of enums) {
        const max = en.entries.reduce((m, e) => Math.max(m, e.value), 0);
        enumLines.push(`#define HAVE_ENUM_${en.name}`);
        // In C++ every int is a value of the enum, so a number from a file or a newer vehicle
        // cast to it is not undefined behaviour; C keeps the plain form.
        if (max <= 2147483647) {
            enumLines.push('#ifdef __cplusplus');
            enumLines.push(`typedef enum ${en.name} : int {`);
            enumLines.push('#else');
            enumLines.push(`typedef enum ${en.name} {`);
            enumLines.push('#endif');
        } else {
            enumLines.push(`typedef enum ${en.name} {`);
        }
        for (const e of en.entries) enumLines.push(`    ${e.name} = ${e.value},`);
        enumLines.push(`    ${en.name}_ENUM_END = ${max + 1}`);
        enumLines.push(`} ${en.name};`);
        enumLines.push('');
    }
    writeIfChanged(path.join(out, 'mavlink_enums.h'), enumLines.join('\n'));

    const msgLines = [HEADER, '#pragma once', '', '#ifdef __cplusplus', 'extern "C" {', '#endif', '',
        '#pragma pack(push, 1)'];
    for (const msg of messages) {
        msgLines.push('');
        msgLines.push(messageDeclarations(msg));
    }
    msgLines.push('', '#pragma pack(pop)', '', '#ifdef __cplusplus', '}', '#endif', '');
    writeIfChanged(path.join(out, 'mavlink_messages.h'), msgLines.join('\n'));

    // Tables: message entries (CRC extra, lengths, targets) and field descriptions, sorted by id.
    const table = [HEADER, '#include "mavlink.h"', ''];
    for (const msg of messages) {
        table.push(`static const mavlink_field_info_t _fields_${msg.lower}[] = {`);
        for (const f of msg.fields) {
            table.push(`    { ${cString(f.name)}, NULL, ${TYPES[f.type].info}, ${f.arrayLength}, ${f.offset}, ${f.offset} },`);
        }
        table.push('};');
    }
    table.push('', 'const mavlink_msg_entry_t _mavlink_msg_entries[] = {');
    for (const msg of messages) {
        const flags = [];
        if (msg.targetSystem) flags.push('MAV_MSG_ENTRY_FLAG_HAVE_TARGET_SYSTEM');
        if (msg.targetComponent) flags.push('MAV_MSG_ENTRY_FLAG_HAVE_TARGET_COMPONENT');
        table.push(`    { ${msg.id}, ${msg.crcExtra}, ${msg.minLen}, ${msg.maxLen}, ${flags.join(' | ') || 0}, `
            + `${msg.targetSystem ? msg.targetSystem.offset : 0}, ${msg.targetComponent ? msg.targetComponent.offset : 0} },`);
    }
    table.push('};');
    table.push('', 'const mavlink_message_info_t _mavlink_message_infos[] = {');
    for (const msg of messages) {
        table.push(`    { ${msg.id}, ${cString(msg.name)}, ${msg.fields.length}, _fields_${msg.lower} },`);
    }
    table.push('};');
    const byName = messages.map((m, i) => ({ name: m.name, i }))
        .sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
    table.push('', '// Indexes into the table above, sorted by message name.');
    table.push('const uint16_t _mavlink_message_infos_by_name[] = {');
    for (let i = 0; i < byName.length; i += 16) {
        table.push(`    ${byName.slice(i, i + 16).map(x => x.i).join(', ')},`);
    }
    table.push('};');
    table.push(`const unsigned _mavlink_message_count = ${messages.length};`, '');
    // Direct index for the ids below 256, which carry most of the traffic.
    const low = new Array(256).fill(0xffff);
    messages.forEach((m, i) => { if (m.id < 256) low[m.id] = i; });
    table.push('const uint16_t _mavlink_msg_index_low[256] = {');
    for (let i = 0; i < 256; i += 16) table.push(`    ${low.slice(i, i + 16).join(', ')},`);
    table.push('};', '');
    writeIfChanged(path.join(out, 'mavlink_msg_table.c'), table.join('\n'));

    // Message functions, split so they compile in parallel.
    const chunks = Array.from({ length: args.chunks }, () => []);
    messages.forEach((msg, i) => chunks[i % args.chunks].push(msg));
    chunks.forEach((list, k) => {
        const lines = [HEADER, '#include <stddef.h>', '#include <string.h>', '#include "mavlink.h"', ''];
        for (const msg of list) {
            lines.push(messageDefinitions(msg));
            lines.push('');
        }
        writeIfChanged(path.join(out, `mavlink_msgs_${k}.c`), lines.join('\n'));
    });

    // Every message's functions behind one signature, for tests that sweep the dialect.
    const dispatchHeader = `${HEADER}#pragma once

#include "mavlink.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct __mavlink_test_dispatch {
    uint32_t msgid;
    uint16_t size;
    uint16_t (*pack_chan)(uint8_t system_id, uint8_t component_id, uint8_t chan, mavlink_message_t *msg, const void *fields);
    uint16_t (*encode_chan)(uint8_t system_id, uint8_t component_id, uint8_t chan, mavlink_message_t *msg, const void *fields);
    void (*decode)(const mavlink_message_t *msg, void *fields);
} mavlink_test_dispatch_t;

extern const mavlink_test_dispatch_t mavlink_test_dispatch[];
extern const unsigned mavlink_test_dispatch_count;

#ifdef __cplusplus
}
#endif
`;
    writeIfChanged(path.join(out, 'mavlink_test_dispatch.h'), dispatchHeader);
    const dispatch = [HEADER, '#include "mavlink_test_dispatch.h"', '',
        '#pragma GCC diagnostic ignored "-Waddress-of-packed-member"', ''];
    for (const msg of messages) {
        const l = msg.lower;
        const args = msg.declOrder.filter(f => !f.mavlinkVersion).map(f => `x->${f.name}`);
        dispatch.push(`static uint16_t _pack_${l}(uint8_t s, uint8_t c, uint8_t chan, mavlink_message_t *m, const void *p)`);
        dispatch.push('{');
        dispatch.push(`    const mavlink_${l}_t *x = (const mavlink_${l}_t *)p;`);
        dispatch.push(`    return mavlink_msg_${l}_pack_chan(${['s', 'c', 'chan', 'm', ...args].join(', ')});`);
        dispatch.push('}');
        dispatch.push(`static uint16_t _encode_${l}(uint8_t s, uint8_t c, uint8_t chan, mavlink_message_t *m, const void *p)`);
        dispatch.push('{');
        dispatch.push(`    return mavlink_msg_${l}_encode_chan(s, c, chan, m, (const mavlink_${l}_t *)p);`);
        dispatch.push('}');
        dispatch.push(`static void _decode_${l}(const mavlink_message_t *m, void *p)`);
        dispatch.push('{');
        dispatch.push(`    mavlink_msg_${l}_decode(m, (mavlink_${l}_t *)p);`);
        dispatch.push('}');
    }
    dispatch.push('', 'const mavlink_test_dispatch_t mavlink_test_dispatch[] = {');
    for (const msg of messages) {
        const l = msg.lower;
        dispatch.push(`    { ${msg.id}, sizeof(mavlink_${l}_t), _pack_${l}, _encode_${l}, _decode_${l} },`);
    }
    dispatch.push('};');
    dispatch.push(`const unsigned mavlink_test_dispatch_count = ${messages.length};`, '');
    writeIfChanged(path.join(out, 'mavlink_test_dispatch.c'), dispatch.join('\n'));

    process.stdout.write(`mavlink-gen: ${messages.length} messages, ${enums.length} enums\n`);
}

generate(parseArgs(process.argv));
