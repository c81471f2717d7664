#!/usr/bin/env node
'use strict';
// The node-mavlink side of the MAVLink cross-check. Commands:
//   encode <dir> <seed>  reads <dir>/ours.json (our message table), encodes random
//                        instances of every message both sides define alike, writes
//                        node_unsigned.bin, node_signed.bin and node_expected.json
//   decode <dir>         parses ours_unsigned.bin and ours_signed.bin with node-mavlink,
//                        checks CRC, signature and values against ours_expected.json,
//                        writes ours_result.json
//   count <file> <raw|tlog>  prints node-mavlink's frame counts of a recording as JSON
// node-mavlink is resolved from ZVR_NODE_MODULES (or the usual lookup).

const fs = require('fs');
const path = require('path');

function loadNodeMavlink() {
    const dir = process.env.ZVR_NODE_MODULES;
    return require(dir ? path.join(dir, 'node-mavlink') : 'node-mavlink');
}

const mavlink = loadNodeMavlink();
const DIALECTS = ['minimal', 'common', 'standard', 'ardupilotmega', 'development', 'uavionix', 'icarous',
    'asluav', 'ualberta', 'storm32'];

function nodeRegistry() {
    const registry = {};
    for (const d of DIALECTS) {
        if (!mavlink[d]) continue;
        for (const [id, cls] of Object.entries(mavlink[d].REGISTRY)) {
            if (!registry[id]) registry[id] = cls;
        }
    }
    return registry;
}

