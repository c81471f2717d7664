#include "LogFileParser.h"

#include "ArduRoverFirmwarePlugin.h"
#include "ArduSubFirmwarePlugin.h"
#include "DataFlashParser.h"
#include "LogViewerParamMetaData.h"
#include "ULogParser.h"
#include "ZVRLoggingCategory.h"

#include <QtCharts/QXYSeries>
#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QFutureWatcher>
#include <QtCore/QPointer>
#include <QtCore/QThreadPool>
#include <QtQml/QQmlEngine>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

ZVR_LOGGING_CATEGORY(LogFileParserLog, "AnalyzeView.LogFileParser")

namespace {

struct GpsCandidate
{
    const char *lat;
    const char *lon;
    const char *alt;
    const char *status; // null: no status field
    double minStatus;
};

// ULog names first, then DataFlash; a DataFlash status of 3 or more is a 3-D fix.
constexpr std::array<GpsCandidate, 9> kGpsCandidates{{
    {"vehicle_global_position.lat", "vehicle_global_position.lon", "vehicle_global_position.alt", nullptr, 0.0},
    {"vehicle_global_position.latitude_deg", "vehicle_global_position.longitude_deg", "vehicle_global_position.alt", nullptr, 0.0},
    {"vehicle_gps_position.latitude_deg", "vehicle_gps_position.longitude_deg", "vehicle_gps_position.altitude_msl_m", nullptr, 0.0},
    {"vehicle_gps_position[0].latitude_deg", "vehicle_gps_position[0].longitude_deg", "vehicle_gps_position[0].altitude_msl_m", nullptr, 0.0},
    {"sensor_gps.latitude_deg", "sensor_gps.longitude_deg", "sensor_gps.altitude_msl_m", nullptr, 0.0},
    {"sensor_gps[0].latitude_deg", "sensor_gps[0].longitude_deg", "sensor_gps[0].altitude_msl_m", nullptr, 0.0},
    {"GPS.Lat", "GPS.Lng", "GPS.Alt", "GPS.Status", 3.0},
    {"GPS2.Lat", "GPS2.Lng", "GPS2.Alt", "GPS2.Status", 3.0},
    {"POS.Lat", "POS.Lng", "POS.Alt", nullptr, 0.0},
}};

constexpr std::array<const char *, 12> kModeColors{"#E53935", "#FB8C00", "#FDD835", "#43A047", "#00897B", "#00ACC1",
                                                   "#1E88E5", "#5E35B1", "#8E24AA", "#D81B60", "#6D4C41", "#546E7A"};

const QString kStart = QStringLiteral("start");
const QString kEnd = QStringLiteral("end");
const QString kTime = QStringLiteral("time");

// The ArduPilot flight modes the log text tables leave numbered, as the firmware plugins name
// them (untranslated, as the tables' names are).
const ArduPilotLogTextTables::ModeTables &firmwareModeTables()
{
    static const ArduPilotLogTextTables::ModeTables tables = [] {
        const auto table = [](const QList<APMFirmwarePlugin::FlightModeRow> &rows) {
            QHash<int, QString> names;
            for (const APMFirmwarePlugin::FlightModeRow &row : rows) {
                names.insert(int(row.customMode), QString::fromLatin1(row.name));
            }
            return names;
        };
        return ArduPilotLogTextTables::ModeTables{{QStringLiteral("ArduRover"), table(ArduRoverFirmwarePlugin::flightModeRows())},
                                                  {QStringLiteral("ArduSub"), table(ArduSubFirmwarePlugin::flightModeRows())}};
    }();
    return tables;
}

template<typename T>
bool replaceIfChanged(T &member, const T &value)
{
    if (member == value) {
        return false;
    }
    member = value;
    return true;
}

} // namespace

LogParseResult parseLogByExtension(const QString &filePath, const LogParseProgress &progress, const LogParseCancelFlag &cancel)
{
    const QString suffix = QFileInfo(filePath).suffix().toLower();
    if (suffix == QLatin1String("bin") || suffix == QLatin1String("log")) {
        return DataFlashParser::parseFile(filePath, progress, cancel, firmwareModeTables());
    }
    if (suffix == QLatin1String("ulg")) {
        return ULogParser::parseFile(filePath, progress, cancel);
    }
    LogParseResult result;
    const QString kind = suffix.isEmpty() ? QCoreApplication::translate("LogFileParser", "no extension")
                                          : QStringLiteral(".%1").arg(suffix);
    result.errorMessage = QCoreApplication::translate("LogFileParser",
                                                      "Unsupported file type (%1) for file '%2'. Expected .bin, .log, or .ulg.")
                              .arg(kind, filePath);
    return result;
}

