#pragma once

#include "FactPanelController.h"

#include <QtCore/QList>
#include <QtQml/qqmlregistration.h>

// Relays the vehicle's RC channel values, clamped or raw, to the channel monitor.
class RCChannelMonitorController : public FactPanelController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int channelCount READ channelCount NOTIFY channelCountChanged)
    Q_PROPERTY(bool clampValues READ clampValues WRITE setClampValues NOTIFY clampValuesChanged)

public:
    explicit RCChannelMonitorController(QObject *parent = nullptr);

    int channelCount() const { return _channelCount; }
    bool clampValues() const { return _clampValues; }
    void setClampValues(bool clampValues);

signals:
    void channelCountChanged(int channelCount);
    void channelValueChanged(int channel, int rcValue);
    void clampValuesChanged();

private slots:
    void channelValuesChanged(QList<int> pwmValues);

private:
    // Exactly one of the vehicle's two channel signals reaches channelValuesChanged.
    void _connectToSignal();

    int _channelCount = 0;
    bool _clampValues = true;
};
