#include "ULogFullHandler.h"

#include "ULogValue.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QVariantMap>

#include <algorithm>
#include <cmath>
#include <utility>

ZVR_LOGGING_CATEGORY(ULogFullHandlerLog, "AnalyzeView.ULogFullHandler")

namespace {

bool isPlottableType(ulog_cpp::Field::BasicType type)
{
    return type != ulog_cpp::Field::BasicType::Char && type != ulog_cpp::Field::BasicType::Nested;
}

QStringList sorted(const QSet<QString> &set)
{
    QStringList list(set.cbegin(), set.cend());
    std::sort(list.begin(), list.end());
    return list;
}

// Truncates a sample to an integer; NaN and huge values stay defined.
int truncated(double value)
{
    return std::isfinite(value) ? int(std::clamp(value, -1e9, 1e9)) : -1;
}

bool matchesDefault(const QVariant &value, double defaultValue)
{
    bool ok = false;
    const double x = value.isValid() ? value.toDouble(&ok) : 0.0;
    if (!ok) {
        return false;
    }
    if (x == defaultValue) {
        return true;
    }
    if (std::abs(defaultValue) <= 1e-12) {
        return false;
    }
    return std::abs(x - defaultValue) * 1e12 <= std::min(std::abs(x), std::abs(defaultValue));
}

} // namespace

ULogFullHandler::ULogFullHandler(LogParseResult *result)
    : _result(result)
{
}

QString ULogFullHandler::modeName(int navState)
{
    switch (navState) {
    case 0: return QStringLiteral("Manual");
    case 1: return QStringLiteral("Altitude");
    case 2: return QStringLiteral("Position");
    case 3: return QStringLiteral("Mission");
    case 4: return QStringLiteral("Hold");
    case 5: return QStringLiteral("Return");
    case 6: return QStringLiteral("Position Slow");
    case 8: return QStringLiteral("Altitude Cruise");
    case 10: return QStringLiteral("Acro");
    case 12: return QStringLiteral("Descend");
    case 13: return QStringLiteral("Termination");
    case 14: return QStringLiteral("Offboard");
    case 15: return QStringLiteral("Stabilized");
    case 17: return QStringLiteral("Takeoff");
    case 18: return QStringLiteral("Land");
    case 19: return QStringLiteral("Follow Target");
    case 20: return QStringLiteral("Precision Land");
    case 21: return QStringLiteral("Orbit");
    case 22: return QStringLiteral("VTOL Takeoff");
    default: return QStringLiteral("Mode %1").arg(navState);
    }
}

void ULogFullHandler::headerComplete()
{
    _headerComplete = true;
    // Each format on its own: a damaged definition costs its topic (and those built on it),
    // not every format after it in name order.
    for (auto it = _formats.begin(); it != _formats.end();) {
        try {
            it->second->resolveDefinition(_formats);
            ++it;
        } catch (const ulog_cpp::ParsingException &e) {
            qCWarning(ULogFullHandlerLog) << "Unreadable message format" << QString::fromStdString(it->first) << ":"
                                          << e.what();
            it = _formats.erase(it);
        }
    }
}

void ULogFullHandler::fileHeader(const ulog_cpp::FileHeader &header)
{
    _saneMax = double(header.timestamp()) / 1000000.0;
    _headerTime = _saneMax;
}

// The reader's fatal texts for a short or foreign file, which the user reads in the viewer's message.
[[maybe_unused]] static const char *const kReaderFatalTexts[] = {
    QT_TRANSLATE_NOOP("LogFileParser", "Not enough data to read file magic"),
    QT_TRANSLATE_NOOP("LogFileParser", "Invalid file format (incorrect header bytes)"),
    QT_TRANSLATE_NOOP("LogFileParser", "Not enough data to read file flags"),
    QT_TRANSLATE_NOOP("LogFileParser", "Unknown incompatible flag set: cannot parse the log"),
};

void ULogFullHandler::error(const std::string &message, bool recoverable)
{
    const QString text = QString::fromStdString(message);
    if (!recoverable) {
        _hadFatalError = true;
        if (_result->errorMessage.isEmpty()) {
            // A text the catalogue does not know comes back unchanged.
            _result->errorMessage = QCoreApplication::translate("LogFileParser", message.c_str());
        }
    }
    qCWarning(ULogFullHandlerLog) << "ULog parse error:" << text;
}

