#include "ZVRSerialPortInfo.h"

#include "JsonParsing.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QJsonArray>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtSerialPort/QSerialPort>

ZVR_LOGGING_CATEGORY(ZVRSerialPortInfoLog, "Comms.ZVRSerialPortInfo")

namespace {

constexpr const char *kBoardInfoResource = ":/json/USBBoardInfo.json";
constexpr const char *kFileType = "USBBoardInfo";
constexpr int kFileVersion = 1;

constexpr const char *kCommentKey = "comment";
constexpr const char *kBoardInfoKey = "boardInfo";
constexpr const char *kDescriptionFallbackKey = "boardDescriptionFallback";
constexpr const char *kManufacturerFallbackKey = "boardManufacturerFallback";
constexpr const char *kVendorIdKey = "vendorID";
constexpr const char *kProductIdKey = "productID";
constexpr const char *kBoardClassKey = "boardClass";
constexpr const char *kNameKey = "name";
constexpr const char *kRegExpKey = "regExp";
constexpr const char *kAndroidOnlyKey = "androidOnly";

const char *const kSystemPortTexts[] = {
    "tty.MALS", "tty.SOC", "tty.Bluetooth-Incoming-Port", "tty.usbserial", "tty.usbmodem",
};

// Guards the one load of the table; after it the lists are only read.
QMutex s_loadMutex;

// Guards the test's port lister, which the upgrade thread reads.
QMutex s_listerMutex;
ZVRSerialPortInfo::PortLister s_portLister;

} // namespace

QList<ZVRSerialPortInfo::BoardInfo_t> ZVRSerialPortInfo::_boardInfoList;
QList<ZVRSerialPortInfo::BoardFallback_t> ZVRSerialPortInfo::_boardDescriptionFallbackList;
QList<ZVRSerialPortInfo::BoardFallback_t> ZVRSerialPortInfo::_boardManufacturerFallbackList;
bool ZVRSerialPortInfo::_jsonLoaded = false;
bool ZVRSerialPortInfo::_jsonDataValid = false;

ZVRSerialPortInfo::ZVRSerialPortInfo()
    : QSerialPortInfo()
{
    qCDebug(ZVRSerialPortInfoLog) << this;
}

ZVRSerialPortInfo::ZVRSerialPortInfo(const QSerialPort &port)
    : QSerialPortInfo(port)
{
    qCDebug(ZVRSerialPortInfoLog) << this;
}

ZVRSerialPortInfo::ZVRSerialPortInfo(const QSerialPortInfo &info)
    : QSerialPortInfo(info)
{
}

ZVRSerialPortInfo::ZVRSerialPortInfo(const PortDetails &details)
    : QSerialPortInfo()
    , _details(details)
{
}

QString ZVRSerialPortInfo::portName() const
{
    return _details ? _details->portName : QSerialPortInfo::portName();
}

QString ZVRSerialPortInfo::systemLocation() const
{
    return _details ? _details->systemLocation : QSerialPortInfo::systemLocation();
}

QString ZVRSerialPortInfo::description() const
{
    return _details ? _details->description : QSerialPortInfo::description();
}

QString ZVRSerialPortInfo::manufacturer() const
{
    return _details ? _details->manufacturer : QSerialPortInfo::manufacturer();
}

QString ZVRSerialPortInfo::serialNumber() const
{
    return _details ? _details->serialNumber : QSerialPortInfo::serialNumber();
}

bool ZVRSerialPortInfo::hasVendorIdentifier() const
{
    return _details ? _details->vendorId != 0 : QSerialPortInfo::hasVendorIdentifier();
}

quint16 ZVRSerialPortInfo::vendorIdentifier() const
{
    return _details ? _details->vendorId : QSerialPortInfo::vendorIdentifier();
}

bool ZVRSerialPortInfo::hasProductIdentifier() const
{
    return _details ? _details->productId != 0 : QSerialPortInfo::hasProductIdentifier();
}

quint16 ZVRSerialPortInfo::productIdentifier() const
{
    return _details ? _details->productId : QSerialPortInfo::productIdentifier();
}

bool ZVRSerialPortInfo::isNull() const
{
    return _details ? false : QSerialPortInfo::isNull();
}

ZVRSerialPortInfo::~ZVRSerialPortInfo()
{
    qCDebug(ZVRSerialPortInfoLog) << this;
}

bool ZVRSerialPortInfo::_loadJsonData()
{
    const QMutexLocker locker(&s_loadMutex);
    if (!_jsonLoaded) {
        _jsonDataValid = _parseBoardTable(QString::fromLatin1(kBoardInfoResource));
        _jsonLoaded = true;
    }
    return _jsonDataValid;
}

