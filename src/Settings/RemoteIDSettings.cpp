#include "RemoteIDSettings.h"

#include "FactMetaData.h"
#include "SettingsManager.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QSettings>

ZVR_LOGGING_CATEGORY(RemoteIDSettingsLog, "Settings.RemoteIDSettings")

namespace {

const QString alphabet = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz");

// Refuses an EU id typed in the user interface unless it passes the full check, or is
// the stored public part itself.
QString operatorIDEUValidator(const QVariant &cookedValue)
{
    const QString value = cookedValue.toString();
    if (value.isEmpty()) {
        return QString();
    }
    SettingsManager *manager = SettingsManager::instance();
    RemoteIDSettings *settings = manager ? manager->remoteIDSettings() : nullptr;
    if (settings && value == settings->operatorIDEU()->rawValue().toString()) {
        return QString();
    }
    if (RemoteIDSettings::_isEUOperatorIDValid(value)) {
        return QString();
    }
    return RemoteIDSettings::tr("Invalid Operator ID. Enter the full 19 or 20 character ID including the 3 secret characters.");
}

} // namespace

RemoteIDSettings::RemoteIDSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("RemoteID"), QStringLiteral("RemoteID"), parent)
{
    _moveOldOperatorID();

    operatorIDEU()->metaData()->setCookedValueValidator(operatorIDEUValidator);

    connect(operatorIDEU(), &Fact::rawValueChanged, this, &RemoteIDSettings::_operatorIDEUChanged);
    connect(operatorIDFAA(), &Fact::rawValueChanged, this, &RemoteIDSettings::_updateOperatorIDValidity);
    connect(region(), &Fact::rawValueChanged, this, &RemoteIDSettings::_regionChanged);
    connect(basicID(), &Fact::rawValueChanged, this, &RemoteIDSettings::_updateBasicIDValidity);
    connect(basicIDType(), &Fact::rawValueChanged, this, &RemoteIDSettings::_updateBasicIDValidity);
    connect(basicIDUaType(), &Fact::rawValueChanged, this, &RemoteIDSettings::_updateBasicIDValidity);

    _updateOperatorIDValidity();
    _updateBasicIDValidity();
}

DECLARE_SETTINGSFACT(RemoteIDSettings, operatorIDEU)
DECLARE_SETTINGSFACT(RemoteIDSettings, operatorIDFAA)
DECLARE_SETTINGSFACT(RemoteIDSettings, operatorIDType)
DECLARE_SETTINGSFACT(RemoteIDSettings, sendOperatorID)
DECLARE_SETTINGSFACT(RemoteIDSettings, selfIDFree)
DECLARE_SETTINGSFACT(RemoteIDSettings, selfIDEmergency)
DECLARE_SETTINGSFACT(RemoteIDSettings, selfIDExtended)
DECLARE_SETTINGSFACT(RemoteIDSettings, selfIDType)
DECLARE_SETTINGSFACT(RemoteIDSettings, sendSelfID)
DECLARE_SETTINGSFACT(RemoteIDSettings, basicID)
DECLARE_SETTINGSFACT(RemoteIDSettings, basicIDType)
DECLARE_SETTINGSFACT(RemoteIDSettings, basicIDUaType)
DECLARE_SETTINGSFACT(RemoteIDSettings, sendBasicID)
DECLARE_SETTINGSFACT(RemoteIDSettings, region)
DECLARE_SETTINGSFACT(RemoteIDSettings, locationType)
DECLARE_SETTINGSFACT(RemoteIDSettings, latitudeFixed)
DECLARE_SETTINGSFACT(RemoteIDSettings, longitudeFixed)
DECLARE_SETTINGSFACT(RemoteIDSettings, altitudeFixed)
DECLARE_SETTINGSFACT(RemoteIDSettings, classificationType)
DECLARE_SETTINGSFACT(RemoteIDSettings, categoryEU)
DECLARE_SETTINGSFACT(RemoteIDSettings, classEU)