LogFileParser::LogFileParser(QObject *parent)
    : QObject(parent)
{
    qCDebug(LogFileParserLog) << this;
}

LogFileParser::~LogFileParser()
{
    // A running worker finishes on its own: its progress finds no parser and its watcher goes with us.
    qCDebug(LogFileParserLog) << this;
}

void LogFileParser::registerQmlType()
{
    qmlRegisterType<LogFileParser>("ZVR", 1, 0, "LogFileParser");
}

bool LogFileParser::parseFile(const QString &filePath)
{
    ++_parseGeneration;
    clear();
    LogParseResult result = parseLogByExtension(filePath, {}, {});
    if (!result.success) {
        _setParseError(result.errorMessage);
        return false;
    }
    _applyResult(result);
    qCDebug(LogFileParserLog) << "Parsed fields" << _availableFields.size() << "parameters" << _parameters.size() << "events"
                              << _events.size();
    return true;
}

void LogFileParser::startParsingAsync(const QString &filePath)
{
    clear();
    const LogParseCancelFlag cancel = std::make_shared<std::atomic_bool>(false);
    _cancelFlag = cancel;
    const quint64 generation = ++_parseGeneration;
    _parsing = true;
    emit parsingChanged();

    auto *watcher = new QFutureWatcher<LogParseResult>(this);
    (void) connect(watcher, &QFutureWatcher<LogParseResult>::finished, this, [this, watcher, filePath, generation] {
        const LogParseResult result = watcher->result();
        watcher->deleteLater();
        _parseFinished(result, filePath, generation);
    });

    const QPointer<LogFileParser> guard(this);
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [filePath, guard, generation, cancel] {
        const LogParseProgress progress = [guard, generation](float fraction) {
            if (guard.isNull()) {
                return;
            }
            // Queued to the application object, which outlives us; the parser is looked at only there.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [guard, generation, fraction] {
                    if (guard && guard->_parseGeneration == generation) {
                        guard->_setProgress(fraction);
                    }
                },
                Qt::QueuedConnection);
        };
        return parseLogByExtension(filePath, progress, cancel);
    }));
}

void LogFileParser::_parseFinished(const LogParseResult &result, const QString &filePath, quint64 generation)
{
    if (generation != _parseGeneration) {
        return;
    }
    _setProgress(1.0f);
    _parsing = false;
    emit parsingChanged();
    if (result.success) {
        LogParseResult taken = result;
        _applyResult(taken);
        emit parseFileFinished(filePath, true, QString());
        return;
    }
    _setParseError(result.errorMessage);
    emit parseFileFinished(filePath, false, result.errorMessage);
}

void LogFileParser::_setProgress(float progress)
{
    _parseProgress = progress;
    emit parseProgressChanged();
}

void LogFileParser::_setParseError(const QString &text)
{
    if (replaceIfChanged(_parseError, text)) {
        emit parseErrorChanged();
    }
}

void LogFileParser::_applyResult(LogParseResult &result)
{
    _availableFields = result.availableFields;
    _plottableFields = result.plottableFields;
    _parameters = result.parameters;
    if (!_parameters.isEmpty()) {
        if (result.firmwareType == 2) {
            LogViewerParamMetaData::enrichForAPM(_parameters, result.detectedVehicleType, result.firmwareVersionMajor,
                                                 result.firmwareVersionMinor);
        } else if (result.firmwareType == 1) {
            LogViewerParamMetaData::enrichForPX4(_parameters);
        }
    }
    _events = result.events;
    _messages = result.messages;
    _modeSegments = result.modeSegments;
    _dropouts = result.dropouts;

    _modeNames.clear();
    _modeIndex.clear();
    for (const QVariant &segment : std::as_const(_modeSegments)) {
        const QString mode = segment.toMap().value(QStringLiteral("mode")).toString();
        if (mode.isEmpty() || _modeIndex.contains(mode)) {
            continue;
        }
        _modeIndex.insert(mode, int(_modeNames.size()));
        _modeNames.append(mode);
    }

    _fieldData = result.fieldData;
    _sampleCount = result.sampleCount;
    _detectedVehicleType = result.detectedVehicleType;

    emit availableFieldsChanged();
    emit plottableFieldsChanged();
    emit parametersChanged();
    emit eventsChanged();
    emit messagesChanged();
    emit modeSegmentsChanged();
    emit modeNamesChanged();
    emit dropoutsChanged();
    emit detectedVehicleTypeChanged();
    if (_minTimestamp != result.minTimestamp || _maxTimestamp != result.maxTimestamp) {
        _minTimestamp = result.minTimestamp;
        _maxTimestamp = result.maxTimestamp;
        emit timeRangeChanged();
    }
    emit sampleCountChanged();
    if (replaceIfChanged(_startTime, result.startTime)) {
        emit startTimeChanged();
    }
    _parseComplete = true;
    emit parseCompleteChanged();
}

