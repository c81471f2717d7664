#include "FirmwareImage.h"

#include "AppSettings.h"
#include "FirmwarePlugin.h"
#include "FirmwarePluginManager.h"
#include "JsonParsing.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QtEndian>

ZVR_LOGGING_CATEGORY(FirmwareImageLog, "Vehicle.VehicleSetup.FirmwareImage")
ZVR_LOGGING_CATEGORY(FirmwareImageVerboseLog, "Vehicle.VehicleSetup.FirmwareImage.Verbose")

namespace {

constexpr const char *kBoardIdKey = "board_id";
constexpr const char *kImageKey = "image";
constexpr const char *kImageSizeKey = "image_size";
constexpr const char *kParameterXmlKey = "parameter_xml";
constexpr const char *kParameterXmlSizeKey = "parameter_xml_size";
constexpr const char *kAirframeXmlKey = "airframe_xml";
constexpr const char *kAirframeXmlSizeKey = "airframe_xml_size";
constexpr const char *kMavAutopilotKey = "mav_autopilot";

constexpr uint32_t kLargeFlashBoardId = 255;
constexpr uint32_t kFmuV2BoardId = 9;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads one Intel HEX record field byte: exactly two hexadecimal characters.
bool readHexByte(const QByteArray &text, qsizetype &pos, uint8_t &value)
{
    if (pos + 2 > text.size()) {
        return false;
    }
    const int high = hexDigit(text.at(pos));
    const int low = hexDigit(text.at(pos + 1));
    if (high < 0 || low < 0) {
        return false;
    }
    value = uint8_t((high << 4) | low);
    pos += 2;
    return true;
}

} // namespace

FirmwareImage::FirmwareImage(QObject *parent)
    : QObject(parent)
{
}

bool FirmwareImage::load(const QString &imageFilename, uint32_t boardId)
{
    _boardId = boardId;
    _imageSize = 0;

    if (imageFilename.endsWith(QLatin1String(".bin"))) {
        _binaryImage = true;
        return _binLoad(imageFilename);
    }
    if (imageFilename.endsWith(QLatin1String(".px4")) || imageFilename.endsWith(QLatin1String(".apj"))) {
        _binaryImage = true;
        return _jsonLoad(imageFilename);
    }
    if (imageFilename.endsWith(QLatin1String(".ihx"))) {
        _binaryImage = false;
        return _ihxLoad(imageFilename);
    }
    emit statusMessage(QStringLiteral("Unsupported file format"));
    return false;
}

bool FirmwareImage::hexBlock(uint16_t index, uint16_t &address, QByteArray &bytes) const
{
    if (index >= hexBlockCount()) {
        return false;
    }
    address = _hexBlocks.at(index).address;
    bytes = _hexBlocks.at(index).bytes;
    return true;
}

bool FirmwareImage::_binLoad(const QString &imageFilename)
{
    QFile binFile(imageFilename);
    if (!binFile.open(QIODevice::ReadOnly)) {
        emit statusMessage(tr("Unabled to open firmware file %1, %2").arg(imageFilename, binFile.errorString()));
        return false;
    }
    _imageSize = uint32_t(binFile.size());
    binFile.close();
    _binaryFilePath = imageFilename;
    return true;
}