void ULogFullHandler::messageFormat(const ulog_cpp::MessageFormat &format)
{
    _formats[format.name()] = std::make_shared<ulog_cpp::MessageFormat>(format);
}

void ULogFullHandler::addLoggedMessage(const ulog_cpp::AddLoggedMessage &addLoggedMessage)
{
    const auto format = _formats.find(addLoggedMessage.messageName());
    if (format == _formats.end()) {
        return;
    }
    _subscriptions[addLoggedMessage.msgId()] = {format->second, addLoggedMessage.multiId(), addLoggedMessage.messageName()};
    _plans.erase(addLoggedMessage.msgId());
}

int ULogFullHandler::topicFor(const QString &prefix, const std::shared_ptr<ulog_cpp::Field> &timestamp)
{
    auto index = _topicIndex.constFind(prefix);
    if (index == _topicIndex.constEnd()) {
        index = _topicIndex.insert(prefix, int(_topics.size()));
        _topics.emplace_back();
        _topics.back().timestamp = timestamp;
        _topicLastTime.push_back(-1.0);
    }
    return *index;
}

int ULogFullHandler::seriesFor(const QString &name, int topic, const std::shared_ptr<ulog_cpp::Field> &field, int element,
                               int64_t base)
{
    auto index = _seriesIndex.constFind(name);
    if (index == _seriesIndex.constEnd()) {
        index = _seriesIndex.insert(name, int(_seriesNames.size()));
        _seriesNames.append(name);
        _seriesSources.push_back({topic, field, element, base});
        _seriesSampled.push_back(false);
    }
    return *index;
}

ULogFullHandler::TopicPlan ULogFullHandler::makePlan(const Subscription &subscription)
{
    const ulog_cpp::MessageFormat &format = *subscription.format;
    TopicPlan plan;
    plan.name = subscription.messageName;
    const auto &byName = format.fieldMap();
    if (const auto it = byName.find("timestamp"); it != byName.end()) {
        plan.timestamp = it->second;
    }
    if (subscription.messageName == "sensor_gps" || subscription.messageName == "vehicle_gps_position") {
        if (const auto it = byName.find("time_utc_usec"); it != byName.end()) {
            plan.utcTime = it->second;
        }
    }
    const QString name = QString::fromStdString(subscription.messageName);
    const QString prefix = subscription.multiId == 0 ? name + QLatin1Char('.')
                                                     : QStringLiteral("%1[%2].").arg(name).arg(subscription.multiId);
    plan.topic = topicFor(prefix, plan.timestamp);
    int budget = kMaxNestedFieldsPerTopic;
    addColumns(plan, prefix, format, 0, 0, budget);
    return plan;
}

// A nested record's fields are columns of their own, named by their path ("current.lat",
// "esc[2].esc_rpm"), at the record's place in the payload.
void ULogFullHandler::addColumns(TopicPlan &plan, const QString &prefix, const ulog_cpp::MessageFormat &format, int64_t base,
                                 int depth, int &budget)
{
    for (const auto &field : format.fields()) {
        if (depth > 0) {
            --budget;
        }
        const ulog_cpp::Field::TypeAttributes &type = field->type();
        if (field->name().rfind("_padding", 0) == 0 || (depth == 0 && field->name() == "timestamp") || field->offset() < 0
            || (type.type == ulog_cpp::Field::BasicType::Nested && !type.nestedMessage)) {
            continue;
        }
        const QString series = prefix + QString::fromStdString(field->name());
        const int64_t offset = base + field->offset();
        const int length = field->arrayLength();
        if (type.type == ulog_cpp::Field::BasicType::Nested && depth < kMaxNestingDepth
            && length <= kMaxPlottedArrayLength && budget > 0) {
            if (length < 0) {
                addColumns(plan, series + QLatin1Char('.'), *type.nestedMessage, offset, depth + 1, budget);
            }
            for (int i = 0; i < length; ++i) {
                addColumns(plan, series + QStringLiteral("[%1].").arg(i), *type.nestedMessage, offset + int64_t(i) * type.size,
                           depth + 1, budget);
            }
            continue;
        }
        const bool numeric = isPlottableType(type.type);
        if (length < 0 && numeric) {
            plan.columns.push_back({field, -1, offset + field->sizeBytes(), seriesFor(series, plan.topic, field, -1, base),
                                    true, false, false});
        } else if (numeric && length > 0 && length <= kMaxPlottedArrayLength) {
            for (int i = 0; i < length; ++i) {
                const int64_t end = offset + int64_t(i + 1) * type.size;
                plan.columns.push_back({field, i, end, seriesFor(series + QStringLiteral("[%1]").arg(i), plan.topic, field, i, base),
                                        true, false, false});
            }
        } else {
            // Text, long arrays and records nested too deep or too wide are listed under their own name only.
            plan.columns.push_back({field, -1, 0, seriesFor(series, plan.topic, field, -1, base), false, false, false});
        }
    }
}

