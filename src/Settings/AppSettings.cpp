#include "AppSettings.h"

#include "AppMessages.h"
#include "FactMetaData.h"
#include "ZVRFileHelper.h"
#include "ZVRLoggingCategory.h"
#include "ZVRPalette.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>

ZVR_LOGGING_CATEGORY(AppSettingsLog, "Settings.AppSettings")

const QString AppSettings::settingsGroup;
const char *AppSettings::androidDontSaveToSDCardName = "androidDontSaveToSDCard";
const char *AppSettings::gstDebugLevelName = "gstDebugLevel";
const char *AppSettings::indoorPaletteName = "indoorPalette";
const char *AppSettings::qLocaleLanguageName = "qLocaleLanguage";

namespace {

struct LanguageInfo {
    QLocale::Language id;
    const char *name;
};

const LanguageInfo languageInfoList[] = {
    { QLocale::AnyLanguage, "System" },
    { QLocale::Azerbaijani, "Azerbaijani (Azerbaijani)" },
    { QLocale::Bulgarian, "български (Bulgarian)" },
    { QLocale::Chinese, "中文 (Chinese)" },
    { QLocale::Dutch, "Nederlands (Dutch)" },
    { QLocale::English, "English" },
    { QLocale::Finnish, "Suomi (Finnish)" },
    { QLocale::French, "Français (French)" },
    { QLocale::German, "Deutsche (German)" },
    { QLocale::Greek, "Ελληνικά (Greek)" },
    { QLocale::Hebrew, "עברית (Hebrew)" },
    { QLocale::Italian, "Italiano (Italian)" },
    { QLocale::Japanese, "日本語 (Japanese)" },
    { QLocale::Korean, "한국어 (Korean)" },
    { QLocale::NorwegianBokmal, "Norsk (Norwegian)" },
    { QLocale::Polish, "Polskie (Polish)" },
    { QLocale::Portuguese, "Português (Portuguese)" },
    { QLocale::Russian, "Pусский (Russian)" },
    { QLocale::Spanish, "Español (Spanish)" },
    { QLocale::Swedish, "Svenska (Swedish)" },
    { QLocale::Turkish, "Türk (Turkish)" },
    { QLocale::Ukrainian, "Українська (Ukrainian)" },
};

const QList<QLocale::Language> fullyTranslatedLanguages = {
    QLocale::English, QLocale::Azerbaijani, QLocale::Chinese, QLocale::Japanese,
    QLocale::Korean, QLocale::Portuguese, QLocale::Russian, QLocale::Ukrainian,
};
const QList<QLocale::Language> partiallyTranslatedLanguages = {};

const char *const saveSubfolders[] = {
    "Parameters", "Telemetry", "Missions", "Logs", "Video", "Photo", "CrashLogs", "MavlinkActions", "Settings",
};

} // namespace

AppSettings::AppSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("App"), settingsGroup, parent)
{
    // The colour scheme follows indoorPalette from the start.
    indoorPalette();
    _indoorPaletteChanged();

    SettingsFact *savePathFact = savePath();
    const QString storedPath = savePathFact->rawValue().toString();
    if (storedPath.isEmpty() && savePathFact->metaData()->rawDefaultValue().toString().isEmpty()) {
        const bool bootTest = AppMessages::simpleBootTest();
        const QString rootDir = QStandardPaths::writableLocation(bootTest ? QStandardPaths::TempLocation
                                                                          : QStandardPaths::DocumentsLocation);
        savePathFact->setRawValue(QDir(rootDir).filePath(QCoreApplication::applicationName()));
    }

    connect(savePathFact, &Fact::rawValueChanged, this, &AppSettings::savePathsChanged);
    connect(savePathFact, &Fact::rawValueChanged, this, &AppSettings::_checkSavePathDirectories);
    _checkSavePathDirectories();

    connect(preferredFirmwareClass(), &Fact::rawValueChanged, this, [this](const QVariant &value) {
        if (value.toUInt() != 0) {
            offlineEditingFirmwareClass()->setRawValue(value);
        }
    });
    connect(preferredVehicleClass(), &Fact::rawValueChanged, this, [this](const QVariant &value) {
        if (value.toUInt() != 0) {
            offlineEditingVehicleClass()->setRawValue(value);
        }
    });
}