bool FirmwareImage::_jsonLoad(const QString &imageFilename)
{
    QFile jsonFile(imageFilename);
    if (!jsonFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        emit statusMessage(tr("Unable to open firmware file %1, error: %2").arg(imageFilename, jsonFile.errorString()));
        return false;
    }
    const QByteArray rawDocument = jsonFile.readAll();
    jsonFile.close();

    const QJsonDocument document = QJsonDocument::fromJson(rawDocument);
    if (document.isNull()) {
        emit statusMessage(tr("Supplied file is not a valid JSON document"));
        return false;
    }
    const QJsonObject root = document.object();

    QString errorString;
    const QStringList requiredKeys = {QLatin1String(kBoardIdKey), QLatin1String(kImageKey),
                                      QLatin1String(kImageSizeKey)};
    if (!JsonParsing::validateRequiredKeys(root, requiredKeys, errorString)) {
        emit statusMessage(tr("Firmware file missing required key: %1").arg(errorString));
        return false;
    }

    const QStringList typedKeys = {QLatin1String(kBoardIdKey),      QLatin1String(kParameterXmlSizeKey),
                                   QLatin1String(kParameterXmlKey), QLatin1String(kAirframeXmlSizeKey),
                                   QLatin1String(kAirframeXmlKey),  QLatin1String(kImageSizeKey),
                                   QLatin1String(kImageKey),        QLatin1String(kMavAutopilotKey)};
    const QList<QJsonValue::Type> keyTypes = {QJsonValue::Double, QJsonValue::Double, QJsonValue::String,
                                              QJsonValue::Double, QJsonValue::String, QJsonValue::Double,
                                              QJsonValue::String, QJsonValue::Double};
    if (!JsonParsing::validateKeyTypes(root, typedKeys, keyTypes, errorString)) {
        emit statusMessage(tr("Firmware file has invalid key: %1").arg(errorString));
        return false;
    }

    const uint32_t firmwareBoardId = uint32_t(root.value(QLatin1String(kBoardIdKey)).toInt());
    if (firmwareBoardId != _boardId && !(firmwareBoardId == kFmuV2BoardId && _boardId == kLargeFlashBoardId)) {
        emit statusMessage(tr("Downloaded firmware board id does not match hardware board id: %1 != %2")
                               .arg(firmwareBoardId)
                               .arg(_boardId));
        return false;
    }

    const int autopilot = root.value(QLatin1String(kMavAutopilotKey)).toInt(MAV_AUTOPILOT_PX4);

    QByteArray unpacked;
    if (_inflateJsonSection(root, rawDocument, QLatin1String(kParameterXmlSizeKey), QLatin1String(kParameterXmlKey),
                            unpacked)) {
        const QString path = AppSettings::cachedParameterMetaDataFile();
        _writeMetaDataFile(unpacked, path, tr("Unable to open parameter meta data file %1 for writing, error: %2"),
                           tr("Write failed for parameter meta data file, error: %1"));
        if (FirmwarePluginManager *manager = FirmwarePluginManager::instance()) {
            if (FirmwarePlugin *plugin = manager->firmwarePluginForAutopilot(MAV_AUTOPILOT(autopilot), MAV_TYPE(0))) {
                plugin->cacheParameterMetaDataFile(path);
            }
        }
    }

    if (_inflateJsonSection(root, rawDocument, QLatin1String(kAirframeXmlSizeKey), QLatin1String(kAirframeXmlKey),
                            unpacked)) {
        _writeMetaDataFile(unpacked, AppSettings::cachedAirframeMetaDataFile(),
                           tr("Unable to open airframe meta data file %1 for writing, error: %2"),
                           tr("Write failed for airframe meta data file, error: %1"));
    }

    _imageSize = uint32_t(root.value(QLatin1String(kImageSizeKey)).toInt());

    QByteArray image;
    if (!_inflateJsonSection(root, rawDocument, QLatin1String(kImageSizeKey), QLatin1String(kImageKey), image)) {
        return false;
    }
    // The bootloader programs whole words.
    while (image.size() % 4 != 0) {
        image.append(char(0xFF));
    }

    const QString decompressFilename = QFileInfo(imageFilename).dir().filePath(QStringLiteral("PX4FlashUpgrade.bin"));
    QFile decompressFile(decompressFilename);
    if (!decompressFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        emit statusMessage(tr("Unable to open decompressed file %1 for writing, error: %2")
                               .arg(decompressFilename, decompressFile.errorString()));
        return false;
    }
    if (decompressFile.write(image) != image.size()) {
        emit statusMessage(tr("Write failed for decompressed image file, error: %1").arg(decompressFile.errorString()));
        return false;
    }
    decompressFile.close();
    _binaryFilePath = decompressFilename;
    return true;
}

void FirmwareImage::_writeMetaDataFile(const QByteArray &bytes, const QString &path, const QString &openFailedText,
                                       const QString &writeFailedText)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        emit statusMessage(openFailedText.arg(path, file.errorString()));
        return;
    }
    if (file.write(bytes) != bytes.size()) {
        emit statusMessage(writeFailedText.arg(file.errorString()));
        file.close();
        file.remove();
    }
}