void LogFileParser::clear()
{
    if (_parsing) {
        ++_parseGeneration;
        if (_cancelFlag) {
            _cancelFlag->store(true);
        }
        _parsing = false;
        emit parsingChanged();
    }
    if (replaceIfChanged(_parseComplete, false)) {
        emit parseCompleteChanged();
    }
    if (replaceIfChanged(_parseError, QString())) {
        emit parseErrorChanged();
    }
    const auto emptyList = [this](auto &list, void (LogFileParser::*changed)()) {
        if (!list.isEmpty()) {
            list.clear();
            emit(this->*changed)();
        }
    };
    emptyList(_availableFields, &LogFileParser::availableFieldsChanged);
    emptyList(_parameters, &LogFileParser::parametersChanged);
    emptyList(_events, &LogFileParser::eventsChanged);
    emptyList(_messages, &LogFileParser::messagesChanged);
    emptyList(_modeSegments, &LogFileParser::modeSegmentsChanged);
    _modeIndex.clear();
    emptyList(_modeNames, &LogFileParser::modeNamesChanged);
    emptyList(_dropouts, &LogFileParser::dropoutsChanged);
    emptyList(_detectedVehicleType, &LogFileParser::detectedVehicleTypeChanged);
    emptyList(_plottableFields, &LogFileParser::plottableFieldsChanged);
    _fieldData = {};
    _gpsLatField = QString();
    _gpsLonField = QString();
    _gpsAltitudeFieldName = QString();
    if (_minTimestamp != -1.0 || _maxTimestamp != -1.0) {
        _minTimestamp = -1.0;
        _maxTimestamp = -1.0;
        emit timeRangeChanged();
    }
    if (replaceIfChanged(_sampleCount, 0)) {
        emit sampleCountChanged();
    }
    if (!_startTime.isNull()) {
        _startTime = QDateTime();
        emit startTimeChanged();
    }
    if (replaceIfChanged(_parseProgress, 0.0f)) {
        emit parseProgressChanged();
    }
}

QVariantList LogFileParser::fieldSamples(const QString &fieldName) const
{
    const QList<QPointF> samples = _fieldData.value(fieldName);
    QVariantList list;
    list.reserve(samples.size());
    for (const QPointF &sample : samples) {
        list.append(QVariant::fromValue(sample));
    }
    return list;
}

QList<QPointF> LogFileParser::_filteredSamples(const QString &fieldName, double minX, double maxX, int pixelWidth) const
{
    if (!(minX < maxX) || pixelWidth < 1) {
        return {};
    }
    const QList<QPointF> samples = _fieldData.value(fieldName);
    const auto first = std::lower_bound(samples.cbegin(), samples.cend(), minX,
                                        [](const QPointF &p, double x) { return p.x() < x; });
    const auto last = std::upper_bound(first, samples.cend(), maxX, [](double x, const QPointF &p) { return x < p.x(); });
    const qsizetype begin = first - samples.cbegin();
    const qsizetype end = last - samples.cbegin();
    QList<QPointF> out;
    if (begin >= end) {
        return out;
    }
    if (end - begin <= 4 * qsizetype(pixelWidth)) {
        return samples.sliced(begin, end - begin);
    }

    out.reserve(4 * qsizetype(pixelWidth));
    const QPointF *data = samples.constData();
    const double scale = pixelWidth / (maxX - minX);
    // One bucket per run of samples in the same column: its ends, its lowest and its highest.
    qsizetype bucketFirst = begin;
    qsizetype bucketLast = begin;
    qsizetype lowest = begin;
    qsizetype highest = begin;
    int bucketColumn = -1;
    const auto flush = [&] {
        std::array<qsizetype, 4> sorted{bucketFirst, bucketLast, lowest, highest};
        std::sort(sorted.begin(), sorted.end());
        for (size_t k = 0; k < sorted.size(); ++k) {
            if (k == 0 || sorted[k] != sorted[k - 1]) {
                out.append(data[sorted[k]]);
            }
        }
    };
    for (qsizetype i = begin; i < end; ++i) {
        const int column = std::clamp(int((data[i].x() - minX) * scale), 0, pixelWidth - 1);
        if (column != bucketColumn) {
            if (bucketColumn >= 0) {
                flush();
            }
            bucketColumn = column;
            bucketFirst = bucketLast = lowest = highest = i;
            continue;
        }
        bucketLast = i;
        const double y = data[i].y();
        if (y < data[lowest].y()) {
            lowest = i;
        }
        if (y > data[highest].y()) {
            highest = i;
        }
    }
    flush();
    return out;
}