void ULogFullHandler::data(const ulog_cpp::Data &data)
{
    if (!_headerComplete) {
        return;
    }
    const auto subscription = _subscriptions.find(data.msgId());
    if (subscription == _subscriptions.end() || !subscription->second.format) {
        return;
    }
    auto plan = _plans.find(data.msgId());
    if (plan == _plans.end()) {
        plan = _plans.emplace(data.msgId(), makePlan(subscription->second)).first;
    }
    try {
        decodeData(plan->second, data);
    } catch (const std::exception &e) {
        reportUndecodable(plan->second, e.what());
    }
}

// Once per topic: a damaged definition or payload repeats in every message of the topic.
void ULogFullHandler::reportUndecodable(TopicPlan &plan, const char *reason)
{
    if (std::exchange(plan.failureReported, true)) {
        return;
    }
    qCWarning(ULogFullHandlerLog) << "Failed to decode data message:" << QString::fromStdString(plan.name) << reason
                                  << "(later failures of this topic are not reported)";
}

void ULogFullHandler::decodeData(TopicPlan &plan, const ulog_cpp::Data &data)
{
    const std::vector<uint8_t> &payload = data.payload();
    const auto size = int64_t(payload.size());
    const auto fits = [size](const ulog_cpp::Field &field) {
        return int64_t(field.offset()) + field.sizeBytes() <= size;
    };
    double t = -1.0;
    uint64_t stamp = 0;
    if (plan.timestamp) {
        if (!fits(*plan.timestamp)) {
            reportUndecodable(plan, "payload too short for its timestamp");
            return;
        }
        stamp = ulog_cpp::Value(*plan.timestamp, payload).as<uint64_t>();
        t = double(stamp) / 1000000.0;
    }
    if (!std::exchange(plan.listed, true)) {
        for (Column &column : plan.columns) {
            if (!std::exchange(column.listed, true)) {
                _fieldNames.insert(_seriesNames.at(column.series));
            }
        }
    }
    if (t < 0.0) {
        account(t, -1); // counted, but no samples without a time
        return;
    }
    // A time that goes back in its topic (a damaged message, a topic published with another
    // clock) would break the ascending order the charts search in.
    const double last = _topicLastTime[size_t(plan.topic)];
    const bool backwards = t < last;
    if (backwards) {
        noteBackwards(t, last);
    }
    qint64 startTimeMs = -1;
    if (!backwards && plan.utcTime && _result->startTime.isNull() && fits(*plan.utcTime)) {
        const uint64_t utc = ulog_cpp::Value(*plan.utcTime, payload).as<uint64_t>();
        if (utc != 0 && stamp <= utc) {
            startTimeMs = qint64((utc - stamp) / 1000);
        }
    }

    // A jump far ahead is held back until the next message: only if that one agrees did the
    // log's clock move on; otherwise the held message's time cannot be trusted.
    bool hold = false;
    if (!backwards && _saneMax >= 0.0 && t > _saneMax + kOutlierGapSeconds) {
        if (_hasPending && std::abs(t - _pending.t) <= kOutlierGapSeconds) {
            _hasPending = false;
            commit(_pending);
        } else {
            hold = true;
        }
    }
    if (std::exchange(_hasPending, false)) {
        noteOutlier(_pending.t);
        commitInFileOrder(std::move(_pending));
    }
    // The held message it confirmed, or placed, may lie after it.
    bool untrusted = backwards;
    if (const double confirmed = _topicLastTime[size_t(plan.topic)]; !backwards && t < confirmed) {
        noteBackwards(t, confirmed);
        untrusted = true;
    }

    Sample sample{t, startTimeMs, plan.topic, _reader ? _reader->messageOffset() : -1, {}};
    bool cut = false;
    for (const Column &column : plan.columns) {
        if (!column.plottable) {
            continue;
        }
        if (column.end > size) {
            cut = true;
        } else if (hold || !_seriesSampled[size_t(column.series)]) {
            sample.series.push_back(column.series);
        }
    }
    if (cut) {
        reportUndecodable(plan, "payload shorter than its format");
    }
    if (hold) {
        _pending = std::move(sample);
        _hasPending = true;
    } else if (untrusted) {
        commitInFileOrder(std::move(sample));
    } else {
        commit(sample);
    }
}

