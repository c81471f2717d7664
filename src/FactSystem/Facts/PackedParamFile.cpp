#include "PackedParamFile.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QIODevice>
#include <QtCore/QtEndian>

ZVR_LOGGING_CATEGORY(PackedParamFileLog, "FactSystem.ParameterManager")
ZVR_LOGGING_CATEGORY(PackedParamFileVerbose2Log, "FactSystem.ParameterManager:verbose2")

namespace {

constexpr quint16 kMagicWithoutDefaults = 0x671B;
constexpr quint16 kMagicWithDefaults = 0x671C;
constexpr uint8_t kFlagDefault = 0x01;

bool readBytes(QIODevice &device, char *data, qint64 size)
{
    return device.read(data, size) == size;
}

// A value of the entry's width; false when the file ends inside it.
bool readValue(QIODevice &device, int ptype, QVariant &value)
{
    char bytes[4] = {};
    switch (ptype) {
    case 1:
        if (!readBytes(device, bytes, 1)) {
            return false;
        }
        value = QVariant(static_cast<int>(static_cast<int8_t>(bytes[0])));
        return true;
    case 2:
        if (!readBytes(device, bytes, 2)) {
            return false;
        }
        value = QVariant(static_cast<int>(qFromLittleEndian<qint16>(bytes)));
        return true;
    case 3:
        if (!readBytes(device, bytes, 4)) {
            return false;
        }
        value = QVariant(static_cast<int>(qFromLittleEndian<qint32>(bytes)));
        return true;
    case 4: {
        if (!readBytes(device, bytes, 4)) {
            return false;
        }
        value = QVariant(qFromLittleEndian<float>(bytes));
        return true;
    }
    default:
        return false;
    }
}

FactMetaData::ValueType_t factType(int ptype)
{
    switch (ptype) {
    case 1:
        return FactMetaData::valueTypeInt8;
    case 2:
        return FactMetaData::valueTypeInt16;
    case 3:
        return FactMetaData::valueTypeInt32;
    default:
        return FactMetaData::valueTypeFloat;
    }
}

} // namespace

bool PackedParamFile::parse(QIODevice &device, const std::function<void(const Entry &)> &apply, int *paramCount)
{
    char header[6];
    if (!readBytes(device, header, sizeof(header))) {
        qCWarning(PackedParamFileLog) << "_parseParamFile: Error: Could not read Header";
        return false;
    }
    const quint16 magic = qFromLittleEndian<quint16>(header);
    const quint16 numParams = qFromLittleEndian<quint16>(header + 2);
    const quint16 totalParams = qFromLittleEndian<quint16>(header + 4);
    if (magic != kMagicWithoutDefaults && magic != kMagicWithDefaults) {
        qCWarning(PackedParamFileLog) << "_parseParamFile: Error: File does not start with Magic";
        return false;
    }
    if (numParams != totalParams) {
        qCWarning(PackedParamFileLog) << "_parseParamFile: Error: total_params != num_params";
        return false;
    }
    if (paramCount) {
        *paramCount = numParams;
    }

    QByteArray previousName;
    int count = 0;
    for (;;) {
        char typeByte = 0;
        bool atEnd = true;
        while (readBytes(device, &typeByte, 1)) {
            if (typeByte != 0) {
                atEnd = false;
                break;
            }
        }
        if (atEnd) {
            if (count == numParams) {
                return true;
            }
            qCWarning(PackedParamFileLog) << "_parseParamFile: Error: unexpected EOF"
                                          << "number of parameters expected:" << numParams << "actual:" << count;
            return false;
        }

        char lengthByte = 0;
        if (!readBytes(device, &lengthByte, 1)) {
            qCCritical(PackedParamFileLog) << "_parseParamFile: Error: Unexpected EOF while reading flags";
            return false;
        }
        const int ptype = static_cast<uint8_t>(typeByte) & 0x0F;
        const int flags = (static_cast<uint8_t>(typeByte) >> 4) & 0x0F;
        const int commonLength = static_cast<uint8_t>(lengthByte) & 0x0F;
        const int nameLength = ((static_cast<uint8_t>(lengthByte) >> 4) & 0x0F) + 1;
        if (commonLength + nameLength > kMaxNameLength) {
            qCCritical(PackedParamFileLog) << "_parseParamFile: Error: common_len + name_len > 16"
                                           << "name_len" << nameLength << "common_len" << commonLength;
            return false;
        }
        char newCharacters[kMaxNameLength];
        const qint64 got = device.read(newCharacters, nameLength);
        if (got != nameLength) {
            qCCritical(PackedParamFileLog) << "_parseParamFile: Error: Unexpected EOF while reading parameterName"
                                           << "Expected:" << nameLength << "Actual:" << qMax<qint64>(got, 0);
            return false;
        }
        // A first entry that claims a shared prefix has none to share: it starts from nothing.
        QByteArray name = previousName.left(commonLength) + QByteArray(newCharacters, nameLength);
        const qsizetype zero = name.indexOf('\0');
        if (zero >= 0) {
            name.truncate(zero);
        }
        previousName = name;

        if (ptype < 1 || ptype > 4) {
            qCWarning(PackedParamFileLog) << "_parseParamFile: Error: type is out of range" << ptype;
            return false;
        }
        Entry entry;
        entry.name = QString::fromUtf8(name);
        entry.type = factType(ptype);
        // A file cut inside a value is not whole; the protocol download refreshes everything.
        if (!readValue(device, ptype, entry.value)
            || ((flags & kFlagDefault) && !readValue(device, ptype, entry.defaultValue))) {
            qCWarning(PackedParamFileLog) << "_parseParamFile: Error: Unexpected EOF while reading value of"
                                          << entry.name;
            return false;
        }
        qCDebug(PackedParamFileVerbose2Log) << entry.name << "name_len" << nameLength << "common_len" << commonLength
                                            << "ptype" << ptype << "flags" << flags << "value" << entry.value;

        if (++count > numParams) {
            qCWarning(PackedParamFileLog) << "_parseParamFile: Error: more parameters in file than expected."
                                          << "Expected:" << numParams << "Actual:" << count;
            return false;
        }
        if (entry.name.isEmpty()) {
            qCWarning(PackedParamFileLog) << "_parseParamFile: Error: parameter without a name";
            return false;
        }
        apply(entry);
    }
}
