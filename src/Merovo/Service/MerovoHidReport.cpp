#include "MerovoHidReport.h"

#include <algorithm>

namespace {

// Caps that keep a hostile descriptor from costing more than a real controller would.
constexpr int kMaxReportBits = 32768;
constexpr int kMaxStackDepth = 32;
constexpr int kMaxUsages = 512;
constexpr int kMaxValues = 512;

constexpr quint32 kGenericDesktop = 0x01;
constexpr quint32 kSimulationControls = 0x02;
constexpr quint32 kButtonPage = 0x09;

struct GlobalState
{
    quint32 usagePage = 0;
    qint64 logicalMinimum = 0;
    qint64 logicalMaximum = 0;
    qint64 reportSize = 0;
    qint64 reportCount = 0;
    int reportId = 0;
};

struct LocalState
{
    QList<quint32> usages;
    quint32 usageMinimum = 0;
    quint32 usageMaximum = 0;
    bool hasUsageMinimum = false;
};

qint64 signExtended(quint32 value, int size)
{
    switch (size) {
    case 1: return static_cast<qint8>(value);
    case 2: return static_cast<qint16>(value);
    case 4: return static_cast<qint32>(value);
    default: return 0;
    }
}

// -1 for a usage that neither axis, button nor hat switch.
int classify(quint32 usage)
{
    const quint32 page = usage >> 16;
    const quint32 id = usage & 0xFFFF;
    if (page == kGenericDesktop) {
        if (id >= 0x30 && id <= 0x38) {
            return MerovoHidReport::Axis;
        }
        if (id == 0x39) {
            return MerovoHidReport::Hat;
        }
        if (id >= 0x90 && id <= 0x93) {
            return MerovoHidReport::Button;
        }
        return -1;
    }
    if (page == kSimulationControls) {
        switch (id) {
        case 0xB0: case 0xB8: case 0xBA: case 0xBB: case 0xC4: case 0xC5: case 0xC8:
            return MerovoHidReport::Axis;
        default:
            return -1;
        }
    }
    return page == kButtonPage ? MerovoHidReport::Button : -1;
}

bool isControllerUsage(quint32 usage)
{
    return usage == 0x10004 || usage == 0x10005 || usage == 0x10008;
}

} // namespace