void ULogFullHandler::markSampled(int series)
{
    if (!_seriesSampled[size_t(series)]) {
        _seriesSampled[size_t(series)] = true;
        _plottableNames.insert(_seriesNames.at(series));
    }
}

void ULogFullHandler::commit(const Sample &sample)
{
    for (const int series : sample.series) {
        markSampled(series);
    }
    if (sample.offset >= 0) {
        _topics[size_t(sample.topic)].offsets.append(sample.offset);
    }
    _topicLastTime[size_t(sample.topic)] = sample.t;
    account(sample.t, sample.startTimeMs);
}

void ULogFullHandler::commitInFileOrder(Sample sample)
{
    const double before = _lastTimestamp >= 0.0 ? _lastTimestamp : std::max(_headerTime, 0.0);
    sample.t = std::max(before, _topicLastTime[size_t(sample.topic)]);
    sample.startTimeMs = -1;
    ULogSeries::Topic &topic = _topics[size_t(sample.topic)];
    if (sample.offset >= 0) {
        topic.retimed.emplace_back(topic.offsets.size(), sample.t);
    }
    commit(sample);
}

void ULogFullHandler::account(double t, qint64 startTimeMs)
{
    if (startTimeMs >= 0 && _result->startTime.isNull()) {
        _result->startTime = QDateTime::fromMSecsSinceEpoch(startTimeMs, Qt::UTC);
    }
    ++_result->sampleCount;
    if (t >= 0.0) {
        _lastTimestamp = t;
        // The file header's time only judges the first message: a damaged header must not
        // open the gate for the whole log.
        _saneMax = std::exchange(_haveTime, true) ? std::max(_saneMax, t) : t;
        if (_result->minTimestamp < 0.0 || t < _result->minTimestamp) {
            _result->minTimestamp = t;
        }
        _result->maxTimestamp = std::max(_result->maxTimestamp, t);
    }
}

void ULogFullHandler::noteOutlier(double t)
{
    if (_outliers++ == 0) {
        qCWarning(ULogFullHandlerLog) << "A data message's timestamp" << t
                                      << "s lies far beyond the rest of the log: it is shown where it lies in the file";
    }
}

void ULogFullHandler::logging(const ulog_cpp::Logging &logging)
{
    const QString text = QString::fromStdString(logging.message());
    if (text.isEmpty()) {
        return;
    }
    const double t = double(logging.timestamp()) / 1000000.0;
    _result->messages.append(QVariantMap{{QStringLiteral("time"), t}, {QStringLiteral("text"), text}});
    if (logging.logLevel() <= '4') {
        _result->events.append(QVariantMap{
            {QStringLiteral("time"), t},
            {QStringLiteral("type"), logging.logLevel() == '4' ? QStringLiteral("warning") : QStringLiteral("error")},
            {QStringLiteral("description"), text}});
    }
}

void ULogFullHandler::parameter(const ulog_cpp::MessageInfo &parameter)
{
    const QString name = QString::fromStdString(parameter.field().name());
    if (name.isEmpty()) {
        return;
    }
    QVariant value;
    bool isFloat = false;
    try {
        value = parameter.value().as<double>();
        isFloat = parameter.field().type().type == ulog_cpp::Field::BasicType::Float;
    } catch (const std::exception &) {
        // kept with an invalid value: the name still shows in the table
    }
    _result->parameters.append(QVariantMap{{QStringLiteral("name"), name},
                                           {QStringLiteral("value"), value},
                                           {QStringLiteral("isFloat"), isFloat}});
}

void ULogFullHandler::parameterDefault(const ulog_cpp::ParameterDefault &parameterDefault)
{
    const QString name = QString::fromStdString(parameterDefault.field().name());
    if (name.isEmpty() || !(parameterDefault.defaultTypes() & 1)) {
        return;
    }
    try {
        _parameterDefaults.insert(name, parameterDefault.value().as<double>());
    } catch (const std::exception &) {
        // a default that cannot be read is no default
    }
}

