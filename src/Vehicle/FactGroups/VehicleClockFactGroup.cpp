#include "VehicleClockFactGroup.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QTime>

#include <limits>

VehicleClockFactGroup::VehicleClockFactGroup(QObject *parent)
    : FactGroup(1000, QStringLiteral(":/json/Vehicle/ClockFact.json"), parent)
    , _currentTimeFact(0, QStringLiteral("currentTime"), FactMetaData::valueTypeString)
    , _currentUTCTimeFact(0, QStringLiteral("currentUTCTime"), FactMetaData::valueTypeString)
    , _currentDateFact(0, QStringLiteral("currentDate"), FactMetaData::valueTypeString)
{
    _addFact(&_currentTimeFact, _currentTimeFact.name());
    _addFact(&_currentUTCTimeFact, _currentUTCTimeFact.name());
    _addFact(&_currentDateFact, _currentDateFact.name());

    _currentTimeFact.setRawValue(QTime().toString(Qt::TextDate));
    _currentUTCTimeFact.setRawValue(std::numeric_limits<float>::quiet_NaN());
    _currentDateFact.setRawValue(std::numeric_limits<float>::quiet_NaN());
}

void VehicleClockFactGroup::_updateAllValues()
{
    const QDateTime now = QDateTime::currentDateTime();
    _currentTimeFact.setRawValue(now.time().toString(Qt::TextDate));
    _currentUTCTimeFact.setRawValue(now.toUTC().time().toString(Qt::TextDate));
    // The application sets the default locale to the user-interface language.
    _currentDateFact.setRawValue(now.toString(QLocale().dateFormat(QLocale::ShortFormat)));
    _setTelemetryAvailable(true);
    FactGroup::_updateAllValues();
}

#include "moc_VehicleClockFactGroup.cpp"
