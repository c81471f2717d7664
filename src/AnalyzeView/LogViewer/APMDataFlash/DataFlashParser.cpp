#include "DataFlashParser.h"

#include "APMDataFlashUtility.h"
#include "ArduPilotLogTextTables.h"
#include "LogFileMapping.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QVariantMap>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

template<typename T>
double readAs(const uint8_t *p)
{
    T value;
    std::memcpy(&value, p, sizeof(T));
    return double(value);
}

// The value of a numeric column as the chart plots it, without a variant per value.
double readNumber(const uint8_t *p, char kind)
{
    switch (kind) {
    case 'b': return readAs<int8_t>(p);
    case 'B': case 'M': return readAs<uint8_t>(p);
    case 'h': return readAs<int16_t>(p);
    case 'H': return readAs<uint16_t>(p);
    case 'i': return readAs<int32_t>(p);
    case 'I': return readAs<uint32_t>(p);
    case 'q': return readAs<int64_t>(p);
    case 'Q': return readAs<uint64_t>(p);
    case 'f': return readAs<float>(p);
    case 'd': return readAs<double>(p);
    case 'c': return readAs<int16_t>(p) / 100.0;
    case 'C': return readAs<uint16_t>(p) / 100.0;
    case 'e': return readAs<int32_t>(p) / 100.0;
    case 'E': return readAs<uint32_t>(p) / 100.0;
    case 'L': return readAs<int32_t>(p) / 10000000.0;
    default: return APMDataFlashUtility::parseValue(p, kind).toDouble();
    }
}

// What a first walk learns about the log before its records are decoded: how many records of
// each type (and instance) there are, and which column of a type holds its instance number.
struct LogLayout
{
    QHash<uint8_t, qsizetype> recordsOfType;
    QHash<QPair<uint8_t, qint64>, qsizetype> recordsOfInstance;
    QHash<uint8_t, int> instanceColumn; // index into the format's columns
};

// Pages of the mapped file already walked are let go in steps of this size.
constexpr qint64 kReleaseStep = 16 * 1024 * 1024;

// The units record names the unit character that marks an instance column; FMTU gives each
// column of a type its unit character.
LogLayout readLayout(LogFileMapping &mapped, const APMDataFlashUtility::FormatTable &formats)
{
    const uint8_t *data = mapped.data();
    qint64 released = 0;
    LogLayout layout;
    char instanceUnit = '#';
    const auto instanceValue = [](const APMDataFlashUtility::MessageFormat &format, int column, const uint8_t *body,
                                  qint64 &value) {
        int offset = 0;
        for (int i = 0; i < column; ++i) {
            const QChar c = format.format.at(i);
            offset += c.unicode() <= 255 ? APMDataFlashUtility::valueWidth(char(c.unicode())) : 0;
        }
        const QChar c = format.format.at(column);
        const QVariant v = APMDataFlashUtility::parseValue(body + offset, c.unicode() <= 255 ? char(c.unicode()) : '\0');
        value = v.toLongLong();
        return v.isValid();
    };
    APMDataFlashUtility::iterateMessages(data, mapped.size(), formats,
        [&](uint8_t type, const uint8_t *body, int, const APMDataFlashUtility::MessageFormat &format) {
            if (body - data - released >= kReleaseStep) {
                released = body - data - 3;
                mapped.releaseBefore(released);
            }
            ++layout.recordsOfType[type];
            if (const auto column = layout.instanceColumn.constFind(type); column != layout.instanceColumn.constEnd()) {
                qint64 value = 0;
                if (instanceValue(format, *column, body, value)) {
                    ++layout.recordsOfInstance[qMakePair(type, value)];
                }
            } else if (format.name == QLatin1String("FMTU") || format.name == QLatin1String("UNIT")) {
                const QVariantMap values = APMDataFlashUtility::parseMessage(body, format);
                if (format.name == QLatin1String("UNIT")) {
                    if (values.value(QStringLiteral("Label")).toString() == QLatin1String("instance")) {
                        instanceUnit = char(values.value(QStringLiteral("Id")).toInt());
                    }
                } else {
                    const int described = values.value(QStringLiteral("FmtType"), -1).toInt();
                    const QString units = values.value(QStringLiteral("UnitIds")).toString();
                    const auto target = formats.constFind(uint8_t(described));
                    const int column = units.indexOf(QLatin1Char(instanceUnit));
                    if (described >= 0 && described <= 255 && target != formats.constEnd() && column >= 0 && column < target->format.size()
                        && column < target->columns.size()) {
                        layout.instanceColumn.insert(uint8_t(described), column);
                    }
                }
            }
            return true;
        }, {});
    mapped.releaseBefore(mapped.size());
    mapped.rewind();
    return layout;
}


