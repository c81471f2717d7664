#include "APMDataFlashLogParser.h"

#include "APMDataFlashUtility.h"
#include "ArduPilotLogTextTables.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFutureWatcher>
#include <QtCore/QPromise>
#include <QtCore/QSet>
#include <QtCore/QThreadPool>
#include <QtCore/QVariantMap>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

ZVR_LOGGING_CATEGORY(APMDataFlashLogParserLog, "AnalyzeView.APMDataFlashLogParser")

namespace {

using ParseResult = APMDataFlashLogParser::ParseResult;

constexpr const char *kParserContext = "APMDataFlashLogParser";

QString parserText(const char *text)
{
    return QCoreApplication::translate(kParserContext, text);
}

// One decoded column of a record type: where it lies, how it reads and where its points go.
struct ColumnPlan
{
    int offset = 0;
    char format = 0;
    QString fullName;
    int series = -1; // index into WalkState::series
};

// What the walk knows of a record type before its first message: built once per type.
struct TypePlan
{
    QList<ColumnPlan> columns;
    int timeColumn = -1;      // TimeUS, else TimeMS, else Time
    double timeDivisor = 1.0;
    bool special = false;     // PARM, MSG, MODE, ERR, EV: read through the value map
    bool named = false;       // its names are in allNames
};

// The walk's state besides the result: time range, the open mode, the names seen.
struct WalkState
{
    double minTime = -1.0;
    double maxTime = -1.0;
    bool modeOpen = false;
    double modeStart = 0.0;
    QString modeName;
    int modeUnnamed = -1; // of the open mode, when it was named without a known firmware
    ArduPilotLogTextTables::VehicleInference inference;
    std::array<TypePlan, 256> plans;
    std::vector<QList<QPointF>> series;
    std::vector<bool> plotted;
    QSet<QString> allNames;
    QSet<QString> plottedNames;
};

TypePlan planFor(const APMDataFlashUtility::MessageFormat &format, WalkState &state)
{
    TypePlan plan;
    static const QStringList specials{QStringLiteral("PARM"), QStringLiteral("MSG"), QStringLiteral("MODE"),
                                      QStringLiteral("ERR"), QStringLiteral("EV"), QStringLiteral("VER")};
    plan.special = specials.contains(format.name);
    int offset = 0;
    int timeRank = 3;
    const int count = std::min<int>(format.format.size(), format.columns.size());
    for (int i = 0; i < count; ++i) {
        const QChar c = format.format.at(i);
        const int width = c.unicode() <= 255 ? APMDataFlashUtility::valueWidth(char(c.unicode())) : 0;
        if (width == 0) {
            continue;
        }
        const QString &label = format.columns.at(i);
        // A repeated label keeps its last column, as the value map does.
        plan.columns.removeIf([&label, &format](const ColumnPlan &column) {
            return column.fullName == format.name + QLatin1Char('.') + label;
        });
        plan.columns.append(ColumnPlan{offset, char(c.unicode()), format.name + QLatin1Char('.') + label, -1});
        offset += width;
    }
    for (int i = 0; i < plan.columns.size(); ++i) {
        const QString label = plan.columns.at(i).fullName.mid(format.name.size() + 1);
        const int rank = label == QLatin1String("TimeUS") ? 0 : label == QLatin1String("TimeMS") ? 1 : label == QLatin1String("Time") ? 2 : 3;
        if (rank < timeRank) {
            timeRank = rank;
            plan.timeColumn = i;
            plan.timeDivisor = rank == 0 ? 1000000.0 : 1000.0;
        }
        plan.columns[i].series = int(state.series.size());
        state.series.emplace_back();
        state.plotted.push_back(false);
    }
    return plan;
}

void appendEvent(ParseResult &result, double time, const char *type, const QString &description)
{
    if (time < 0.0 || description.isEmpty()) {
        return;
    }
    result.events.append(QVariantMap{{QStringLiteral("time"), time},
                                     {QStringLiteral("type"), QString::fromLatin1(type)},
                                     {QStringLiteral("description"), description}});
}

void closeMode(ParseResult &result, WalkState &state, double end)
{
    state.inference.noteSegment(state.modeUnnamed, int(result.modeSegments.size()));
    result.modeSegments.append(QVariantMap{{QStringLiteral("mode"), state.modeName},
                                           {QStringLiteral("start"), state.modeStart},
                                           {QStringLiteral("end"), end}});
}

bool isPlottable(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

void handleSpecial(ParseResult &result, WalkState &state, double time, const uint8_t *body,
                   const APMDataFlashUtility::MessageFormat &format)
{
    const QVariantMap values = APMDataFlashUtility::parseMessage(body, format);
    if (format.name == QLatin1String("PARM")) {
        const QString name = values.value(QStringLiteral("Name")).toString();
        const QVariant value = values.contains(QStringLiteral("Value")) ? values.value(QStringLiteral("Value"))
                                                                        : values.value(QStringLiteral("Val"));
        if (!name.isEmpty()) {
            state.inference.noteParameter(name, value.toDouble());
            result.parameters.append(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
        }
    } else if (format.name == QLatin1String("MSG")) {
        const QString text = values.value(QStringLiteral("Message")).toString();
        if (result.detectedVehicleType.isEmpty()) {
            result.detectedVehicleType = ArduPilotLogTextTables::detectVehicleType(text);
        }
        if (!text.isEmpty()) {
            result.messages.append(QVariantMap{{QStringLiteral("time"), time}, {QStringLiteral("text"), text}});
        }
    } else if (format.name == QLatin1String("VER")) {
        state.inference.noteVersion(values.value(QStringLiteral("FWS")).toString(), values.value(QStringLiteral("BU"), -1).toInt());
    } else if (format.name == QLatin1String("MODE")) {
        const QVariant mode = values.value(QStringLiteral("Mode"));
        const QString name = ArduPilotLogTextTables::modeName(mode, result.detectedVehicleType);
        const qsizetype events = result.events.size();
        appendEvent(result, time, "mode", parserText(QT_TRANSLATE_NOOP("APMDataFlashLogParser", "Mode: %1")).arg(name));
        const int unnamed = result.detectedVehicleType.isEmpty()
                                ? state.inference.noteUnnamedMode(mode, result.events.size() > events ? int(events) : -1)
                                : -1;
        if (time >= 0.0) {
            if (state.modeOpen && time > state.modeStart) {
                closeMode(result, state, time);
            }
            state.modeOpen = true;
            state.modeStart = time;
            state.modeName = name;
            state.modeUnnamed = unnamed;
        }
    } else if (format.name == QLatin1String("ERR")) {
        const int subsystem = values.value(QStringLiteral("Subsys")).toInt();
        const int code = values.value(QStringLiteral("ECode")).toInt();
        appendEvent(result, time, "error", QStringLiteral("%1 (%2): %3 (%4)")
                                               .arg(ArduPilotLogTextTables::subsystemName(subsystem))
                                               .arg(subsystem)
                                               .arg(ArduPilotLogTextTables::errorCodeText(subsystem, code))
                                               .arg(code));
    } else if (format.name == QLatin1String("EV")) {
        const int id = values.contains(QStringLiteral("Id")) ? values.value(QStringLiteral("Id")).toInt()
                                                             : values.value(QStringLiteral("Event")).toInt();
        appendEvent(result, time, "event", ArduPilotLogTextTables::eventText(id));
    }
}

// Columns are read straight from the record by the type's plan; only the few record kinds
// with texts go through a value map.
void handleRecord(ParseResult &result, WalkState &state, uint8_t type, const uint8_t *body,
                  const APMDataFlashUtility::MessageFormat &format)
{
    TypePlan &plan = state.plans[type];
    double time = -1.0;
    if (plan.timeColumn >= 0) {
        const ColumnPlan &column = plan.columns.at(plan.timeColumn);
        time = APMDataFlashUtility::parseValue(body + column.offset, column.format).toDouble() / plan.timeDivisor;
        if (!(time >= 0.0)) {
            time = -1.0;
        }
    }
    if (time >= 0.0) {
        if (state.minTime < 0.0 || time < state.minTime) {
            state.minTime = time;
        }
        state.maxTime = std::max(state.maxTime, time);
    }
    if (plan.special) {
        handleSpecial(result, state, time, body, format);
    }
    ++result.sampleCount;

    if (!plan.named) {
        for (const ColumnPlan &column : std::as_const(plan.columns)) {
            state.allNames.insert(column.fullName);
        }
        plan.named = true;
    }
    if (time < 0.0) {
        return;
    }
    for (const ColumnPlan &column : std::as_const(plan.columns)) {
        const QVariant value = APMDataFlashUtility::parseValue(body + column.offset, column.format);
        if (!isPlottable(value)) {
            continue;
        }
        state.series[size_t(column.series)].append(QPointF(time, value.toDouble()));
        if (!state.plotted[size_t(column.series)]) {
            state.plotted[size_t(column.series)] = true;
            state.plottedNames.insert(column.fullName);
        }
    }
}

QStringList sortedNames(const QSet<QString> &names)
{
    QStringList list(names.cbegin(), names.cend());
    std::sort(list.begin(), list.end());
    return list;
}

ParseResult _parseDataFlashFile(const QString &filePath)
{
    ParseResult result;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        result.errorMessage = parserText(QT_TRANSLATE_NOOP("APMDataFlashLogParser", "Failed to open DataFlash file"));
        return result;
    }
    const qint64 size = file.size();
    if (size < 1) {
        result.errorMessage = parserText(QT_TRANSLATE_NOOP("APMDataFlashLogParser", "DataFlash file is empty"));
        return result;
    }
    uchar *data = file.map(0, size);
    if (!data) {
        result.errorMessage = parserText(QT_TRANSLATE_NOOP("APMDataFlashLogParser", "Failed to memory-map DataFlash file"));
        return result;
    }
    const std::unique_ptr<uchar, std::function<void(uchar *)>> mapping(data, [&file](uchar *p) { file.unmap(p); });

    APMDataFlashUtility::FormatTable formats;
    if (!APMDataFlashUtility::parseFmtMessages(data, size, formats)) {
        result.errorMessage = parserText(QT_TRANSLATE_NOOP("APMDataFlashLogParser", "No valid FMT messages were found"));
        return result;
    }
    auto state = std::make_unique<WalkState>();
    for (auto it = formats.cbegin(); it != formats.cend(); ++it) {
        state->plans[it.key()] = planFor(*it, *state);
    }
    // Each series gets its room once, from a first walk that only counts the records: grown
    // append by append, the series of a large log took about twice their size.
    std::array<qsizetype, 256> counts{};
    APMDataFlashUtility::iterateMessages(data, size, formats,
        [&counts](uint8_t type, const uint8_t *, int, const APMDataFlashUtility::MessageFormat &) {
            ++counts[type];
            return true;
        }, {});
    for (size_t type = 0; type < counts.size(); ++type) {
        for (const ColumnPlan &column : std::as_const(state->plans[type].columns)) {
            // Text and array columns never become points.
            if (counts[type] > 0 && std::string_view("nNZa").find(column.format) == std::string_view::npos) {
                state->series[size_t(column.series)].reserve(counts[type]);
            }
        }
    }
    APMDataFlashUtility::iterateMessages(data, size, formats,
        [&result, &state](uint8_t type, const uint8_t *body, int, const APMDataFlashUtility::MessageFormat &format) {
            handleRecord(result, *state, type, body, format);
            return true;
        }, {});
    for (const TypePlan &plan : state->plans) {
        for (const ColumnPlan &column : plan.columns) {
            if (!state->series[size_t(column.series)].isEmpty()) {
                result.fieldData.insert(column.fullName, std::move(state->series[size_t(column.series)]));
            }
        }
    }

    if (state->modeOpen && state->maxTime >= state->modeStart) {
        closeMode(result, *state, state->maxTime);
    }
    state->inference.nameModes(result.detectedVehicleType, result.events, result.modeSegments, [](const QString &name) {
        return parserText(QT_TRANSLATE_NOOP("APMDataFlashLogParser", "Mode: %1")).arg(name);
    });
    result.availableFields = sortedNames(state->allNames);
    result.plottableFields = sortedNames(state->plottedNames);
    result.minTimestamp = state->minTime;
    result.maxTimestamp = state->maxTime;
    result.success = true;
    return result;
}

} // namespace

APMDataFlashLogParser::APMDataFlashLogParser(QObject *parent)
    : QObject(parent)
{
}

void APMDataFlashLogParser::parseFileAsync(const QString &filePath)
{
    const quint64 generation = ++_generation;
    clear();
    auto *watcher = new QFutureWatcher<ParseResult>(this);
    connect(watcher, &QFutureWatcher<ParseResult>::finished, this, [this, watcher, filePath, generation] {
        ParseResult result = watcher->result();
        watcher->deleteLater();
        if (generation != _generation) {
            return; // a newer request has started since
        }
        const QString error = result.errorMessage;
        const bool success = _takeOver(std::move(result));
        emit parseFileFinished(filePath, success, success ? QString() : error);
    });
    auto promise = std::make_shared<QPromise<ParseResult>>();
    watcher->setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([promise, filePath] {
        ParseResult result = _parseDataFlashFile(filePath);
        if (!promise->future().isCanceled() && !promise->future().isFinished()) {
            promise->addResult(std::move(result));
        }
        promise->finish();
    });
}

bool APMDataFlashLogParser::parseFile(const QString &filePath)
{
    ++_generation;
    clear();
    ParseResult result = _parseDataFlashFile(filePath);
    if (!_takeOver(std::move(result))) {
        return false;
    }
    qCDebug(APMDataFlashLogParserLog) << "Parsed fields" << _availableFields.size() << "parameters" << _parameters.size()
                                      << "events" << _events.size();
    return true;
}

void APMDataFlashLogParser::clear()
{
    if (_parseComplete) {
        _parseComplete = false;
        emit parseCompleteChanged();
    }
    if (!_parseError.isEmpty()) {
        _parseError.clear();
        emit parseErrorChanged();
    }
    auto reset = [this](auto &member, void (APMDataFlashLogParser::*changed)()) {
        if (!member.isEmpty()) {
            member.clear();
            emit (this->*changed)();
        }
    };
    reset(_availableFields, &APMDataFlashLogParser::availableFieldsChanged);
    reset(_parameters, &APMDataFlashLogParser::parametersChanged);
    reset(_events, &APMDataFlashLogParser::eventsChanged);
    reset(_messages, &APMDataFlashLogParser::messagesChanged);
    reset(_plottableFields, &APMDataFlashLogParser::plottableFieldsChanged);
    reset(_modeSegments, &APMDataFlashLogParser::modeSegmentsChanged);
    reset(_detectedVehicleType, &APMDataFlashLogParser::detectedVehicleTypeChanged);
    _fieldData.clear();
    if (_minTimestamp != -1.0 || _maxTimestamp != -1.0) {
        _minTimestamp = -1.0;
        _maxTimestamp = -1.0;
        emit timeRangeChanged();
    }
    if (_sampleCount != 0) {
        _sampleCount = 0;
        emit sampleCountChanged();
    }
}

bool APMDataFlashLogParser::_takeOver(ParseResult &&result)
{
    if (!result.success) {
        _setParseError(result.errorMessage);
        return false;
    }
    _availableFields = std::move(result.availableFields);
    _plottableFields = std::move(result.plottableFields);
    _parameters = std::move(result.parameters);
    _events = std::move(result.events);
    _messages = std::move(result.messages);
    _modeSegments = std::move(result.modeSegments);
    _fieldData = std::move(result.fieldData);
    _sampleCount = result.sampleCount;
    _detectedVehicleType = std::move(result.detectedVehicleType);
    emit availableFieldsChanged();
    emit plottableFieldsChanged();
    emit parametersChanged();
    emit eventsChanged();
    emit messagesChanged();
    emit modeSegmentsChanged();
    emit detectedVehicleTypeChanged();
    if (_minTimestamp != result.minTimestamp || _maxTimestamp != result.maxTimestamp) {
        _minTimestamp = result.minTimestamp;
        _maxTimestamp = result.maxTimestamp;
        emit timeRangeChanged();
    }
    emit sampleCountChanged();
    _parseComplete = true;
    emit parseCompleteChanged();
    return true;
}

QVariantList APMDataFlashLogParser::fieldSamples(const QString &fieldName) const
{
    const QList<QPointF> series = _fieldData.value(fieldName);
    QVariantList samples;
    samples.reserve(series.size());
    for (const QPointF &point : series) {
        samples.append(point);
    }
    return samples;
}

double APMDataFlashLogParser::fieldValueAt(const QString &fieldName, double timestampSeconds) const
{
    const auto it = _fieldData.constFind(fieldName);
    if (it == _fieldData.constEnd() || it->isEmpty()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const QList<QPointF> &series = *it;
    const auto found = std::lower_bound(series.cbegin(), series.cend(), timestampSeconds,
                                        [](const QPointF &point, double time) { return point.x() < time; });
    if (found == series.cbegin()) {
        return found->y();
    }
    if (found == series.cend()) {
        return series.constLast().y();
    }
    const QPointF &before = *(found - 1);
    return timestampSeconds - before.x() <= found->x() - timestampSeconds ? before.y() : found->y();
}

QString APMDataFlashLogParser::modeAt(double timestampSeconds) const
{
    for (const QVariant &segment : _modeSegments) {
        const QVariantMap map = segment.toMap();
        if (map.value(QStringLiteral("start")).toDouble() <= timestampSeconds
            && timestampSeconds <= map.value(QStringLiteral("end")).toDouble()) {
            return map.value(QStringLiteral("mode")).toString();
        }
    }
    return QString();
}

QVariantList APMDataFlashLogParser::eventsNear(double timestampSeconds, double thresholdSeconds) const
{
    const double threshold = std::isnan(thresholdSeconds) ? 0.0 : std::max(thresholdSeconds, 0.0);
    const auto timeOf = [](const QVariant &event) { return event.toMap().value(QStringLiteral("time")).toDouble(); };
    auto it = std::lower_bound(_events.cbegin(), _events.cend(), timestampSeconds - threshold,
                               [&timeOf](const QVariant &event, double time) { return timeOf(event) < time; });
    QVariantList near;
    for (; it != _events.cend() && timeOf(*it) <= timestampSeconds + threshold; ++it) {
        near.append(*it);
    }
    return near;
}

void APMDataFlashLogParser::_setParseError(const QString &text)
{
    if (text != _parseError) {
        _parseError = text;
        emit parseErrorChanged();
    }
    qCWarning(APMDataFlashLogParserLog).noquote() << text;
}

#include "moc_APMDataFlashLogParser.cpp"
