#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QTranslator;

// Opening, checking and writing the program's own JSON files. Every check returns
// false with a user-facing error text; nothing throws.
namespace JsonParsing {

// One entry of a declared key list. type Undefined accepts any value; type Null
// accepts null or a number (a NaN double is stored as null).
struct KeyValidateInfo
{
    const char *key;
    QJsonValue::Type type;
    bool required;
};

inline constexpr const char *jsonFileTypeKey = "fileType";
inline constexpr const char *jsonVersionKey = "version";
inline constexpr const char *jsonGroundStationKey = "groundStation";
inline constexpr const char *jsonGroundStationValue = "Zelvaro";
inline constexpr const char *jsonTranslateKeysKey = "translateKeys";
inline constexpr const char *jsonArrayIDKeysKey = "_arrayIDKeys";

// Decompressed JSON larger than this is refused, so a small hostile file cannot
// exhaust memory.
inline constexpr qint64 maxJsonBytes = qint64(64) * 1024 * 1024;

bool validateRequiredKeys(const QJsonObject &jsonObject, const QStringList &keys, QString &errorString);
bool validateKeyTypes(const QJsonObject &jsonObject, const QStringList &keys, const QList<QJsonValue::Type> &types,
                      QString &errorString);
bool validateKeys(const QJsonObject &jsonObject, const QList<KeyValidateInfo> &keyInfo, QString &errorString);
// As validateKeys, and no key outside keyInfo is allowed.
bool validateKeysStrict(const QJsonObject &jsonObject, const QList<KeyValidateInfo> &keyInfo, QString &errorString);

// Plain or single-stream compressed (gzip, xz, zstd, bzip2, lz4) JSON.
bool isJsonFile(const QByteArray &bytes, QJsonDocument &jsonDoc, QString &errorString);
bool isJsonFile(const QString &fileName, QJsonDocument &jsonDoc, QString &errorString);

// NaN for null, otherwise the value as a number.
double possibleNaNJsonValue(const QJsonValue &value);

// Writes "groundStation", "fileType" and "version" for files users save and exchange.
void saveZVRJsonFileHeader(QJsonObject &jsonObject, const QString &fileType, int version);

bool validateInternalZVRJsonFile(const QJsonObject &jsonObject, const QString &expectedFileType,
                                 int minSupportedVersion, int maxSupportedVersion, int &version,
                                 QString &errorString);
bool validateExternalZVRJsonFile(const QJsonObject &jsonObject, const QString &expectedFileType,
                                 int minSupportedVersion, int maxSupportedVersion, int &version,
                                 QString &errorString);

// Reads, parses and header-checks one of the program's JSON files and translates the
// marked texts; an empty object on failure.
QJsonObject openInternalZVRJsonFile(const QString &jsonFilename, const QString &expectedFileType,
                                    int minSupportedVersion, int maxSupportedVersion, int &version,
                                    QString &errorString, const QStringList &translateKeys = QStringList(),
                                    const QStringList &arrayIDKeys = QStringList());

// The process-wide translator for texts inside JSON files; null once the process exits.
QTranslator *translator();

} // namespace JsonParsing
