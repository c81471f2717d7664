#include "FTPManager.h"

#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(FTPManagerLog, "Vehicle.FTPManager")

FTPManager::FTPManager(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
{
}

bool FTPManager::download(uint8_t fromCompId, const QString &fromURI, const QString &toDir, const QString &fileName,
                          bool checkSize)
{
    Q_UNUSED(toDir);
    Q_UNUSED(fileName);
    Q_UNUSED(checkSize);
    qCDebug(FTPManagerLog) << "download refused, no file transfer support:" << fromCompId << fromURI;
    return false;
}


#include "moc_FTPManager.cpp"