DECLARE_SETTINGSFACT(AppSettings, preferredFirmwareClass)
DECLARE_SETTINGSFACT(AppSettings, preferredVehicleClass)
DECLARE_SETTINGSFACT(AppSettings, offlineEditingFirmwareClass)
DECLARE_SETTINGSFACT(AppSettings, offlineEditingVehicleClass)
DECLARE_SETTINGSFACT(AppSettings, offlineEditingCruiseSpeed)
DECLARE_SETTINGSFACT(AppSettings, offlineEditingHoverSpeed)
DECLARE_SETTINGSFACT(AppSettings, offlineEditingAscentSpeed)
DECLARE_SETTINGSFACT(AppSettings, offlineEditingDescentSpeed)
DECLARE_SETTINGSFACT(AppSettings, batteryPercentRemainingAnnounce)
DECLARE_SETTINGSFACT(AppSettings, defaultMissionItemAltitude)
DECLARE_SETTINGSFACT(AppSettings, audioMuted)
DECLARE_SETTINGSFACT(AppSettings, audioVolume)
DECLARE_SETTINGSFACT(AppSettings, virtualJoystick)
DECLARE_SETTINGSFACT(AppSettings, virtualJoystickAutoCenterThrottle)
DECLARE_SETTINGSFACT(AppSettings, virtualJoystickLeftHandedMode)
DECLARE_SETTINGSFACT(AppSettings, gstDebugLevel)
DECLARE_SETTINGSFACT(AppSettings, useChecklist)
DECLARE_SETTINGSFACT(AppSettings, enforceChecklist)
DECLARE_SETTINGSFACT(AppSettings, enableMultiVehiclePanel)
DECLARE_SETTINGSFACT(AppSettings, uiScalePercent)
DECLARE_SETTINGSFACT(AppSettings, savePath)
DECLARE_SETTINGSFACT(AppSettings, androidDontSaveToSDCard)
DECLARE_SECRET_SETTINGSFACT(AppSettings, tiandituToken)
DECLARE_SECRET_SETTINGSFACT(AppSettings, mapboxToken)
DECLARE_SETTINGSFACT(AppSettings, mapboxAccount)
DECLARE_SETTINGSFACT(AppSettings, mapboxStyle)
DECLARE_SECRET_SETTINGSFACT(AppSettings, esriToken)
DECLARE_SETTINGSFACT(AppSettings, customURL)
DECLARE_SECRET_SETTINGSFACT(AppSettings, vworldToken)
DECLARE_SECRET_SETTINGSFACT(AppSettings, openaipToken)
DECLARE_SECRET_SETTINGSFACT(AppSettings, linzToken)
DECLARE_SETTINGSFACT(AppSettings, followTarget)
DECLARE_SETTINGSFACT(AppSettings, clearSettingsNextBoot)
DECLARE_SETTINGSFACT(AppSettings, disableAllPersistence)
DECLARE_SETTINGSFACT(AppSettings, firstRunPromptIdsShown)
DECLARE_SETTINGSFACT(AppSettings, favoriteParameters)
DECLARE_SETTINGSFACT(AppSettings, showAppLogTimestampAsElapsedTime)

SettingsFact *AppSettings::indoorPalette()
{
    if (!_indoorPaletteFact) {
        _indoorPaletteFact = _createSettingsFact(QString::fromLatin1(indoorPaletteName));
        connect(_indoorPaletteFact, &Fact::rawValueChanged, this, &AppSettings::_indoorPaletteChanged);
    }
    return _indoorPaletteFact;
}

SettingsFact *AppSettings::qLocaleLanguage()
{
    if (!_qLocaleLanguageFact) {
        _qLocaleLanguageFact = _createSettingsFact(QString::fromLatin1(qLocaleLanguageName));
        connect(_qLocaleLanguageFact, &Fact::rawValueChanged, this, &AppSettings::_qLocaleLanguageChanged);

        QStringList strings { QStringLiteral("System") };
        QVariantList values { 0 };
        for (const LanguageInfo &info : languageInfoList) {
            if (fullyTranslatedLanguages.contains(info.id)) {
                strings.append(QString::fromUtf8(info.name));
                values.append(static_cast<int>(info.id));
            }
        }
        for (const LanguageInfo &info : languageInfoList) {
            if (partiallyTranslatedLanguages.contains(info.id)) {
                strings.append(QString::fromUtf8(info.name) + tr(" (Partial)"));
                values.append(static_cast<int>(info.id));
            }
        }
        _qLocaleLanguageFact->metaData()->setEnumInfo(strings, values);

        if (!values.contains(QVariant(_qLocaleLanguageFact->rawValue().toInt()))) {
            _qLocaleLanguageFact->setRawValue(0);
        }
    }
    return _qLocaleLanguageFact;
}