class Decoder
{
public:
    Decoder(LogParseResult &result, const LogParseCancelFlag &cancel)
        : _result(result), _cancel(cancel) {}

    // Per record type, where each plotted column sits and which series it feeds, worked out
    // once so that a record costs a few reads instead of a map of variants.
    void buildPlans(const APMDataFlashUtility::FormatTable &formats, const LogLayout &layout)
    {
        for (const APMDataFlashUtility::MessageFormat &format : formats) {
            Plan &plan = _plans[format.type];
            plan.name = format.name;
            plan.special = isSpecial(format.name);
            const int instanceIndex = layout.instanceColumn.value(format.type, -1);
            QHash<QString, int> columnOfLabel; // a later column with the same label replaces the earlier
            int offset = 0;
            const int count = std::min<int>(format.format.size(), format.columns.size());
            for (int i = 0; i < count; ++i) {
                const QChar c = format.format.at(i);
                const char kind = c.unicode() <= 255 ? char(c.unicode()) : '\0';
                const int width = APMDataFlashUtility::valueWidth(kind);
                if (width == 0) {
                    continue;
                }
                const QString &label = format.columns.at(i);
                if (i == instanceIndex && isIntegerKind(kind)) {
                    // The instance is part of the series name, not a series of its own.
                    plan.instanceKind = kind;
                    plan.instanceOffset = offset;
                    offset += width;
                    continue;
                }
                const Column column{kind, offset, -1};
                if (const auto previous = columnOfLabel.constFind(label); previous != columnOfLabel.constEnd()) {
                    plan.columns[*previous] = column;
                } else {
                    columnOfLabel.insert(label, int(plan.columns.size()));
                    plan.columns.append(column);
                    plan.labels.append(label);
                }
                offset += width;
            }
            for (qsizetype i = 0; i < plan.columns.size(); ++i) {
                plan.columns[i].field = fieldIndex(plan.name + QLatin1Char('.') + plan.labels.at(i));
            }
            plan.timeColumn = -1;
            // Older firmware logs GPS time of week as TimeMS next to the week; its boot clock
            // is then in T, or only in the records around it.
            const bool weekTime = columnOfLabel.contains(QStringLiteral("TimeMS")) && columnOfLabel.contains(QStringLiteral("Week"));
            if (weekTime) {
                if (const auto it = columnOfLabel.constFind(QStringLiteral("T")); it != columnOfLabel.constEnd()) {
                    plan.timeColumn = *it;
                    plan.timeScale = 1000.0;
                } else {
                    plan.borrowsTime = true;
                }
            } else {
                for (const char *timeLabel : {"TimeUS", "TimeMS", "Time"}) {
                    if (const auto it = columnOfLabel.constFind(QLatin1String(timeLabel)); it != columnOfLabel.constEnd()) {
                        plan.timeColumn = *it;
                        plan.timeScale = qstrcmp(timeLabel, "TimeUS") == 0 ? 1000000.0 : 1000.0;
                        break;
                    }
                }
            }
        }
    }

    // Sizes every series to its record count, so 1 GiB of samples is not copied while growing.
    void reserve(const LogLayout &layout)
    {
        _recordsOfInstance = layout.recordsOfInstance;
        std::vector<qsizetype> sizes(_series.size(), 0);
        for (auto it = layout.recordsOfType.cbegin(); it != layout.recordsOfType.cend(); ++it) {
            const Plan &plan = _plans[it.key()];
            if (plan.instanceKind != '\0') {
                continue; // sized per instance when the instance is first met
            }
            for (const Column &column : plan.columns) {
                sizes[size_t(column.field)] += *it;
            }
        }
        for (size_t i = 0; i < sizes.size(); ++i) {
            _series[i].reserve(sizes[i]);
        }
    }

