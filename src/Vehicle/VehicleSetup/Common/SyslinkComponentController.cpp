#include "SyslinkComponentController.h"

#include "Fact.h"
#include "Vehicle.h"

ZVR_LOGGING_CATEGORY(SyslinkComponentControllerLog, "AutoPilotPlugins.SyslinkComponentController")

SyslinkComponentController::SyslinkComponentController(QObject *parent)
    : FactPanelController(parent)
    , _radioRates{QStringLiteral("750Kb/s"), QStringLiteral("1Mb/s"), QStringLiteral("2Mb/s")}
{
    // The radio's parameters live on the component numbered like the vehicle.
    const int component = vehicle() ? vehicle()->id() : -1;
    _channel = getParameterFact(component, QStringLiteral("SLNK_RADIO_CHAN"));
    _rate = getParameterFact(component, QStringLiteral("SLNK_RADIO_RATE"));
    _addressHigh = getParameterFact(component, QStringLiteral("SLNK_RADIO_ADDR1"));
    _addressLow = getParameterFact(component, QStringLiteral("SLNK_RADIO_ADDR2"));

    if (_channel) {
        connect(_channel, &Fact::valueChanged, this, &SyslinkComponentController::_channelChanged);
    }
    if (_rate) {
        connect(_rate, &Fact::valueChanged, this, &SyslinkComponentController::_rateChanged);
    }
    for (Fact *address : {_addressHigh, _addressLow}) {
        if (address) {
            connect(address, &Fact::valueChanged, this, &SyslinkComponentController::_addressChanged);
        }
    }
}

int SyslinkComponentController::radioChannel() const
{
    return _channel ? int(_channel->rawValue().toUInt()) : 0;
}

void SyslinkComponentController::setRadioChannel(int channel)
{
    if (_channel) {
        _channel->setRawValue(channel);
    }
}

QString SyslinkComponentController::radioAddress() const
{
    if (!_addressHigh || !_addressLow) {
        return QString();
    }
    const quint64 address = (quint64(_addressHigh->rawValue().toUInt()) << 32) | quint64(_addressLow->rawValue().toUInt());
    return QString::number(address, 16);
}

void SyslinkComponentController::setRadioAddress(const QString &text)
{
    if (!_addressHigh || !_addressLow) {
        return;
    }
    bool ok = false;
    quint64 address = text.toULongLong(&ok, 16);
    if (!ok) {
        address = 0;
    }
    _addressHigh->setRawValue(quint32(address >> 32));
    _addressLow->setRawValue(quint32(address & 0xFFFFFFFFu));
}

int SyslinkComponentController::radioRate() const
{
    return _rate ? _rate->rawValue().toInt() : 0;
}

void SyslinkComponentController::setRadioRate(int rate)
{
    if (_rate && rate >= 0 && rate <= 2 && rate != radioRate()) {
        _rate->setRawValue(rate);
    }
}

void SyslinkComponentController::resetDefaults()
{
    for (Fact *fact : {_channel, _rate, _addressHigh, _addressLow}) {
        if (fact && fact->defaultValueAvailable()) {
            fact->setRawValue(fact->rawDefaultValue());
        }
    }
}

void SyslinkComponentController::_channelChanged(QVariant)
{
    emit radioChannelChanged();
}

void SyslinkComponentController::_addressChanged(QVariant)
{
    emit radioAddressChanged();
}

void SyslinkComponentController::_rateChanged(QVariant)
{
    emit radioRateChanged();
}

#include "moc_SyslinkComponentController.cpp"
