#pragma once

#include <QtCore/QList>
#include <QtCore/QVariantList>

#include "FactPanelController.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(PX4SimpleFlightModesControllerLog)

// Follows the vehicle's RC channels for the PX4 flight-modes page and works out which of the
// six mode slots the mode channel selects, with that channel's calibration as PX4 uses it.
class PX4SimpleFlightModesController : public FactPanelController
{
    Q_OBJECT
    Q_PROPERTY(int activeFlightMode READ activeFlightMode NOTIFY activeFlightModeChanged)
    Q_PROPERTY(int channelCount READ channelCount WRITE setChannelCount NOTIFY channelCountChanged)
    Q_PROPERTY(QVariantList rcChannelValues READ rcChannelValues WRITE setRcChannelValues NOTIFY rcChannelValuesChanged)

public:
    explicit PX4SimpleFlightModesController(QObject *parent = nullptr);

    int activeFlightMode() const { return _activeFlightMode; }
    int channelCount() const { return _channelCount; }
    void setChannelCount(int count);
    QVariantList rcChannelValues() const { return _rcChannelValues; }
    void setRcChannelValues(const QVariantList &values);

    // The slot (1 to 6; 0 or below when far under MIN) that a channel value selects.
    static int slotForValue(int value, int min, int max, int trim, int reversed);

public slots:
    void channelValuesChanged(QList<int> pwmValues);

signals:
    void activeFlightModeChanged(int activeFlightMode);
    void channelCountChanged();
    void rcChannelValuesChanged();

private:
    int _activeFlightMode = 0;
    int _channelCount = 0;
    QVariantList _rcChannelValues;
};