void RemoteIDSettings::_moveOldOperatorID()
{
    // Earlier versions kept one operator id with validity flags; it goes to the key of its region.
    QSettings settings;
    settings.beginGroup(QStringLiteral("RemoteID"));
    if (settings.contains(QStringLiteral("operatorID"))) {
        const QString oldID = settings.value(QStringLiteral("operatorID")).toString();
        const bool wasEU = settings.value(QStringLiteral("operatorIDEUValid"),
                                          settings.value(QStringLiteral("operatorIDValid"), false))
                               .toBool();
        if (!oldID.isEmpty()) {
            if (wasEU) {
                operatorIDEU()->setRawValue(oldID.left(euPublicLength));
            } else {
                operatorIDFAA()->setRawValue(oldID);
            }
        }
        settings.remove(QStringLiteral("operatorID"));
    }
    settings.remove(QStringLiteral("operatorIDValid"));
    settings.remove(QStringLiteral("operatorIDEUValid"));
    settings.endGroup();
}

bool RemoteIDSettings::_isEUOperatorIDValid(const QString &id)
{
    const bool dashed = id.length() == 20 && id.contains(QLatin1Char('-'));
    const bool plain = id.length() == 19 && !id.contains(QLatin1Char('-'));
    if (!dashed && !plain) {
        qCDebug(RemoteIDSettingsLog) << "OperatorID format mismatch: expected 20 chars with dash or 19 chars without";
        return false;
    }
    if (dashed && id.at(16) != QLatin1Char('-')) {
        qCDebug(RemoteIDSettingsLog) << "OperatorID dash separator not at expected position";
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        const QChar c = id.at(i);
        if (c < QLatin1Char('A') || c > QLatin1Char('Z')) {
            qCDebug(RemoteIDSettingsLog) << "OperatorID country code must be 3 uppercase ASCII letters";
            return false;
        }
    }

    const QString base = id.mid(3, 12);
    const QChar check = id.at(15);
    const QString secret = id.mid(dashed ? 17 : 16, 3);
    const QString payload = base + secret;
    for (const QChar c : payload + check) {
        if (!alphabet.contains(c)) {
            qCDebug(RemoteIDSettingsLog) << "OperatorID contains characters outside [0-9a-z]";
            return false;
        }
    }

    // Luhn mod 36 over base and secret, from the last character, factors 2, 1, 2, ...
    int sum = 0;
    int factor = 2;
    for (qsizetype i = payload.length() - 1; i >= 0; --i) {
        const int p = factor * int(alphabet.indexOf(payload.at(i)));
        sum += p / 36 + p % 36;
        factor = (factor == 2) ? 1 : 2;
    }
    const int h = sum % 36;
    const bool valid = check == alphabet.at((36 - h) % 36);
    qCDebug(RemoteIDSettingsLog) << "Operator ID checksum" << (valid ? "valid" : "invalid");
    return valid;
}

void RemoteIDSettings::_operatorIDEUChanged()
{
    if (_shorteningOperatorID) {
        return;
    }
    const QString value = operatorIDEU()->rawValue().toString();
    if (value.length() > euPublicLength && _isEUOperatorIDValid(value)) {
        // The secret characters took part in the check; only the public part is kept.
        _shorteningOperatorID = true;
        operatorIDEU()->setRawValue(value.left(euPublicLength));
        _shorteningOperatorID = false;
    }
    _updateOperatorIDValidity();
}

void RemoteIDSettings::_updateOperatorIDValidity()
{
    Fact *relevant = (region()->rawValue().toInt() == EU) ? operatorIDEU() : operatorIDFAA();
    const bool valid = !relevant->rawValue().toString().isEmpty();
    if (valid != _operatorIDValidForRegion) {
        _operatorIDValidForRegion = valid;
        emit operatorIDValidForRegionChanged();
    }
}

void RemoteIDSettings::_regionChanged()
{
    const int value = region()->rawValue().toInt();
    if (value == FAA) {
        locationType()->setRawValue(int(LIVE));
    } else if (value == EU) {
        sendOperatorID()->setRawValue(true);
    }
    _updateOperatorIDValidity();
}

void RemoteIDSettings::_updateBasicIDValidity()
{
    const bool valid = !basicID()->rawValue().toString().isEmpty();
    if (valid != _basicIDValid) {
        _basicIDValid = valid;
        emit basicIDValidChanged();
    }
}

#include "moc_RemoteIDSettings.cpp"
