#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(PX4AirframeLoaderLog)

// Reads PX4's airframe metadata into the airframe catalogue once per process: the copy a
// firmware upgrade cached beside the settings when there is one, else the compiled-in copy.
class PX4AirframeLoader : public QObject
{
    Q_OBJECT

public:
    explicit PX4AirframeLoader(QObject *parent = nullptr);

    static void loadAirframeMetaData();
    // The compiled-in metadata.
    static QString builtInMetaDataFile();

    // For tests: reads this file instead of the cached one, and forgets an earlier load.
    static void resetForTest(const QString &cachedFile);

private:
    // False when the file did not load whole; what it inserted stays.
    static bool _loadFile(const QString &path);
};