bool FirmwareImage::_inflateJsonSection(const QJsonObject &jsonObject, const QByteArray &rawDocument,
                                        const QString &sizeKey, const QString &bytesKey, QByteArray &unpacked)
{
    unpacked.clear();
    if (!jsonObject.contains(sizeKey)) {
        emit statusMessage(QStringLiteral("Firmware file missing %1 key").arg(sizeKey));
        return false;
    }
    // Checked before anything is allocated: a hostile size must not reserve memory.
    const double declaredSize = jsonObject.value(sizeKey).toDouble();
    if (!(declaredSize > 0) || declaredSize > double(maxUnpackedBytes)) {
        emit statusMessage(tr("Firmware file has invalid decompressed size for %1").arg(sizeKey));
        return false;
    }
    const int expectedSize = jsonObject.value(sizeKey).toInt();
    if (expectedSize <= 0) {
        emit statusMessage(tr("Firmware file has invalid decompressed size for %1").arg(sizeKey));
        return false;
    }

    // Taken from the document's text, as the images are written by their build tools.
    const QString separator = QStringLiteral("\"%1\": \"").arg(bytesKey);
    const QStringList parts = QString::fromUtf8(rawDocument).split(separator);
    if (parts.size() == 1) {
        emit statusMessage(tr("Could not find compressed bytes for %1 in Firmware file").arg(bytesKey));
        return false;
    }
    const QStringList tail = parts.last().split(QLatin1Char('"'));
    if (tail.size() == 1) {
        emit statusMessage(tr("Incorrectly formed compressed bytes section for %1 in Firmware file").arg(bytesKey));
        return false;
    }

    QByteArray compressed(4, '\0');
    qToBigEndian<quint32>(quint32(expectedSize), compressed.data());
    compressed.append(QByteArray::fromBase64(tail.first().toLatin1()));

    unpacked = qUncompress(compressed);
    if (unpacked.isEmpty()) {
        emit statusMessage(tr("Firmware file has 0 length %1").arg(bytesKey));
        return false;
    }
    if (unpacked.size() != expectedSize) {
        emit statusMessage(tr("Size for decompressed %1 does not match stored size: Expected(%1) Actual(%2)")
                               .arg(expectedSize)
                               .arg(unpacked.size()));
        unpacked.clear();
        return false;
    }
    return true;
}

bool FirmwareImage::_ihxLoad(const QString &imageFilename)
{
    _binaryImage = false;
    _imageSize = 0;
    _hexBlocks.clear();

    QFile ihxFile(imageFilename);
    if (!ihxFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        emit statusMessage(
            QStringLiteral("Unable to open firmware file %1, error: %2").arg(imageFilename, ihxFile.errorString()));
        return false;
    }
    const QByteArray text = ihxFile.readAll();
    ihxFile.close();

    qsizetype pos = 0;
    while (true) {
        if (pos >= text.size() || text.at(pos) != ':') {
            emit statusMessage(QStringLiteral("Incorrectly formatted .ihx file, line does not begin with :"));
            return false;
        }
        ++pos;

        uint8_t byteCount = 0;
        uint8_t addressHigh = 0;
        uint8_t addressLow = 0;
        uint8_t recordType = 0;
        bool ok = readHexByte(text, pos, byteCount) && readHexByte(text, pos, addressHigh) &&
                  readHexByte(text, pos, addressLow) && readHexByte(text, pos, recordType);
        QByteArray data;
        for (int i = 0; ok && i < byteCount; ++i) {
            uint8_t value = 0;
            ok = readHexByte(text, pos, value);
            data.append(char(value));
        }
        uint8_t checksum = 0;
        ok = ok && readHexByte(text, pos, checksum);
        if (!ok) {
            emit statusMessage(tr("Incorrectly formatted line in .ihx file, line too short"));
            return false;
        }

        if (recordType > 1) {
            emit statusMessage(tr("Unsupported record type in file: %1").arg(recordType));
            return false;
        }
        if (recordType == 1) {
            qCDebug(FirmwareImageLog) << "_ihxLoad - EOF";
            return true;
        }

        const uint16_t address = uint16_t((addressHigh << 8) | addressLow);
        if (!_hexBlocks.isEmpty() &&
            uint32_t(_hexBlocks.last().address) + uint32_t(_hexBlocks.last().bytes.size()) == address) {
            _hexBlocks.last().bytes.append(data);
        } else {
            _hexBlocks.append({address, data});
            qCDebug(FirmwareImageVerboseLog).noquote()
                << QStringLiteral("_ihxLoad - new block - address:%1 size:%2 block:%3")
                       .arg(address)
                       .arg(data.size())
                       .arg(_hexBlocks.size() - 1);
        }
        _imageSize += byteCount;

        const qsizetype lineEnd = text.indexOf('\n', pos);
        pos = lineEnd < 0 ? text.size() : lineEnd + 1;
    }
}

#include "moc_FirmwareImage.cpp"