// Deterministic random numbers (mulberry32) so a failure can be repeated.
function makeRandom(seed) {
    let a = seed >>> 0;
    return () => {
        a = (a + 0x6d2b79f5) >>> 0;
        let t = a;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

function baseType(field) {
    const t = field.type.replace(/\[\]$/, '');
    return t === 'uint8_t_mavlink_version' ? 'uint8_t' : t;
}

// A node-mavlink class describes the same message as ours when name, CRC extra
// and every field (name, type, offset, length, extension) agree.
function sameDefinition(cls, ours) {
    if (cls.MSG_NAME !== ours.name) return 'name differs';
    if (cls.MAGIC_NUMBER !== ours.crc_extra) return 'CRC extra differs';
    if (cls.PAYLOAD_LENGTH !== ours.max_len) return 'length differs';
    if (cls.FIELDS.length !== ours.fields.length) return 'field count differs';
    const fields = [...cls.FIELDS].sort((a, b) => a.offset - b.offset);
    for (let i = 0; i < fields.length; i++) {
        const f = fields[i];
        const o = ours.fields[i];
        if (f.source !== o.name || f.offset !== o.offset || baseType(f) !== o.type || (f.length || 0) !== o.array_length) {
            return `field ${o.name} differs`;
        }
    }
    return null;
}

function randomScalar(type, rnd, zero) {
    if (zero) return type.endsWith('64_t') ? 0n : 0;
    const u32 = () => Math.floor(rnd() * 4294967296);
    switch (type) {
    case 'uint8_t': return Math.floor(rnd() * 256);
    case 'int8_t': return Math.floor(rnd() * 256) - 128;
    case 'uint16_t': return Math.floor(rnd() * 65536);
    case 'int16_t': return Math.floor(rnd() * 65536) - 32768;
    case 'uint32_t': return u32();
    case 'int32_t': return u32() | 0;
    case 'uint64_t': return (BigInt(u32()) << 32n) | BigInt(u32());
    case 'int64_t': return BigInt.asIntN(64, (BigInt(u32()) << 32n) | BigInt(u32()));
    case 'float': return Math.fround((rnd() - 0.5) * Math.pow(10, Math.floor(rnd() * 12) - 4));
    case 'double': return (rnd() - 0.5) * Math.pow(10, Math.floor(rnd() * 30) - 10);
    default: throw new Error(`no random value for ${type}`);
    }
}

function randomString(length, rnd) {
    const n = Math.floor(rnd() * (length + 1));
    let s = '';
    for (let i = 0; i < n; i++) s += String.fromCharCode(32 + Math.floor(rnd() * 95));
    return s;
}

// JSON form shared with the C++ side: integers as decimal strings, reals as
// numbers, char arrays as strings, arrays as lists.
function canonical(type, value) {
    if (type === 'float' || type === 'double') return value;
    if (type === 'char') return value;
    return value.toString();
}

function encode(dir, seed) {
    const ours = JSON.parse(fs.readFileSync(path.join(dir, 'ours.json'), 'utf8'));
    const registry = nodeRegistry();
    const rnd = makeRandom(seed);
    const key = Buffer.alloc(32);
    for (let i = 0; i < 32; i++) key[i] = Math.floor(rnd() * 256);
    const linkId = 7;
    const unsignedFrames = [];
    const signedFrames = [];
    const unsignedRecords = [];
    const signedRecords = [];
    const matched = [];
    const skipped = [];
    let seq = 0;
    let signTime = Date.UTC(2025, 0, 1);

    for (const msg of ours.messages) {
        const cls = registry[msg.id];
        const why = cls ? sameDefinition(cls, msg) : 'not in node-mavlink';
        if (why) {
            skipped.push({ id: msg.id, name: msg.name, reason: why });
            continue;
        }
        matched.push(msg.id);
        for (let instance = 0; instance < 3; instance++) {
            // Instance 1 leaves the trailing half of the fields zero so MAVLink 2 truncates it.
            const zeroFrom = instance === 1 ? Math.floor(msg.fields.length / 2) : msg.fields.length;
            const data = new cls();
            const expected = {};
            const byName = new Map(cls.FIELDS.map(f => [f.source, f]));
            msg.fields.forEach((o, index) => {
                const f = byName.get(o.name);
                const zero = index >= zeroFrom;
                let value;
                if (o.type === 'char' && o.array_length) {
                    value = zero ? '' : randomString(o.array_length, rnd);
                    expected[o.name] = value;
                } else if (o.array_length) {
                    value = [];
                    for (let i = 0; i < o.array_length; i++) value.push(randomScalar(o.type, rnd, zero));
                    expected[o.name] = value.map(v => canonical(o.type, v));
                } else {
                    value = randomScalar(o.type, rnd, zero);
                    expected[o.name] = canonical(o.type, value);
                }
                data[f.name] = value;
            });
            const variants = msg.id < 256 ? ['v1', 'v2', 'signed'] : ['v2', 'signed'];
            for (const variant of variants) {
                const sysid = 1 + Math.floor(rnd() * 254);
                const compid = Math.floor(rnd() * 256);
                const record = { msgid: msg.id, seq: seq & 255, variant, fields: expected };
                if (variant === 'v1') {
                    const frame = new mavlink.MavLinkProtocolV1(sysid, compid).serialize(data, seq & 255);
                    unsignedFrames.push(frame);
                    unsignedRecords.push({ ...record, sysid, compid, len: frame[1] });
                } else if (variant === 'v2') {
                    const frame = new mavlink.MavLinkProtocolV2(sysid, compid).serialize(data, seq & 255);
                    unsignedFrames.push(frame);
                    unsignedRecords.push({ ...record, sysid, compid, len: frame[1] });
                } else {
                    // A handful of signing streams, each with rising timestamps.
                    const ssys = 40 + (seq % 4);
                    const protocol = new mavlink.MavLinkProtocolV2(ssys, 1, mavlink.MavLinkProtocolV2.IFLAG_SIGNED);
                    const frame = protocol.sign(protocol.serialize(data, seq & 255), linkId, key, signTime++);
                    signedFrames.push(frame);
                    signedRecords.push({ ...record, sysid: ssys, compid: 1, len: frame[1] });
                }
                seq++;
            }
        }
    }
    fs.writeFileSync(path.join(dir, 'node_unsigned.bin'), Buffer.concat(unsignedFrames));
    fs.writeFileSync(path.join(dir, 'node_signed.bin'), Buffer.concat(signedFrames));
    fs.writeFileSync(path.join(dir, 'node_expected.json'), JSON.stringify({
        key: key.toString('hex'), link_id: linkId, matched, skipped,
        unsigned: unsignedRecords, signed: signedRecords,
    }));
}

function splitFrames(buffer, tlog, done) {
    const splitter = tlog ? new mavlink.MavLinkTLogPacketSplitter() : new mavlink.MavLinkPacketSplitter();
    const parser = new mavlink.MavLinkPacketParser();
    const packets = [];
    splitter.pipe(parser);
    parser.on('data', packet => packets.push(packet));
    parser.on('end', () => done(packets, splitter));
    splitter.end(buffer);
}

function sameValue(type, expected, actual) {
    if (type === 'float') return Math.fround(expected) === actual;
    if (type === 'double') return expected === actual;
    if (type === 'char') return expected === actual;
    return expected === actual.toString();
}

function compareFields(cls, expected, data) {
    const problems = [];
    for (const f of cls.FIELDS) {
        const type = baseType(f);
        const want = expected[f.source];
        const got = data[f.name];
        if (want === undefined) {
            problems.push(`${f.source} missing`);
        } else if (f.length && type !== 'char') {
            for (let i = 0; i < f.length; i++) {
                if (!sameValue(type, want[i], got[i])) problems.push(`${f.source}[${i}] ${want[i]} != ${got[i]}`);
            }
        } else if (!sameValue(type, want, got)) {
            problems.push(`${f.source} ${JSON.stringify(want)} != ${got}`);
        }
    }
    return problems;
}

function decode(dir) {
    const expected = JSON.parse(fs.readFileSync(path.join(dir, 'ours_expected.json'), 'utf8'));
    const registry = nodeRegistry();
    const key = Buffer.from(expected.key, 'hex');
    const result = { unsigned: null, signed: null, mismatches: [] };
    const check = (name, records, next) => {
        splitFrames(fs.readFileSync(path.join(dir, `ours_${name}.bin`)), false, (packets, splitter) => {
            const part = { frames: packets.length, expected: records.length, valid: splitter.validPackages,
                invalid: splitter.invalidPackages, unknown: splitter.unknownPackagesCount, bad_signatures: 0 };
            packets.forEach((packet, i) => {
                const record = records[i];
                if (!record) return;
                const h = packet.header;
                const where = `${name} frame ${i} (msgid ${record.msgid})`;
                if (h.msgid !== record.msgid || h.sysid !== record.sysid || h.compid !== record.compid
                    || h.seq !== record.seq) {
                    result.mismatches.push(`${where}: header ${h.msgid}/${h.sysid}/${h.compid}/${h.seq}`);
                    return;
                }
                if (record.signed) {
                    if (!packet.signature || !packet.signature.matches(key) || packet.signature.linkId !== expected.link_id) {
                        part.bad_signatures++;
                    }
                } else if (packet.signature) {
                    result.mismatches.push(`${where}: unexpectedly signed`);
                }
                const cls = registry[h.msgid];
                const problems = compareFields(cls, record.fields, packet.protocol.data(packet.payload, cls));
                if (problems.length) result.mismatches.push(`${where}: ${problems.slice(0, 4).join('; ')}`);
            });
            result[name] = part;
            next();
        });
    };
    check('unsigned', expected.unsigned, () => check('signed', expected.signed, () => {
        fs.writeFileSync(path.join(dir, 'ours_result.json'), JSON.stringify(result));
    }));
}

function count(file, kind) {
    splitFrames(fs.readFileSync(file), kind === 'tlog', (packets, splitter) => {
        const per_id = {};
        for (const p of packets) per_id[p.header.msgid] = (per_id[p.header.msgid] || 0) + 1;
        process.stdout.write(JSON.stringify({ valid: splitter.validPackages, invalid: splitter.invalidPackages,
            unknown: splitter.unknownPackagesCount, per_id }));
    });
}

const [command, a, b] = process.argv.slice(2);
if (command === 'encode') {
    encode(a, Number(b || 1));
} else if (command === 'decode') {
    decode(a);
} else if (command === 'count') {
    count(a, b);
} else {
    process.stderr.write('usage: crosscheck.js encode <dir> <seed> | decode <dir> | count <file> <raw|tlog>\n');
    process.exit(2);
}