    bool handle(uint8_t type, const uint8_t *body, const APMDataFlashUtility::MessageFormat &format)
    {
        Plan &plan = _plans[type];
        double time = -1.0;
        if (plan.timeColumn >= 0) {
            const Column &column = plan.columns.at(plan.timeColumn);
            time = readNumber(body + column.offset, column.kind) / plan.timeScale;
            if (time < 0.0) {
                time = -1.0;
            }
            if (!plan.borrowsTime) {
                _lastBootTime = time;
            }
        } else if (plan.borrowsTime) {
            time = _lastBootTime;
        }
        if (time >= 0.0) {
            if (_minTime < 0.0 || time < _minTime) {
                _minTime = time;
            }
            if (time > _maxTime) {
                _maxTime = time;
            }
        }
        if (plan.special) {
            const QVariantMap values = APMDataFlashUtility::parseMessage(body, format);
            if ((format.name == QLatin1String("GPS") || format.name == QLatin1String("GPS2")) && time >= 0.0) {
                takeStartTime(values, time);
            }
            handleKind(format.name, values, time);
        }
        ++_result.sampleCount;

        const QList<int> *fields = nullptr;
        if (plan.instanceKind != '\0') {
            fields = &instanceFields(type, plan, body);
        } else if (!plan.seen) {
            plan.seen = true;
            for (const Column &column : std::as_const(plan.columns)) {
                _allFields.insert(_names.at(column.field));
            }
        }
        if (time >= 0.0) {
            for (qsizetype i = 0; i < plan.columns.size(); ++i) {
                const Column &column = plan.columns.at(i);
                if (!isNumericKind(column.kind)) {
                    continue;
                }
                const int field = fields ? fields->at(i) : column.field;
                _series[size_t(field)].push(QPointF(time, readNumber(body + column.offset, column.kind)));
                _plotted[field] = true;
            }
        }
        return !(_cancel && _cancel->load());
    }

