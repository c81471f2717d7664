#include "GPSRtk.h"

#include "GPSRTKFactGroup.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QThread>

ZVR_LOGGING_CATEGORY(GPSRtkLog, "GPS.GPSRtk")

namespace {
constexpr unsigned long kProviderStopWaitMs = 3000;
}

GPSRtk::GPSRtk(QObject *parent)
    : QObject(parent)
    , _gpsRtkFactGroup(new GPSRTKFactGroup(this))
{
    (void) connect(this, &GPSRtk::connectedChanged, this,
                   [this](bool connected) { _gpsRtkFactGroup->connected()->setRawValue(connected); });
}

GPSRtk::~GPSRtk()
{
    disconnectGPS();
}

void GPSRtk::connectGPS(const QString &device, const QString &gpsType)
{
    disconnectGPS();

    qCDebug(GPSRtkLog) << "connectGPS" << device << gpsType;
    _device = device;
    _gpsType = gpsType;

    _providerThread = new QThread(this);
    _providerThread->setObjectName(QStringLiteral("GPSProvider"));
    _providerThread->start();
    emit connectedChanged(true);
}

void GPSRtk::disconnectGPS()
{
    if (!_providerThread) {
        return;
    }

    qCDebug(GPSRtkLog) << "disconnectGPS" << _device;
    _providerThread->quit();
    if (!_providerThread->wait(kProviderStopWaitMs)) {
        qCWarning(GPSRtkLog) << "GPS provider thread did not stop in time";
        // Let it go with its own finish rather than destroying a running thread.
        _providerThread->setParent(nullptr);
        (void) connect(_providerThread, &QThread::finished, _providerThread, &QObject::deleteLater);
    } else {
        delete _providerThread;
    }
    _providerThread = nullptr;
    _device.clear();
    _gpsType.clear();
    emit connectedChanged(false);
}

bool GPSRtk::connected() const
{
    return _providerThread && _providerThread->isRunning();
}

#include "moc_GPSRtk.cpp"
