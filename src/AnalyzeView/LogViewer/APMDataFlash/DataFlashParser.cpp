#include "DataFlashParser.h"

#include "APMDataFlashUtility.h"
#include "ArduPilotLogTextTables.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QVariantMap>

#include <algorithm>

namespace {

constexpr const char *kContext = "LogFileParser";

// Unmaps and closes on every path out of parseFile.
struct MappedFile
{
    QFile file;
    uchar *data = nullptr;
    ~MappedFile()
    {
        if (data) {
            file.unmap(data);
        }
    }
};

bool isNumeric(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

double recordTime(const QVariantMap &values)
{
    double time = -1.0;
    if (const auto it = values.constFind(QStringLiteral("TimeUS")); it != values.constEnd()) {
        time = it->toDouble() / 1000000.0;
    } else if (const auto ms = values.constFind(QStringLiteral("TimeMS")); ms != values.constEnd()) {
        time = ms->toDouble() / 1000.0;
    } else if (const auto t = values.constFind(QStringLiteral("Time")); t != values.constEnd()) {
        time = t->toDouble() / 1000.0;
    }
    return time < 0.0 ? -1.0 : time;
}

class Decoder
{
public:
    Decoder(LogParseResult &result, const LogParseCancelFlag &cancel)
        : _result(result), _cancel(cancel) {}

    void buildFieldNames(const APMDataFlashUtility::FormatTable &formats)
    {
        _fieldNames.reserve(formats.size());
        for (const APMDataFlashUtility::MessageFormat &format : formats) {
            QHash<QString, QString> &names = _fieldNames[format.type];
            names.reserve(format.columns.size());
            for (const QString &label : format.columns) {
                names.insert(label, format.name + QLatin1Char('.') + label);
            }
        }
    }

    bool handle(uint8_t type, const uint8_t *body, const APMDataFlashUtility::MessageFormat &format)
    {
        const QVariantMap values = APMDataFlashUtility::parseMessage(body, format);
        const double time = recordTime(values);
        if (time >= 0.0) {
            if (_minTime < 0.0 || time < _minTime) {
                _minTime = time;
            }
            if (time > _maxTime) {
                _maxTime = time;
            }
        }
        if ((format.name == QLatin1String("GPS") || format.name == QLatin1String("GPS2")) && time >= 0.0) {
            takeStartTime(values, time);
        }
        handleKind(format.name, values, time);
        ++_result.sampleCount;

        const QHash<QString, QString> &names = _fieldNames[type];
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            const auto name = names.constFind(it.key());
            if (name == names.constEnd()) {
                continue;
            }
            _allFields.insert(*name);
            if (time >= 0.0 && isNumeric(*it)) {
                _result.fieldData[*name].append(QPointF(time, it->toDouble()));
                _plottedFields.insert(*name);
            }
        }
        return !(_cancel && _cancel->load());
    }

    void finish()
    {
        if (_modeOpen && _maxTime >= _modeStart) {
            appendSegment(_maxTime);
        }
        _result.availableFields = sorted(_allFields);
        _result.plottableFields = sorted(_plottedFields);
        _result.minTimestamp = _minTime;
        _result.maxTimestamp = _maxTime;
    }

private:
    static QStringList sorted(const QSet<QString> &set)
    {
        QStringList list(set.cbegin(), set.cend());
        std::sort(list.begin(), list.end());
        return list;
    }

    void takeStartTime(const QVariantMap &values, double time)
    {
        if (_result.startTime.isValid() || !values.contains(QStringLiteral("GWk")) || !values.contains(QStringLiteral("GMS"))) {
            return;
        }
        const qlonglong week = values.value(QStringLiteral("GWk")).toLongLong();
        const qlonglong ms = values.value(QStringLiteral("GMS")).toLongLong();
        if (week <= 2000) {
            return; // GPS weeks before 2018 are a receiver without a fix, not a date
        }
        constexpr double kGpsEpochUnix = 315964800.0;
        constexpr double kLeapSeconds = 18.0;
        const double gpsSeconds = kGpsEpochUnix + double(week) * 604800.0 + double(ms) / 1000.0;
        const qint64 msecs = qint64((gpsSeconds - kLeapSeconds - time) * 1000.0);
        _result.startTime = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
    }

    void addEvent(double time, const char *type, const QString &description)
    {
        if (time < 0.0 || description.isEmpty()) {
            return;
        }
        _result.events.append(QVariantMap{{QStringLiteral("time"), time},
                                          {QStringLiteral("type"), QString::fromLatin1(type)},
                                          {QStringLiteral("description"), description}});
    }

    void appendSegment(double end)
    {
        _result.modeSegments.append(QVariantMap{{QStringLiteral("mode"), _modeName},
                                                {QStringLiteral("start"), _modeStart},
                                                {QStringLiteral("end"), end}});
    }

    void handleKind(const QString &kind, const QVariantMap &values, double time)
    {
        if (kind == QLatin1String("PARM")) {
            const QString name = values.value(QStringLiteral("Name")).toString();
            const QVariant value = values.contains(QStringLiteral("Value")) ? values.value(QStringLiteral("Value"))
                                                                            : values.value(QStringLiteral("Val"));
            if (!name.isEmpty()) {
                const bool isFloat = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
                _result.parameters.append(QVariantMap{{QStringLiteral("name"), name},
                                                      {QStringLiteral("value"), value},
                                                      {QStringLiteral("isFloat"), isFloat},
                                                      {QStringLiteral("hasDefault"), false},
                                                      {QStringLiteral("defaultValue"), QVariant()},
                                                      {QStringLiteral("isDefault"), false}});
            }
        } else if (kind == QLatin1String("MSG")) {
            const QString text = values.value(QStringLiteral("Message")).toString();
            const QString vehicle = ArduPilotLogTextTables::detectVehicleType(text);
            if (_result.detectedVehicleType.isEmpty() && !vehicle.isEmpty()) {
                _result.detectedVehicleType = vehicle;
                static const QRegularExpression version(QStringLiteral("V(\\d+)\\.(\\d+)"));
                const QRegularExpressionMatch match = version.match(text);
                if (match.hasMatch()) {
                    _result.firmwareVersionMajor = match.captured(1).toInt();
                    _result.firmwareVersionMinor = match.captured(2).toInt();
                }
            }
            if (!text.isEmpty()) {
                _result.messages.append(QVariantMap{{QStringLiteral("time"), time}, {QStringLiteral("text"), text}});
            }
        } else if (kind == QLatin1String("MODE")) {
            const QString name = ArduPilotLogTextTables::modeName(values.value(QStringLiteral("Mode")),
                                                                  _result.detectedVehicleType, kContext);
            addEvent(time, "mode", QCoreApplication::translate(kContext, "Mode: %1").arg(name));
            if (time >= 0.0) {
                if (_modeOpen && time > _modeStart) {
                    appendSegment(time);
                }
                _modeOpen = true;
                _modeStart = time;
                _modeName = name;
            }
        } else if (kind == QLatin1String("ERR")) {
            const int subsystem = values.value(QStringLiteral("Subsys")).toInt();
            const int code = values.value(QStringLiteral("ECode")).toInt();
            addEvent(time, "error", QStringLiteral("%1 (%2): Code %3")
                                        .arg(ArduPilotLogTextTables::subsystemName(subsystem, kContext))
                                        .arg(subsystem)
                                        .arg(code));
        } else if (kind == QLatin1String("EV")) {
            const int id = values.contains(QStringLiteral("Id")) ? values.value(QStringLiteral("Id")).toInt()
                                                                 : values.value(QStringLiteral("Event")).toInt();
            addEvent(time, "event", ArduPilotLogTextTables::eventText(id, kContext));
        }
    }

    LogParseResult &_result;
    const LogParseCancelFlag &_cancel;
    QHash<uint8_t, QHash<QString, QString>> _fieldNames;
    QSet<QString> _allFields;
    QSet<QString> _plottedFields;
    double _minTime = -1.0;
    double _maxTime = -1.0;
    bool _modeOpen = false;
    double _modeStart = 0.0;
    QString _modeName;
};

} // namespace