void AppSettings::_indoorPaletteChanged()
{
    ZVRPalette::setGlobalTheme(indoorPalette()->rawValue().toBool() ? ZVRPalette::Dark : ZVRPalette::Light);
}

void AppSettings::_qLocaleLanguageChanged()
{
    (void) AppMessages::setLanguage();
}

// An empty or relative save path would resolve against the working directory, which is
// never written to: such a path is left unused until the user sets a usable one.
static bool usableSavePath(const QString &path)
{
    return !path.isEmpty() && QDir::isAbsolutePath(path);
}

void AppSettings::_checkSavePathDirectories()
{
    const QString path = savePath()->rawValue().toString();
    if (!usableSavePath(path)) {
        qCWarning(AppSettingsLog) << "Save path is not an absolute path; no folders are created:" << path;
        return;
    }
    QDir savePathDir(path);
    if (!savePathDir.exists()) {
        if (!QDir().mkpath(savePathDir.absolutePath())) {
            return;
        }
    }
    for (const char *subfolder : saveSubfolders) {
        const QString childPath = ZVRFileHelper::joinPath(path, QString::fromLatin1(subfolder));
        QDir childDir(childPath);
        if (!childDir.exists()) {
            QDir().mkpath(childDir.absolutePath());
        }
    }
}

QString AppSettings::_childSavePath(const char *name)
{
    const QString path = savePath()->rawValue().toString();
    if (!usableSavePath(path) || !QDir(path).exists()) {
        return QString();
    }
    return QDir(path).filePath(QString::fromLatin1(name));
}

QList<int> AppSettings::firstRunPromptsIdsVariantToList(const QVariant &firstRunPromptIds)
{
    QList<int> rgIds;
    const QStringList strIdList = firstRunPromptIds.toString().split(QStringLiteral(","), Qt::SkipEmptyParts);
    for (const QString &strId : strIdList) {
        bool ok = false;
        const int id = strId.toInt(&ok, 10);
        rgIds.append(ok ? id : 0);
    }
    return rgIds;
}

QVariant AppSettings::firstRunPromptsIdsListToVariant(const QList<int> &rgIds)
{
    QStringList strList;
    for (const int id : rgIds) {
        strList.append(QString::number(id));
    }
    return QVariant(strList.join(QStringLiteral(",")));
}

void AppSettings::firstRunPromptIdsMarkIdAsShown(int id)
{
    QList<int> rgIds = firstRunPromptsIdsVariantToList(firstRunPromptIdsShown()->rawValue());
    if (!rgIds.contains(id)) {
        rgIds.append(id);
        firstRunPromptIdsShown()->setRawValue(firstRunPromptsIdsListToVariant(rgIds));
    }
}

QLocale::Language AppSettings::_qLocaleLanguageEarlyAccess()
{
    QSettings settings;
    const QString key = QString::fromLatin1(qLocaleLanguageName);
    if (!settings.contains(key)) {
        return QLocale::Ukrainian;
    }
    const QLocale::Language language = static_cast<QLocale::Language>(settings.value(key).toInt() & 0xFFFF);
    for (const LanguageInfo &info : languageInfoList) {
        if (info.id == language) {
            return language;
        }
    }
    settings.setValue(key, 0);
    return QLocale::AnyLanguage;
}

QString AppSettings::cachedParameterMetaDataFile()
{
    return QFileInfo(QSettings().fileName()).dir().filePath(QStringLiteral("ParameterFactMetaData.json"));
}

QString AppSettings::cachedAirframeMetaDataFile()
{
    return QFileInfo(QSettings().fileName()).dir().filePath(QStringLiteral("PX4AirframeFactMetaData.xml"));
}

#include "moc_AppSettings.cpp"