QVariantList LogFileParser::fieldSamplesFiltered(const QString &fieldName, double minX, double maxX, int pixelWidth) const
{
    const QList<QPointF> samples = _filteredSamples(fieldName, minX, maxX, pixelWidth);
    QVariantList out;
    out.reserve(samples.size());
    for (const QPointF &sample : samples) {
        out.append(QVariant::fromValue(sample));
    }
    return out;
}

QVariantMap LogFileParser::fillSeries(QObject *series, const QString &fieldName, double minX, double maxX, int pixelWidth) const
{
    QList<QPointF> points = _filteredSamples(fieldName, minX, maxX, pixelWidth);
    points.removeIf([](const QPointF &p) { return std::isnan(p.y()); });
    if (auto *xy = qobject_cast<QXYSeries *>(series)) {
        xy->replace(points);
    }
    if (points.isEmpty()) {
        return {};
    }
    const auto [low, high] = std::minmax_element(points.cbegin(), points.cend(),
                                                 [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
    return {{QStringLiteral("min"), low->y()}, {QStringLiteral("max"), high->y()}};
}

QVariantMap LogFileParser::fieldMinMax(const QString &fieldName) const
{
    const QList<QPointF> samples = _fieldData.value(fieldName);
    if (samples.isEmpty()) {
        return {};
    }
    double minimum = std::numeric_limits<double>::max();
    double maximum = -std::numeric_limits<double>::max();
    for (const QPointF &sample : samples) {
        if (sample.y() < minimum) {
            minimum = sample.y();
        }
        if (sample.y() > maximum) {
            maximum = sample.y();
        }
    }
    return {{QStringLiteral("min"), minimum}, {QStringLiteral("max"), maximum}};
}

double LogFileParser::fieldValueAt(const QString &fieldName, double timestampSeconds) const
{
    const QList<QPointF> samples = _fieldData.value(fieldName);
    if (samples.isEmpty()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const auto it = std::lower_bound(samples.cbegin(), samples.cend(), timestampSeconds,
                                     [](const QPointF &p, double x) { return p.x() < x; });
    if (it == samples.cbegin()) {
        return it->y();
    }
    if (it == samples.cend()) {
        return samples.constLast().y();
    }
    const QPointF &before = *(it - 1);
    // Midway keeps the earlier sample.
    return std::abs(timestampSeconds - before.x()) <= std::abs(it->x() - timestampSeconds) ? before.y() : it->y();
}

QString LogFileParser::modeAt(double timestampSeconds) const
{
    for (const QVariant &entry : _modeSegments) {
        const QVariantMap segment = entry.toMap();
        const double start = segment.value(kStart).toDouble();
        const double end = segment.value(kEnd).toDouble();
        if (start <= timestampSeconds && timestampSeconds <= end) {
            return segment.value(QStringLiteral("mode")).toString();
        }
    }
    return QString();
}

QString LogFileParser::modeColor(const QString &modeName) const
{
    const int index = _modeIndex.value(modeName, 0);
    return QString::fromLatin1(kModeColors.at(size_t(index) % kModeColors.size()));
}

QVariantList LogFileParser::eventsNear(double timestampSeconds, double thresholdSeconds) const
{
    if (!(thresholdSeconds >= 0.0)) {
        thresholdSeconds = 0.0;
    }
    const double from = timestampSeconds - thresholdSeconds;
    const double to = timestampSeconds + thresholdSeconds;
    const auto first = std::lower_bound(_events.cbegin(), _events.cend(), from,
                                        [](const QVariant &e, double x) { return e.toMap().value(kTime).toDouble() < x; });
    QVariantList out;
    for (auto it = first; it != _events.cend(); ++it) {
        if (it->toMap().value(kTime).toDouble() > to) {
            break;
        }
        out.append(*it);
    }
    return out;
}

QVariantList LogFileParser::gpsPath()
{
    for (const GpsCandidate &candidate : kGpsCandidates) {
        const QString latField = QString::fromLatin1(candidate.lat);
        const QString lonField = QString::fromLatin1(candidate.lon);
        const QList<QPointF> lat = _fieldData.value(latField);
        const QList<QPointF> lon = _fieldData.value(lonField);
        if (lat.isEmpty() || lon.isEmpty()) {
            continue;
        }
        const QList<QPointF> status = candidate.status ? _fieldData.value(QString::fromLatin1(candidate.status)) : QList<QPointF>();
        qCDebug(LogFileParserLog) << "gpsPath: found candidate" << latField << "samples:" << lat.size()
                                  << "first lat:" << lat.constFirst().y() << "first lon:" << lon.constFirst().y();

        const qsizetype count = std::min(lat.size(), lon.size());
        QVariantList points;
        for (qsizetype i = 0; i < count; ++i) {
            if (i < status.size() && status.at(i).y() < candidate.minStatus) {
                continue;
            }
            const double latitude = lat.at(i).y();
            const double longitude = lon.at(i).y();
            // !(<=) also skips NaN.
            if (!(std::abs(latitude) <= 90.0) || !(std::abs(longitude) <= 180.0)) {
                continue;
            }
            if (std::abs(latitude) <= 1e-12 && std::abs(longitude) <= 1e-12) {
                continue;
            }
            points.append(QVariantMap{{QStringLiteral("latitude"), latitude}, {QStringLiteral("longitude"), longitude}});
        }
        qCDebug(LogFileParserLog) << "gpsPath: valid points after filter:" << points.size();
        if (points.isEmpty()) {
            qCDebug(LogFileParserLog) << "gpsPath: all" << count << "points filtered out for candidate" << latField;
            continue;
        }
        _gpsLatField = latField;
        _gpsLonField = lonField;
        const QString altField = QString::fromLatin1(candidate.alt);
        _gpsAltitudeFieldName = _fieldData.value(altField).isEmpty() ? QString() : altField;
        return points;
    }

    qCDebug(LogFileParserLog) << "gpsPath: no GPS data found; available fields containing 'lat' or 'lon':";
    if (LogFileParserLog().isDebugEnabled()) {
        const QStringList names = _fieldData.keys();
        for (const QString &name : names) {
            if (name.contains(QLatin1String("lat"), Qt::CaseInsensitive) || name.contains(QLatin1String("lon"), Qt::CaseInsensitive)) {
                const QList<QPointF> samples = _fieldData.value(name);
                qCDebug(LogFileParserLog) << " " << name << "samples:" << samples.size()
                                          << (samples.isEmpty() ? 0.0 : samples.constFirst().y());
            }
        }
    }
    return {};
}

QVariantMap LogFileParser::gpsCoordAt(double timestampSeconds) const
{
    if (_gpsLatField.isEmpty() || _gpsLonField.isEmpty()) {
        return {};
    }
    const QList<QPointF> lat = _fieldData.value(_gpsLatField);
    const QList<QPointF> lon = _fieldData.value(_gpsLonField);
    if (lat.isEmpty() || lon.isEmpty()) {
        return {};
    }
    qsizetype lo = 0;
    qsizetype hi = lat.size() - 1;
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (lat.at(mid).x() < timestampSeconds) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    // Midway keeps the later sample.
    if (lo >= 1 && (timestampSeconds - lat.at(lo - 1).x()) < (lat.at(lo).x() - timestampSeconds)) {
        --lo;
    }
    const qsizetype lonIndex = std::min(lo, lon.size() - 1);
    return {{QStringLiteral("latitude"), lat.at(lo).y()}, {QStringLiteral("longitude"), lon.at(lonIndex).y()}};
}

#include "moc_LogFileParser.cpp"