namespace DataFlashParser {

LogParseResult parseFile(const QString &filePath, const LogParseProgress &progress, const LogParseCancelFlag &cancel)
{
    LogParseResult result;
    result.firmwareType = 2;

    MappedFile mapped;
    mapped.file.setFileName(filePath);
    if (!mapped.file.open(QIODevice::ReadOnly)) {
        result.errorMessage = QCoreApplication::translate(kContext, "Failed to open file");
        return result;
    }
    const qint64 size = mapped.file.size();
    if (size < 1) {
        result.errorMessage = QCoreApplication::translate(kContext, "File is empty");
        return result;
    }
    mapped.data = mapped.file.map(0, size);
    if (!mapped.data) {
        result.errorMessage = QCoreApplication::translate(kContext, "Failed to memory-map file");
        return result;
    }
    const uint8_t *data = mapped.data;
    if (size <= 2 || data[0] != APMDataFlashUtility::kHeader1 || data[1] != APMDataFlashUtility::kHeader2) {
        result.errorMessage = QCoreApplication::translate(kContext, "File does not appear to be a DataFlash log (invalid header)");
        return result;
    }
    APMDataFlashUtility::FormatTable formats;
    if (!APMDataFlashUtility::parseFmtMessages(data, size, formats)) {
        result.errorMessage = QCoreApplication::translate(kContext, "No valid FMT messages were found");
        return result;
    }

    Decoder decoder(result, cancel);
    decoder.buildFieldNames(formats);
    APMDataFlashUtility::iterateMessages(
        data, size, formats,
        [&decoder](uint8_t type, const uint8_t *body, int, const APMDataFlashUtility::MessageFormat &format) {
            return decoder.handle(type, body, format);
        },
        progress);
    if (cancel && cancel->load()) {
        return result;
    }
    decoder.finish();
    result.success = true;
    return result;
}

} // namespace DataFlashParser