bool ZVRSerialPortInfo::_parseBoardTable(const QString &fileName)
{
    _boardInfoList.clear();
    _boardDescriptionFallbackList.clear();
    _boardManufacturerFallbackList.clear();

    int version = 0;
    QString errorString;
    const QJsonObject root =
        JsonParsing::openInternalZVRJsonFile(fileName, QString::fromLatin1(kFileType), kFileVersion, kFileVersion,
                                             version, errorString);
    if (!errorString.isEmpty()) {
        qCWarning(ZVRSerialPortInfoLog) << "Internal Error:" << errorString;
        return false;
    }

    static const QList<JsonParsing::KeyValidateInfo> rootKeys = {
        {JsonParsing::jsonFileTypeKey, QJsonValue::String, true},
        {JsonParsing::jsonVersionKey, QJsonValue::Double, true},
        {kCommentKey, QJsonValue::String, false},
        {kBoardInfoKey, QJsonValue::Array, true},
        {kDescriptionFallbackKey, QJsonValue::Array, true},
        {kManufacturerFallbackKey, QJsonValue::Array, true},
    };
    if (!JsonParsing::validateKeysStrict(root, rootKeys, errorString)) {
        qCWarning(ZVRSerialPortInfoLog) << errorString;
        return false;
    }

    static const QList<JsonParsing::KeyValidateInfo> boardInfoKeys = {
        {kVendorIdKey, QJsonValue::Double, true},
        {kProductIdKey, QJsonValue::Double, true},
        {kBoardClassKey, QJsonValue::String, true},
        {kNameKey, QJsonValue::String, true},
        {kCommentKey, QJsonValue::String, false},
    };
    const QJsonArray boardInfoArray = root.value(QLatin1String(kBoardInfoKey)).toArray();
    for (const QJsonValue &value : boardInfoArray) {
        if (!value.isObject()) {
            qCWarning(ZVRSerialPortInfoLog) << "Entry in boardInfo array is not object";
            return false;
        }
        const QJsonObject row = value.toObject();
        if (!JsonParsing::validateKeysStrict(row, boardInfoKeys, errorString)) {
            qCWarning(ZVRSerialPortInfoLog) << errorString;
            return false;
        }
        const QString boardClass = row.value(QLatin1String(kBoardClassKey)).toString();
        const BoardType_t boardType = _boardClassToType(boardClass);
        if (boardType == BoardTypeUnknown) {
            qCWarning(ZVRSerialPortInfoLog) << "Bad board class" << boardClass;
            return false;
        }
        _boardInfoList.append({row.value(QLatin1String(kVendorIdKey)).toInt(),
                               row.value(QLatin1String(kProductIdKey)).toInt(), boardType,
                               row.value(QLatin1String(kNameKey)).toString()});
    }

    static const QList<JsonParsing::KeyValidateInfo> fallbackKeys = {
        {kRegExpKey, QJsonValue::String, true},
        {kBoardClassKey, QJsonValue::String, true},
        {kAndroidOnlyKey, QJsonValue::Bool, false},
        {kCommentKey, QJsonValue::String, false},
    };
    const auto readFallbacks = [&errorString](const QJsonArray &array, const char *what,
                                              QList<BoardFallback_t> &list) -> bool {
        for (const QJsonValue &value : array) {
            if (!value.isObject()) {
                qCWarning(ZVRSerialPortInfoLog) << "Entry in boardFallback array is not object";
                return false;
            }
            const QJsonObject row = value.toObject();
            if (!JsonParsing::validateKeysStrict(row, fallbackKeys, errorString)) {
                qCWarning(ZVRSerialPortInfoLog) << errorString;
                return false;
            }
            const QString pattern = row.value(QLatin1String(kRegExpKey)).toString();
            const QRegularExpression regExp(pattern, QRegularExpression::CaseInsensitiveOption);
            if (!regExp.isValid()) {
                qCWarning(ZVRSerialPortInfoLog).noquote()
                    << QStringLiteral("Invalid regular expression in board %1 fallback:").arg(QLatin1String(what))
                    << regExp.errorString() << "pattern:" << pattern;
                return false;
            }
            const QString boardClass = row.value(QLatin1String(kBoardClassKey)).toString();
            const BoardType_t boardType = _boardClassToType(boardClass);
            if (boardType == BoardTypeUnknown) {
                qCWarning(ZVRSerialPortInfoLog) << "Bad board class" << boardClass;
                return false;
            }
            list.append({regExp, boardType, row.value(QLatin1String(kAndroidOnlyKey)).toBool(false)});
        }
        return true;
    };

    if (!readFallbacks(root.value(QLatin1String(kDescriptionFallbackKey)).toArray(), "description",
                       _boardDescriptionFallbackList)) {
        return false;
    }
    if (!readFallbacks(root.value(QLatin1String(kManufacturerFallbackKey)).toArray(), "manufacturer",
                       _boardManufacturerFallbackList)) {
        return false;
    }
    return true;
}

