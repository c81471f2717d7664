// Reads a ULog file with @foxglove/ulog, an independent reader, and prints what the log
// viewer's decoder also reports, as JSON: series of scalar fields, of the elements of short
// arrays and of the fields of nested records, parameters, logs, dropouts.
//   node ulog-crosscheck.js FILE.ulg
"use strict";

const { ULog, MessageType } = require("@foxglove/ulog");
const { FileReader } = require("@foxglove/ulog/node");

function number(value) {
  return typeof value === "bigint" ? Number(value) : typeof value === "boolean" ? (value ? 1 : 0) : value;
}

// A nested record's fields go by their path ("escs[1].rpm"); the top level's timestamp is the time.
function addFields(series, definitions, prefix, fields, values, time, top) {
  for (const field of fields) {
    const value = values[field.name];
    if ((top && field.name === "timestamp") || field.name.startsWith("_padding") || field.type === "char") {
      continue;
    }
    if (field.isComplex) {
      const nested = definitions.get(field.type).fields;
      if (field.arrayLength === undefined) {
        addFields(series, definitions, `${prefix}${field.name}.`, nested, value, time, false);
      } else if (field.arrayLength <= 32) {
        for (let i = 0; i < field.arrayLength; i++) {
          addFields(series, definitions, `${prefix}${field.name}[${i}].`, nested, value[i], time, false);
        }
      }
    } else if (field.arrayLength === undefined) {
      (series[prefix + field.name] ??= []).push([time, number(value)]);
    } else if (field.arrayLength > 0 && field.arrayLength <= 32) {
      // short numeric arrays are plotted element by element, as the viewer names them
      for (let i = 0; i < field.arrayLength; i++) {
        (series[`${prefix}${field.name}[${i}]`] ??= []).push([time, number(value[i])]);
      }
    }
  }
}

async function main() {
  const ulog = new ULog(new FileReader(process.argv[2]));
  await ulog.open();
  const header = ulog.header;

  const information = {};
  for (const [key, value] of header.information) {
    information[key] = typeof value === "bigint" ? Number(value) : value;
  }
  const parameters = {};
  for (const [key, entry] of header.parameters) {
    parameters[key] = { value: number(entry.value), defaultTypes: entry.defaultTypes };
  }

  const series = {};
  const logs = [];
  const dropouts = [];
  const subscriptions = ulog.subscriptions;
  for await (const message of ulog.readMessages()) {
    if (message.type === MessageType.Data) {
      const subscription = subscriptions.get(message.msgId);
      const prefix = subscription.multiId === 0 ? `${subscription.name}.` : `${subscription.name}[${subscription.multiId}].`;
      const time = Number(message.value.timestamp) / 1e6;
      addFields(series, header.definitions, prefix, subscription.fields, message.value, time, true);
    } else if (message.type === MessageType.Log || message.type === MessageType.LogTagged) {
      logs.push([Number(message.timestamp) / 1e6, message.logLevel, message.message]);
    } else if (message.type === MessageType.Dropout) {
      dropouts.push(message.duration);
    }
  }
  process.stdout.write(JSON.stringify({ information, parameters, series, logs, dropouts }));
}

main().catch((error) => {
  process.stderr.write(`${error.stack ?? error}\n`);
  process.exit(1);
});