void ULogFullHandler::dropout(const ulog_cpp::Dropout &dropout)
{
    if (_lastTimestamp < 0.0) {
        return;
    }
    _result->dropouts.append(QVariantMap{{QStringLiteral("start"), _lastTimestamp},
                                         {QStringLiteral("end"), _lastTimestamp + dropout.durationMs() / 1000.0}});
}

void ULogFullHandler::noteBackwards(double t, double last)
{
    if (_backwards++ == 0) {
        qCWarning(ULogFullHandlerLog) << "A data message's timestamp" << t << "s goes back before" << last
                                      << "s of its topic: it is shown where it lies in the file";
    }
}

void ULogFullHandler::storeSeries(const QString &path)
{
    // A jump that nothing followed: nothing confirms it.
    if (std::exchange(_hasPending, false)) {
        noteOutlier(_pending.t);
        commitInFileOrder(std::move(_pending));
    }
    if (_outliers > 1) {
        qCWarning(ULogFullHandlerLog) << _outliers << "data messages with outlying timestamps are shown in file order";
    }
    if (_backwards > 1) {
        qCWarning(ULogFullHandlerLog) << _backwards << "data messages whose timestamps went back are shown in file order";
    }
    QHash<QString, ULogSeries::Series> series;
    for (qsizetype i = 0; i < _seriesNames.size(); ++i) {
        if (_seriesSampled[size_t(i)]) {
            series.insert(_seriesNames.at(i), _seriesSources[size_t(i)]);
        }
    }
    // The decoded samples of a few series at a time stay in memory, as for the other format.
    _result->fieldData.setSource(std::make_unique<ULogSeries>(path, std::move(_topics), std::move(series)),
                                 LogFieldData::cacheBytesFor(QFileInfo(path).size()));
    _topics.clear();
}

void ULogFullHandler::finalize()
{
    const QList<QPointF> vehicleType = _result->fieldData.value(QStringLiteral("vehicle_status.vehicle_type"));
    if (!vehicleType.isEmpty()) {
        switch (truncated(vehicleType.first().y())) {
        case 1: _result->detectedVehicleType = QStringLiteral("Multirotor/Helicopter"); break;
        case 2: _result->detectedVehicleType = QStringLiteral("Fixed Wing"); break;
        case 3: _result->detectedVehicleType = QStringLiteral("Rover"); break;
        case 4: _result->detectedVehicleType = QStringLiteral("Airship"); break;
        default: break;
        }
    }

    const QList<QPointF> navState = _result->fieldData.value(QStringLiteral("vehicle_status.nav_state"));
    int current = -1;
    double start = -1.0;
    QString name;
    for (const QPointF &sample : navState) {
        const int mode = truncated(sample.y());
        if (mode == current) {
            continue;
        }
        if (current >= 0 && start >= 0.0) {
            _result->modeSegments.append(QVariantMap{{QStringLiteral("mode"), name},
                                                     {QStringLiteral("start"), start},
                                                     {QStringLiteral("end"), sample.x()}});
        }
        start = sample.x();
        name = modeName(mode);
        current = mode;
    }
    if (current >= 0 && start >= 0.0 && start <= _result->maxTimestamp) {
        _result->modeSegments.append(QVariantMap{{QStringLiteral("mode"), name},
                                                 {QStringLiteral("start"), start},
                                                 {QStringLiteral("end"), _result->maxTimestamp}});
    }

    _result->availableFields = sorted(_fieldNames);
    _result->plottableFields = sorted(_plottableNames);

    for (QVariant &entry : _result->parameters) {
        QVariantMap parameter = entry.toMap();
        const QString parameterName = parameter.value(QStringLiteral("name")).toString();
        const auto found = _parameterDefaults.constFind(parameterName);
        if (found != _parameterDefaults.constEnd()) {
            parameter.insert(QStringLiteral("hasDefault"), true);
            parameter.insert(QStringLiteral("defaultValue"), *found);
            parameter.insert(QStringLiteral("isDefault"), matchesDefault(parameter.value(QStringLiteral("value")), *found));
        } else {
            parameter.insert(QStringLiteral("hasDefault"), false);
            parameter.insert(QStringLiteral("defaultValue"), QVariant());
            parameter.insert(QStringLiteral("isDefault"), false);
        }
        entry = parameter;
    }

    _result->firmwareType = 1;
    _result->success = true;
}