bool MerovoHidReport::setDescriptor(QByteArrayView descriptor)
{
    clear();
    MerovoHidReport parsed;
    GlobalState global;
    LocalState local;
    QList<GlobalState> pushed;
    QList<bool> collections; // the controller flag saved by each open collection
    bool inController = false;

    const qsizetype length = descriptor.size();
    qsizetype pos = 0;
    while (pos < length) {
        const quint8 prefix = static_cast<quint8>(descriptor[pos++]);
        if (prefix == 0xFE) {
            return false; // long items carry vendor data no controller needs
        }
        const int sizeCode = prefix & 0x03;
        const int size = sizeCode == 3 ? 4 : sizeCode;
        const int type = (prefix >> 2) & 0x03;
        const int tag = prefix >> 4;
        if (length - pos < size) {
            return false;
        }
        quint32 data = 0;
        for (int i = 0; i < size; ++i) {
            data |= static_cast<quint32>(static_cast<quint8>(descriptor[pos + i])) << (8 * i);
        }
        pos += size;

        if (type == 1) { // Global
            switch (tag) {
            case 0: global.usagePage = data; break;
            case 1: global.logicalMinimum = signExtended(data, size); break;
            case 2:
                global.logicalMaximum = (global.logicalMinimum < 0 && size > 0) ? signExtended(data, size) : qint64(data);
                break;
            case 7:
            case 9:
                if (data > kMaxReportBits) {
                    return false;
                }
                (tag == 7 ? global.reportSize : global.reportCount) = data;
                break;
            case 8:
                if (data < 1 || data > 255) {
                    return false;
                }
                global.reportId = static_cast<int>(data);
                parsed._usesReportIds = true;
                break;
            case 10:
                if (pushed.size() >= kMaxStackDepth) {
                    return false;
                }
                pushed.append(global);
                break;
            case 11:
                if (pushed.isEmpty()) {
                    return false;
                }
                global = pushed.takeLast();
                break;
            default: break;
            }
        } else if (type == 2) { // Local
            const quint32 usage = size == 4 ? data : (global.usagePage << 16) + data;
            switch (tag) {
            case 0:
                if (local.usages.size() >= kMaxUsages) {
                    return false;
                }
                local.usages.append(usage);
                break;
            case 1:
                local.usageMinimum = usage;
                local.hasUsageMinimum = true;
                break;
            case 2: local.usageMaximum = usage; break;
            case 10: return false; // delimited alternative usages are not supported
            default: break;
            }
        } else if (type == 0) { // Main
            if (tag == 10) {
                if (collections.size() >= kMaxStackDepth) {
                    return false;
                }
                collections.append(inController);
                if (data == 1) {
                    inController = !local.usages.isEmpty() && isControllerUsage(local.usages.first());
                }
            } else if (tag == 12) {
                if (collections.isEmpty()) {
                    return false;
                }
                inController = collections.takeLast();
            } else if (tag == 8) {
                const qint64 s = global.reportSize;
                const qint64 c = global.reportCount;
                const int r = global.reportId;
                if (s < 1 || c < 1 || parsed._reportBits[r] + s * c > kMaxReportBits) {
                    return false;
                }
                if (local.hasUsageMinimum
                    && (local.usageMaximum < local.usageMinimum || local.usageMaximum - local.usageMinimum > 511)) {
                    return false;
                }
                // Only Data, Variable, Absolute inputs of a controller collection are values;
                // padding, constants, arrays and relative inputs just take their bits.
                if (inController && (data & 0x07) == 0x02) {
                    if (s > 32 || global.logicalMaximum <= global.logicalMinimum) {
                        return false;
                    }
                    for (qint64 i = 0; i < c; ++i) {
                        quint32 usage = 0;
                        if (local.hasUsageMinimum) {
                            usage = local.usageMinimum
                                    + static_cast<quint32>(std::min<qint64>(i, local.usageMaximum - local.usageMinimum));
                        } else if (!local.usages.isEmpty()) {
                            usage = local.usages.at(std::min<qint64>(i, local.usages.size() - 1));
                        }
                        const int kind = classify(usage);
                        if (kind < 0) {
                            continue;
                        }
                        Field field;
                        field.kind = kind;
                        field.index = static_cast<int>(kind == Axis ? parsed._axes.size() : parsed._buttons.size());
                        field.reportId = r;
                        field.bitOffset = static_cast<int>(parsed._reportBits[r] + i * s);
                        field.bitSize = static_cast<int>(s);
                        field.logicalMinimum = global.logicalMinimum;
                        field.logicalMaximum = global.logicalMaximum;
                        if (kind == Axis) {
                            parsed._axes.append(0.0f);
                        } else {
                            parsed._buttons.resize(parsed._buttons.size() + (kind == Hat ? 4 : 1), false);
                        }
                        parsed._fields.append(field);
                        if (parsed._axes.size() + parsed._buttons.size() > kMaxValues) {
                            return false;
                        }
                    }
                }
                parsed._reportBits[r] += static_cast<int>(s * c);
            }
            // Input, Output, Feature and collections all end the local state.
            local = LocalState();
        }
    }

    if (!collections.isEmpty() || !pushed.isEmpty() || parsed._fields.isEmpty()
        || (parsed._usesReportIds && parsed._reportBits[0] != 0)) {
        return false;
    }
    *this = std::move(parsed);
    return true;
}

bool MerovoHidReport::readReport(QByteArrayView report)
{
    if (report.isEmpty()) {
        return false;
    }
    int reportId = 0;
    if (_usesReportIds) {
        reportId = static_cast<quint8>(report[0]);
        report = report.sliced(1);
    }
    const int bits = _reportBits[reportId];
    if (bits == 0 || report.size() < (bits + 7) / 8) {
        return false;
    }
    const auto *bytes = reinterpret_cast<const quint8 *>(report.data());
    bool any = false;
    for (const Field &field : std::as_const(_fields)) {
        if (field.reportId != reportId) {
            continue;
        }
        any = true;
        // At most 32 bits from any bit position span 5 bytes.
        const int first = field.bitOffset / 8;
        const int last = (field.bitOffset + field.bitSize - 1) / 8;
        quint64 window = 0;
        for (int b = last; b >= first; --b) {
            window = (window << 8) | bytes[b];
        }
        quint64 raw = window >> (field.bitOffset % 8);
        if (field.bitSize < 64) {
            raw &= (quint64(1) << field.bitSize) - 1;
        }
        qint64 value = static_cast<qint64>(raw);
        if (field.logicalMinimum < 0 && field.bitSize < 64 && (raw >> (field.bitSize - 1)) & 1) {
            value -= qint64(1) << field.bitSize;
        }
        switch (field.kind) {
        case Axis: {
            const qint64 clamped = std::clamp(value, field.logicalMinimum, field.logicalMaximum);
            const double span = double(field.logicalMaximum - field.logicalMinimum);
            _axes[field.index] = static_cast<float>(double(clamped - field.logicalMinimum) / span * 65535.0 - 32768.0);
            break;
        }
        case Button: _buttons[field.index] = value != 0; break;
        default: {
            const qint64 d = value - field.logicalMinimum;
            _buttons[field.index] = d == 0 || d == 1 || d == 7;     // up
            _buttons[field.index + 1] = d >= 1 && d <= 3;          // right
            _buttons[field.index + 2] = d >= 3 && d <= 5;          // down
            _buttons[field.index + 3] = d >= 5 && d <= 7;          // left
            break;
        }
        }
    }
    return any;
}
