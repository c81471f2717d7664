#!/usr/bin/env node
'use strict';
// The node-mavlink side of the signing cross-check. Commands:
//   sign <keyhex> <out> <linkid>   writes HEARTBEAT, STATUSTEXT and ATTITUDE frames from
//                                  system 1 component 1, signed with rising timestamps from now
//   verify <keyhex> <in>           prints, as JSON, one record per frame that node-mavlink
//                                  parses: msgid, sysid, seq, signed, matches, linkId, timestamp
// node-mavlink is resolved from ZVR_NODE_MODULES (or the usual lookup).

const fs = require('fs');
const path = require('path');

const dir = process.env.ZVR_NODE_MODULES;
const mavlink = require(dir ? path.join(dir, 'node-mavlink') : 'node-mavlink');

function sign(keyHex, out, linkId) {
    const key = Buffer.from(keyHex, 'hex');
    const protocol = new mavlink.MavLinkProtocolV2(1, 1, mavlink.MavLinkProtocolV2.IFLAG_SIGNED);
    const heartbeat = new mavlink.minimal.Heartbeat();
    heartbeat.type = 2;
    heartbeat.autopilot = 3;
    heartbeat.baseMode = 81;
    heartbeat.customMode = 4;
    heartbeat.systemStatus = 4;
    heartbeat.mavlinkVersion = 3;
    const text = new mavlink.common.StatusText();
    text.severity = 6;
    text.text = 'node says hello';
    const attitude = new mavlink.common.Attitude();
    attitude.timeBootMs = 123456;
    attitude.roll = 0.25;
    attitude.pitch = -0.5;
    attitude.yaw = 1.5;
    // Milliseconds since the Unix epoch, as node-mavlink takes them.
    let time = Date.now();
    const frames = [heartbeat, text, attitude].map((data, seq) => protocol.sign(protocol.serialize(data, seq), linkId, key, time++));
    fs.writeFileSync(out, Buffer.concat(frames));
}

function verify(keyHex, file) {
    const key = Buffer.from(keyHex, 'hex');
    const splitter = new mavlink.MavLinkPacketSplitter();
    const parser = new mavlink.MavLinkPacketParser();
    const records = [];
    splitter.pipe(parser);
    parser.on('data', packet => {
        const h = packet.header;
        records.push({
            msgid: h.msgid, sysid: h.sysid, seq: h.seq, signed: !!packet.signature,
            matches: packet.signature ? packet.signature.matches(key) : false,
            linkId: packet.signature ? packet.signature.linkId : -1,
            timestamp: packet.signature ? packet.signature.timestamp : 0,
        });
    });
    parser.on('end', () => process.stdout.write(JSON.stringify({ records, invalid: splitter.invalidPackages })));
    splitter.end(fs.readFileSync(file));
}

const [command, ...args] = process.argv.slice(2);
if (command === 'sign') {
    sign(args[0], args[1], Number(args[2]));
} else if (command === 'verify') {
    verify(args[0], args[1]);
} else {
    process.stderr.write(`unknown command ${command}\n`);
    process.exit(2);
}