    // The samples go into the record also after a cancel.
    void storeSamples()
    {
        for (qsizetype i = 0; i < _names.size(); ++i) {
            if (_plotted.at(i)) {
                _result.fieldData.insert(_names.at(i), _series[size_t(i)].take());
                _plottedFields.insert(_names.at(i));
            }
        }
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
    struct Column
    {
        char kind;
        int offset;
        int field; // index into _names and _series
    };
    // A list filled through a pointer: QList::append is an out-of-line call per sample,
    // the larger part of the decode.
    class Series
    {
    public:
        bool isEmpty() const { return _used == 0; }
        void reserve(qsizetype count)
        {
            if (count > _points.size()) {
                _points.resize(count);
                _out = _points.data();
            }
        }
        void push(const QPointF &point)
        {
            if (_used == _points.size()) {
                reserve(std::max<qsizetype>(64, _used * 2)); // more records than counted
            }
            _out[_used++] = point;
        }
        QList<QPointF> take()
        {
            _points.resize(_used);
            _out = nullptr;
            _used = 0;
            return std::move(_points);
        }

    private:
        QList<QPointF> _points;
        QPointF *_out = nullptr;
        qsizetype _used = 0;
    };

    struct Instance
    {
        qint64 value;
        QList<int> fields; // parallel to Plan::columns
    };
    struct Plan
    {
        QString name;
        QList<Column> columns;
        QStringList labels; // parallel to columns
        int timeColumn = -1;
        double timeScale = 1.0;
        bool borrowsTime = false; // no boot clock of its own: the time of the record before
        bool special = false;
        bool seen = false;
        char instanceKind = '\0'; // '\0': one series per column, else one per column and instance
        int instanceOffset = 0;
        QList<Instance> instances;
    };

    int fieldIndex(const QString &name)
    {
        auto index = _fieldIndex.constFind(name);
        if (index == _fieldIndex.constEnd()) {
            index = _fieldIndex.insert(name, int(_names.size()));
            _names.append(name);
            _series.emplace_back();
            _plotted.append(false);
        }
        return *index;
    }

    // Instance 0 keeps the plain names, others are named like "BARO[1].Alt", as multi-instance
    // topics of the other log format are.
    const QList<int> &instanceFields(uint8_t type, Plan &plan, const uint8_t *body)
    {
        const qint64 value = APMDataFlashUtility::parseValue(body + plan.instanceOffset, plan.instanceKind).toLongLong();
        for (const Instance &instance : std::as_const(plan.instances)) {
            if (instance.value == value) {
                return instance.fields;
            }
        }
        Instance instance{value, {}};
        const QString prefix = value == 0 ? plan.name + QLatin1Char('.')
                                          : QStringLiteral("%1[%2].").arg(plan.name).arg(value);
        const qsizetype expected = _recordsOfInstance.value(qMakePair(type, value));
        for (qsizetype i = 0; i < plan.columns.size(); ++i) {
            const int field = value == 0 ? plan.columns.at(i).field : fieldIndex(prefix + plan.labels.at(i));
            instance.fields.append(field);
            _allFields.insert(_names.at(field));
            if (_series[size_t(field)].isEmpty()) {
                _series[size_t(field)].reserve(expected);
            }
        }
        plan.instances.append(instance);
        return plan.instances.constLast().fields;
    }

    static bool isSpecial(const QString &name)
    {
        static const QSet<QString> kinds{"PARM", "MSG", "MODE", "ERR", "EV", "GPS", "GPS2"};
        return kinds.contains(name);
    }

    static bool isIntegerKind(char kind)
    {
        return kind != '\0' && std::strchr("bBMhHiIqQ", kind) != nullptr;
    }

    static bool isNumericKind(char kind)
    {
        return kind != 'n' && kind != 'N' && kind != 'Z' && kind != 'a';
    }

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
        const double msecs = (gpsSeconds - kLeapSeconds - time) * 1000.0;
        // A damaged record's time can be anything: no start time beats an undefined one.
        constexpr double kMaxMSecs = 8.64e15;
        if (!std::isfinite(msecs) || std::abs(msecs) > kMaxMSecs) {
            return;
        }
        _result.startTime = QDateTime::fromMSecsSinceEpoch(qint64(msecs), Qt::UTC);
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
                                                                  _result.detectedVehicleType);
            addEvent(time, "mode", QCoreApplication::translate("LogFileParser", "Mode: %1").arg(name));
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
                                        .arg(ArduPilotLogTextTables::subsystemName(subsystem))
                                        .arg(subsystem)
                                        .arg(code));
        } else if (kind == QLatin1String("EV")) {
            const int id = values.contains(QStringLiteral("Id")) ? values.value(QStringLiteral("Id")).toInt()
                                                                 : values.value(QStringLiteral("Event")).toInt();
            addEvent(time, "event", ArduPilotLogTextTables::eventText(id));
        }
    }

    LogParseResult &_result;
    const LogParseCancelFlag &_cancel;
    std::vector<Plan> _plans = std::vector<Plan>(256); // by record type
    QHash<QString, int> _fieldIndex;
    QHash<QPair<uint8_t, qint64>, qsizetype> _recordsOfInstance;
    QStringList _names;
    std::vector<Series> _series;
    QList<bool> _plotted;
    QSet<QString> _allFields;
    QSet<QString> _plottedFields;
    double _minTime = -1.0;
    double _maxTime = -1.0;
    double _lastBootTime = -1.0;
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

    LogFileMapping mapped;
    if (!mapped.open(filePath, result.errorMessage)) {
        return result;
    }
    const qint64 size = mapped.size();
    const uint8_t *data = mapped.data();
    if (size <= 2 || data[0] != APMDataFlashUtility::kHeader1 || data[1] != APMDataFlashUtility::kHeader2) {
        result.errorMessage = QCoreApplication::translate("LogFileParser", "File does not appear to be a DataFlash log (invalid header)");
        return result;
    }
    APMDataFlashUtility::FormatTable formats;
    if (!APMDataFlashUtility::parseFmtMessages(data, size, formats)) {
        result.errorMessage = QCoreApplication::translate("LogFileParser", "No valid FMT messages were found");
        return result;
    }

    mapped.releaseBefore(size); // the format scan read it all; each walk below holds a window
    mapped.rewind();
    const LogLayout layout = readLayout(mapped, formats);
    Decoder decoder(result, cancel);
    decoder.buildPlans(formats, layout);
    decoder.reserve(layout);
    qint64 released = 0;
    APMDataFlashUtility::iterateMessages(
        data, size, formats,
        [&](uint8_t type, const uint8_t *body, int, const APMDataFlashUtility::MessageFormat &format) {
            if (body - data - released >= kReleaseStep) {
                released = body - data - 3;
                mapped.releaseBefore(released);
            }
            return decoder.handle(type, body, format);
        },
        progress);
    decoder.storeSamples();
    if (cancel && cancel->load()) {
        return result;
    }
    decoder.finish();
    result.success = true;
    return result;
}

} // namespace DataFlashParser
