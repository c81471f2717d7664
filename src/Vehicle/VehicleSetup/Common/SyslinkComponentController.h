#pragma once

#include <QtCore/QStringList>

#include "FactPanelController.h"
#include "ZVRLoggingCategory.h"

class Fact;

ZVR_DECLARE_LOGGING_CATEGORY(SyslinkComponentControllerLog)

// The Crazyflie radio page's controller: channel, the 40-bit address as hexadecimal text
// over two parameters, and the data rate as an index.
class SyslinkComponentController : public FactPanelController
{
    Q_OBJECT
    Q_PROPERTY(int radioChannel READ radioChannel WRITE setRadioChannel NOTIFY radioChannelChanged)
    Q_PROPERTY(QString radioAddress READ radioAddress WRITE setRadioAddress NOTIFY radioAddressChanged)
    Q_PROPERTY(int radioRate READ radioRate WRITE setRadioRate NOTIFY radioRateChanged)
    Q_PROPERTY(QStringList radioRates MEMBER _radioRates CONSTANT)

public:
    explicit SyslinkComponentController(QObject *parent = nullptr);

    Q_INVOKABLE void resetDefaults();

    int radioChannel() const;
    QString radioAddress() const;
    int radioRate() const;

    void setRadioChannel(int channel);
    void setRadioAddress(const QString &address);
    void setRadioRate(int rate);

signals:
    void radioChannelChanged();
    void radioAddressChanged();
    void radioRateChanged();

private slots:
    void _channelChanged(QVariant value);
    void _addressChanged(QVariant value);
    void _rateChanged(QVariant value);

private:
    Fact *_channel = nullptr;
    Fact *_rate = nullptr;
    Fact *_addressHigh = nullptr;
    Fact *_addressLow = nullptr;
    QStringList _radioRates;
};
