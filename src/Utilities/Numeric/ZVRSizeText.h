#pragma once

#include <QtCore/QString>

namespace ZVR {

// Byte count in the default locale: "512B", "1.5KB" ... "TB", no space, one decimal.
QString bigSizeToString(quint64 bytes);

// Megabyte count in the default locale: "512 MB", "1.5 GB", "1.00 TB".
QString bigSizeMBToString(quint64 megabytes);

} // namespace ZVR
