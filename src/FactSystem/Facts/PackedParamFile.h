#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>

#include "FactMetaData.h"

class QIODevice;

// ArduPilot's packed parameter file ("param.pck"): a little-endian header, then entries
// whose names share leading characters with the entry before, optionally with defaults.
class PackedParamFile
{
public:
    struct Entry
    {
        QString name;
        FactMetaData::ValueType_t type = FactMetaData::valueTypeInt32;
        QVariant value;
        QVariant defaultValue; // invalid when the file carries none
    };

    // Calls apply for each entry in file order. False (the reason logged) when the file is
    // not whole; entries applied before the fault stay applied. paramCount receives the
    // header's parameter count once the header is accepted.
    static bool parse(QIODevice &device, const std::function<void(const Entry &)> &apply, int *paramCount = nullptr);

    static constexpr int kMaxNameLength = 16;
};