ZVRSerialPortInfo::BoardType_t ZVRSerialPortInfo::_boardClassToType(const QString &boardClass)
{
    if (boardClass == QLatin1String("Pixhawk")) {
        return BoardTypePixhawk;
    }
    if (boardClass == QLatin1String("SiK Radio")) {
        return BoardTypeSiKRadio;
    }
    if (boardClass == QLatin1String("OpenPilot")) {
        return BoardTypeOpenPilot;
    }
    if (boardClass == QLatin1String("RTK GPS")) {
        return BoardTypeRTKGPS;
    }
    return BoardTypeUnknown;
}

QString ZVRSerialPortInfo::_boardTypeToString(BoardType_t boardType)
{
    switch (boardType) {
    case BoardTypePixhawk:
        return QStringLiteral("Pixhawk");
    case BoardTypeSiKRadio:
        return QStringLiteral("SiK Radio");
    case BoardTypeOpenPilot:
        return QStringLiteral("OpenPilot");
    case BoardTypeRTKGPS:
        return QStringLiteral("RTK GPS");
    case BoardTypeUnknown:
        break;
    }
    return QStringLiteral("Unknown");
}

int ZVRSerialPortInfo::_vendorIdOrZero() const
{
    return hasVendorIdentifier() ? vendorIdentifier() : 0;
}

bool ZVRSerialPortInfo::_identify(int vendorId, int productId, const QString &description,
                                  const QString &manufacturer, BoardType_t &boardType, QString &name)
{
    boardType = BoardTypeUnknown;
    if (!_loadJsonData()) {
        return false;
    }

    // A row without identifiers (vendor 0) must not claim every port that reports none.
    if (vendorId != 0) {
        for (const BoardInfo_t &row : std::as_const(_boardInfoList)) {
            if (row.vendorId != 0 && row.vendorId == vendorId && (row.productId == productId || row.productId == 0)) {
                boardType = row.boardType;
                name = row.name;
                return true;
            }
        }
    }

    const auto findFallback = [](const QList<BoardFallback_t> &list, const QString &text) -> const BoardFallback_t * {
        for (const BoardFallback_t &row : list) {
            if (row.androidOnly) {
                continue;
            }
            if (row.regExp.match(text).hasMatch()) {
                return &row;
            }
        }
        return nullptr;
    };

    const BoardFallback_t *fallback = findFallback(_boardDescriptionFallbackList, description);
    if (!fallback) {
        fallback = findFallback(_boardManufacturerFallbackList, manufacturer);
    }
    if (!fallback) {
        return false;
    }
    boardType = fallback->boardType;
    name = _boardTypeToString(boardType);
    return true;
}

bool ZVRSerialPortInfo::_isBootloader(int vendorId, int productId, const QString &description,
                                      const QString &manufacturer)
{
    BoardType_t boardType;
    QString name;
    return _identify(vendorId, productId, description, manufacturer, boardType, name) &&
           boardType == BoardTypePixhawk && description.contains(QLatin1String("BL"));
}

bool ZVRSerialPortInfo::getBoardInfo(BoardType_t &boardType, QString &name) const
{
    boardType = BoardTypeUnknown;
    if (!_loadJsonData() || isNull()) {
        return false;
    }
    return _identify(_vendorIdOrZero(), productIdentifier(), description(), manufacturer(), boardType, name);
}

bool ZVRSerialPortInfo::isBootloader() const
{
    if (isNull()) {
        return false;
    }
    return _isBootloader(_vendorIdOrZero(), productIdentifier(), description(), manufacturer());
}

bool ZVRSerialPortInfo::isBlackCube() const
{
    return description().contains(QLatin1String("CubeBlack"));
}

bool ZVRSerialPortInfo::canFlash() const
{
    BoardType_t boardType;
    QString name;
    if (!getBoardInfo(boardType, name)) {
        return false;
    }
    return boardType == BoardTypePixhawk || boardType == BoardTypeSiKRadio;
}

void ZVRSerialPortInfo::setPortLister(const PortLister &lister)
{
    const QMutexLocker locker(&s_listerMutex);
    s_portLister = lister;
}

QList<ZVRSerialPortInfo> ZVRSerialPortInfo::availablePorts()
{
    {
        const QMutexLocker locker(&s_listerMutex);
        if (s_portLister) {
            return s_portLister();
        }
    }
    QList<ZVRSerialPortInfo> ports;
    const QList<QSerialPortInfo> systemPorts = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : systemPorts) {
        if (!isSystemPort(port)) {
            ports.append(ZVRSerialPortInfo(port));
        }
    }
    return ports;
}

bool ZVRSerialPortInfo::isSystemPort(const QSerialPortInfo &port)
{
    const QString location = port.systemLocation();
    for (const char *text : kSystemPortTexts) {
        if (location.contains(QLatin1String(text))) {
            return true;
        }
    }
    return false;
}
