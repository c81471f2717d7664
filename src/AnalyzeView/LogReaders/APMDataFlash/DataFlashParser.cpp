#include "DataFlashParser.h"

#include "APMDataFlashUtility.h"
#include "ArduPilotLogTextTables.h"
#include "LogFileMapping.h"
#include "LogFileWindow.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QVariantMap>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <numeric>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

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

bool isIntegerKind(char kind)
{
    return kind != '\0' && std::strchr("bBMhHiIqQ", kind) != nullptr;
}

bool isNumericKind(char kind)
{
    return kind != 'n' && kind != 'N' && kind != 'Z' && kind != 'a';
}

char kindAt(const APMDataFlashUtility::MessageFormat &format, int index)
{
    const QChar c = format.format.at(index);
    return c.unicode() <= 255 ? char(c.unicode()) : '\0';
}


struct Column
{
    char kind = '\0';
    int offset = 0; // into the record's body
};

// A format's columns by label, a later column with the same label replacing the earlier;
// the column at skipIndex (an instance number) is left out.
struct Columns
{
    QList<Column> columns;
    QStringList labels; // parallel to columns
    QHash<QString, int> indexOfLabel;

    Columns(const APMDataFlashUtility::MessageFormat &format, int skipIndex)
    {
        int offset = 0;
        const int count = std::min<int>(format.format.size(), format.columns.size());
        for (int i = 0; i < count; ++i) {
            const char kind = kindAt(format, i);
            const int width = APMDataFlashUtility::valueWidth(kind);
            if (width == 0) {
                continue;
            }
            if (i != skipIndex) {
                const QString &label = format.columns.at(i);
                const Column column{kind, offset};
                if (const auto previous = indexOfLabel.constFind(label); previous != indexOfLabel.constEnd()) {
                    columns[*previous] = column;
                } else {
                    indexOfLabel.insert(label, int(columns.size()));
                    columns.append(column);
                    labels.append(label);
                }
            }
            offset += width;
        }
    }

    const Column *find(const char *label) const
    {
        const auto it = indexOfLabel.constFind(QLatin1String(label));
        return it == indexOfLabel.constEnd() ? nullptr : &columns.at(*it);
    }
};

constexpr size_t kLargePage = 2 * 1024 * 1024;

// The index and a field of a large log are tens of megabytes of fresh memory: in large pages
// it is touched in a fraction of the page faults.
void adviseLargePages(void *data, qint64 bytes)
{
#ifdef Q_OS_LINUX
    const quintptr begin = (quintptr(data) + kLargePage - 1) & ~(kLargePage - 1);
    const quintptr end = (quintptr(data) + quintptr(bytes)) & ~(kLargePage - 1);
    if (end > begin) {
        madvise(reinterpret_cast<void *>(begin), size_t(end - begin), MADV_HUGEPAGE);
    }
#else
    Q_UNUSED(data)
    Q_UNUSED(bytes)
#endif
}

// Gives a vector of many megabytes large pages.
template<typename T>
struct LargePageAllocator
{
    using value_type = T;

    LargePageAllocator() = default;
    template<typename U>
    LargePageAllocator(const LargePageAllocator<U> &) {}

    T *allocate(size_t count)
    {
        const size_t bytes = count * sizeof(T);
        if (bytes < kLargePage) {
            return static_cast<T *>(::operator new(bytes));
        }
        const size_t rounded = (bytes + kLargePage - 1) & ~(kLargePage - 1);
        void *data = std::aligned_alloc(kLargePage, rounded);
        if (!data) {
            throw std::bad_alloc();
        }
        adviseLargePages(data, qint64(rounded));
        return static_cast<T *>(data);
    }

    void deallocate(T *data, size_t count)
    {
        if (count * sizeof(T) < kLargePage) {
            ::operator delete(data);
        } else {
            std::free(data);
        }
    }

    template<typename U>
    bool operator==(const LargePageAllocator<U> &) const { return true; }
};

using Offsets = std::vector<qint64, LargePageAllocator<qint64>>;

// Where each record of a type (or of one instance of it) starts in the file, in file order:
// a field's samples are read back from there when they are asked for.
struct RecordList
{
    qint64 instance = 0;
    Offsets offsets;
    std::vector<double> times; // only for a type without a boot clock of its own
    qsizetype timed = 0;       // records with a time

    void append(qint64 offset, double time, bool keepTime)
    {
        offsets.push_back(offset);
        if (keepTime) {
            times.push_back(time);
        }
        if (time >= 0.0) {
            ++timed;
        }
    }
};

// The records of a type by instance, in the order the instances were met. A damaged log can
// give every record an instance of its own: they are found by hash, not by search.
struct InstanceLists
{
    std::vector<RecordList> lists;
    QHash<qint64, size_t> index;

    RecordList &of(qint64 value)
    {
        const auto found = index.constFind(value);
        if (found != index.constEnd()) {
            return lists[*found];
        }
        index.insert(value, lists.size());
        lists.push_back(RecordList{value, {}, {}, 0});
        return lists.back();
    }
};

// What a record type needs during the walk and afterwards.
struct RecordPlan
{
    QString name;
    uint8_t length = 0;
    Column time;
    bool hasTime = false;
    double timeScale = 1.0;
    bool borrowsTime = false; // no boot clock of its own: the time of the record before
    bool special = false;
    bool units = false; // UNIT or FMTU: tells which column holds the instance
    int instanceIndex = -1; // into the format's columns, from the units
    char instanceKind = '\0'; // an integer instance column, else '\0'
    int instanceOffset = 0;
    RecordList pending; // records whose instance is not known yet (or of a type without one)
    InstanceLists instances;
    bool deferred = false; // units changed after records were sorted: all are sorted at the end
};

// A field's samples come from one or more record lists (formats that share a name, or
// instance 0 next to a type without instances), merged back into file order.
struct FieldSource
{
    int list;
    Column column;
};

// Reads records back from the file through a window, so a decoded field costs its samples
// and not the file's pages. A file changed since it was indexed ends the field early.
class DataFlashSeries : public LogFieldData::Source
{
public:
    struct List
    {
        RecordList records;
        uint8_t type = 0;
        uint8_t length = 0;
        Column time;
        bool hasTime = false;
        double timeScale = 1.0;
    };

    DataFlashSeries(const QString &path, std::vector<List> lists, QHash<QString, QList<FieldSource>> fields)
        : _window(path), _lists(std::move(lists)), _fields(std::move(fields))
    {
    }

    bool contains(const QString &name) const override { return _fields.contains(name); }
    QStringList names() const override { return _fields.keys(); }

    qsizetype sampleCount(const QString &name) const override
    {
        qsizetype expected = 0;
        for (const FieldSource &source : _fields.value(name)) {
            expected += _lists[size_t(source.list)].records.timed;
        }
        return expected;
    }

    QList<QPointF> decode(const QString &name) override
    {
        const QList<FieldSource> sources = _fields.value(name);
        const qsizetype expected = sampleCount(name);
        std::vector<size_t> next(size_t(sources.size()), 0);
        // Filled through a pointer: QList::append is an out-of-line call per sample.
        QList<QPointF> samples;
        samples.reserve(expected);
        adviseLargePages(samples.data(), expected * qint64(sizeof(QPointF)));
        samples.resize(expected);
        QPointF *out = samples.data();
        qsizetype used = 0;
        for (;;) {
            // The source whose next record comes first in the file.
            int from = -1;
            qint64 offset = 0;
            for (int i = 0; i < sources.size(); ++i) {
                const Offsets &offsets = _lists[size_t(sources.at(i).list)].records.offsets;
                if (next[size_t(i)] < offsets.size() && (from < 0 || offsets[next[size_t(i)]] < offset)) {
                    from = i;
                    offset = offsets[next[size_t(i)]];
                }
            }
            if (from < 0) {
                break;
            }
            const List &list = _lists[size_t(sources.at(from).list)];
            const size_t index = next[size_t(from)]++;
            const uint8_t *record = _window.read(offset, list.length);
            if (!record || record[0] != APMDataFlashUtility::kHeader1 || record[1] != APMDataFlashUtility::kHeader2
                || record[2] != list.type) {
                break;
            }
            const uint8_t *body = record + 3;
            double time = -1.0;
            if (list.hasTime) {
                time = readNumber(body + list.time.offset, list.time.kind) / list.timeScale;
            } else if (!list.records.times.empty()) {
                time = list.records.times[index];
            }
            if (time >= 0.0 && used < expected) {
                const Column &column = sources.at(from).column;
                out[used++] = QPointF(time, readNumber(body + column.offset, column.kind));
            }
        }
        _window.release();
        samples.resize(used);
        return samples;
    }

private:
    LogFileWindow _window;
    std::vector<List> _lists;
    QHash<QString, QList<FieldSource>> _fields;
};

class Decoder
{
public:
    Decoder(LogParseResult &result, const LogParseCancelFlag &cancel, const ArduPilotLogTextTables::ModeTables &moreModes)
        : _result(result), _cancel(cancel), _moreModes(moreModes) {}

    // Per record type, where its clock sits, worked out once so that a record costs a few
    // reads instead of a map of variants.
    void buildPlans(const APMDataFlashUtility::FormatTable &formats)
    {
        _formats = &formats;
        for (const APMDataFlashUtility::MessageFormat &format : formats) {
            RecordPlan &plan = _plans[format.type];
            plan.name = format.name;
            plan.length = format.length;
            plan.special = isSpecial(format.name);
            plan.units = format.name == QLatin1String("FMTU") || format.name == QLatin1String("UNIT");
            const Columns columns(format, -1);
            // Older firmware logs GPS time of week as TimeMS next to the week; its boot clock
            // is then in T, or only in the records around it.
            const bool weekTime = columns.find("TimeMS") && columns.find("Week");
            if (weekTime) {
                if (const Column *t = columns.find("T")) {
                    plan.time = *t;
                    plan.hasTime = true;
                    plan.timeScale = 1000.0;
                } else {
                    plan.borrowsTime = true;
                }
            } else {
                for (const char *timeLabel : {"TimeUS", "TimeMS", "Time"}) {
                    if (const Column *column = columns.find(timeLabel)) {
                        plan.time = *column;
                        plan.hasTime = true;
                        plan.timeScale = qstrcmp(timeLabel, "TimeUS") == 0 ? 1000000.0 : 1000.0;
                        break;
                    }
                }
            }
        }
        // The oldest firmware logs a time only in its GPS records (the time of week): the other
        // records take that of the GPS record before them.
        bool gpsTime = false;
        bool otherTime = false;
        for (const RecordPlan &plan : _plans) {
            const bool gps = plan.name == QLatin1String("GPS") || plan.name == QLatin1String("GPS2");
            (gps ? gpsTime : otherTime) |= plan.hasTime;
        }
        if (gpsTime && !otherTime) {
            static const QSet<QString> describing{"FMT", "FMTU", "UNIT", "MULT"};
            for (RecordPlan &plan : _plans) {
                plan.borrowsTime = !plan.name.isEmpty() && !plan.hasTime && !describing.contains(plan.name);
            }
        }
    }

    bool handle(uint8_t type, const uint8_t *body, const APMDataFlashUtility::MessageFormat &format, qint64 offset)
    {
        RecordPlan &plan = _plans[type];
        double time = -1.0;
        if (plan.hasTime) {
            time = readNumber(body + plan.time.offset, plan.time.kind) / plan.timeScale;
            if (time < 0.0) {
                time = -1.0;
            }
            _lastBootTime = time;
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
            const bool gps = format.name == QLatin1String("GPS") || format.name == QLatin1String("GPS2");
            // A GPS record matters only until the start time is known.
            if (!gps || (time >= 0.0 && !_result.startTime.isValid())) {
                const QVariantMap values = APMDataFlashUtility::parseMessage(body, format);
                if (gps) {
                    takeStartTime(values, time);
                }
                handleKind(format.name, values, time);
            }
        } else if (plan.units) {
            readUnits(format, body);
        }
        ++_result.sampleCount;

        if (plan.instanceKind != '\0' && !plan.deferred) {
            const qint64 value = readInstance(plan, body);
            plan.instances.of(value).append(offset, time, plan.borrowsTime);
        } else {
            plan.pending.append(offset, time, plan.borrowsTime);
        }
        return !(_cancel && _cancel->load());
    }

    // Records met before their type's units get their instance from the mapped file, which
    // holds a window of it at a time as in the walk.
    void resolveInstances(LogFileMapping &mapped)
    {
        const uint8_t *data = mapped.data();
        for (RecordPlan &plan : _plans) {
            if (plan.instanceKind == '\0' || plan.pending.offsets.empty()) {
                continue;
            }
            InstanceLists lists;
            mapped.rewind();
            qint64 released = 0;
            for (size_t i = 0; i < plan.pending.offsets.size(); ++i) {
                const qint64 offset = plan.pending.offsets[i];
                if (offset - released >= LogFileMapping::kReleaseStep) {
                    released = offset;
                    mapped.releaseBefore(released);
                }
                const double time = plan.borrowsTime ? plan.pending.times[i] : recordTime(plan, data + offset + 3);
                lists.of(readInstance(plan, data + offset + 3)).append(offset, time, plan.borrowsTime);
            }
            // Every pending record comes before those sorted while walking.
            for (const RecordList &walked : plan.instances.lists) {
                RecordList &list = lists.of(walked.instance);
                list.offsets.insert(list.offsets.end(), walked.offsets.cbegin(), walked.offsets.cend());
                list.times.insert(list.times.end(), walked.times.cbegin(), walked.times.cend());
                list.timed += walked.timed;
            }
            plan.instances = std::move(lists);
            plan.pending = RecordList{};
            mapped.releaseBefore(mapped.size());
        }
    }

    // The field names of every record met, and the index the series are read back from.
    std::unique_ptr<DataFlashSeries> takeSeries(const QString &path)
    {
        std::vector<DataFlashSeries::List> lists;
        QHash<QString, QList<FieldSource>> fields;
        QSet<QString> allFields;
        for (size_t type = 0; type < _plans.size(); ++type) {
            RecordPlan &plan = _plans[type];
            const auto format = _formats->constFind(uint8_t(type));
            if (format == _formats->constEnd()) {
                continue;
            }
            const Columns columns(*format, plan.instanceKind != '\0' ? plan.instanceIndex : -1);
            const auto addList = [&](RecordList &records, const QString &prefix) {
                if (records.offsets.empty()) {
                    return;
                }
                const int index = int(lists.size());
                for (qsizetype i = 0; i < columns.columns.size(); ++i) {
                    const QString name = prefix + columns.labels.at(i);
                    allFields.insert(name);
                    if (records.timed > 0 && isNumericKind(columns.columns.at(i).kind)) {
                        fields[name].append(FieldSource{index, columns.columns.at(i)});
                    }
                }
                lists.push_back(DataFlashSeries::List{std::move(records), uint8_t(type), plan.length, plan.time,
                                                      plan.hasTime, plan.timeScale});
            };
            // Instance 0 keeps the plain names, others are named like "BARO[1].Alt", as
            // multi-instance topics of the other log format are.
            addList(plan.pending, plan.name + QLatin1Char('.'));
            for (RecordList &list : plan.instances.lists) {
                addList(list, list.instance == 0 ? plan.name + QLatin1Char('.')
                                                 : QStringLiteral("%1[%2].").arg(plan.name).arg(list.instance));
            }
        }
        QStringList plotted = fields.keys();
        std::sort(plotted.begin(), plotted.end());
        _plottableFields = plotted;
        _availableFields = sorted(allFields);
        return std::make_unique<DataFlashSeries>(path, std::move(lists), std::move(fields));
    }

    void finish()
    {
        if (_modeOpen && _maxTime >= _modeStart) {
            appendSegment(_maxTime);
        }
        // A log without the MSG record that names the firmware may tell it by other records.
        _inference.nameModes(_result.detectedVehicleType, _result.events, _result.modeSegments, [](const QString &name) {
            return QCoreApplication::translate("LogFileParser", "Mode: %1").arg(name);
        }, _moreModes);
        _result.availableFields = _availableFields;
        _result.plottableFields = _plottableFields;
        _result.minTimestamp = _minTime;
        _result.maxTimestamp = _maxTime;
    }

private:
    static qint64 readInstance(const RecordPlan &plan, const uint8_t *body)
    {
        const uint8_t *p = body + plan.instanceOffset;
        switch (plan.instanceKind) {
        case 'b': return qint64(readAs<int8_t>(p));
        case 'B': case 'M': return qint64(readAs<uint8_t>(p));
        case 'h': return qint64(readAs<int16_t>(p));
        case 'H': return qint64(readAs<uint16_t>(p));
        case 'i': return qint64(readAs<int32_t>(p));
        case 'I': return qint64(readAs<uint32_t>(p));
        default: break;
        }
        quint64 value; // 'q' and 'Q', as the variant of the value converts them
        std::memcpy(&value, p, sizeof(value));
        return qint64(value);
    }

    static double recordTime(const RecordPlan &plan, const uint8_t *body)
    {
        const double time = plan.hasTime ? readNumber(body + plan.time.offset, plan.time.kind) / plan.timeScale : -1.0;
        return time < 0.0 ? -1.0 : time;
    }

    // The units record names the unit character that marks an instance column; FMTU gives
    // each column of a type its unit character. The last word on a type holds for the whole log.
    void readUnits(const APMDataFlashUtility::MessageFormat &format, const uint8_t *body)
    {
        const QVariantMap values = APMDataFlashUtility::parseMessage(body, format);
        if (format.name == QLatin1String("UNIT")) {
            if (values.value(QStringLiteral("Label")).toString() == QLatin1String("instance")) {
                _instanceUnit = char(values.value(QStringLiteral("Id")).toInt());
            }
            return;
        }
        const int described = values.value(QStringLiteral("FmtType"), -1).toInt();
        const QString units = values.value(QStringLiteral("UnitIds")).toString();
        const auto target = _formats->constFind(uint8_t(described));
        const int column = units.indexOf(QLatin1Char(_instanceUnit));
        if (described < 0 || described > 255 || target == _formats->constEnd() || column < 0
            || column >= target->format.size() || column >= target->columns.size()) {
            return;
        }
        RecordPlan &plan = _plans[size_t(described)];
        if (column == plan.instanceIndex) {
            return;
        }
        // Records already sorted by another column go back to be sorted at the end, as are
        // all later ones: a damaged log that changes its units often costs one sort, not many.
        if (!plan.instances.lists.empty()) {
            for (const RecordList &list : plan.instances.lists) {
                plan.pending.offsets.insert(plan.pending.offsets.end(), list.offsets.cbegin(), list.offsets.cend());
                plan.pending.times.insert(plan.pending.times.end(), list.times.cbegin(), list.times.cend());
                plan.pending.timed += list.timed;
            }
            plan.instances = InstanceLists{};
            restoreFileOrder(plan.pending);
        }
        plan.deferred = plan.deferred || !plan.pending.offsets.empty();
        plan.instanceIndex = column;
        const char kind = kindAt(*target, column);
        plan.instanceKind = isIntegerKind(kind) ? kind : '\0';
        plan.instanceOffset = 0;
        for (int i = 0; i < column; ++i) {
            plan.instanceOffset += APMDataFlashUtility::valueWidth(kindAt(*target, i));
        }
    }

    static void restoreFileOrder(RecordList &list)
    {
        std::vector<size_t> order(list.offsets.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::sort(order.begin(), order.end(), [&list](size_t a, size_t b) { return list.offsets[a] < list.offsets[b]; });
        RecordList sorted{list.instance, {}, {}, list.timed};
        for (const size_t i : order) {
            sorted.offsets.push_back(list.offsets[i]);
            if (!list.times.empty()) {
                sorted.times.push_back(list.times[i]);
            }
        }
        list = std::move(sorted);
    }

    static bool isSpecial(const QString &name)
    {
        static const QSet<QString> kinds{"PARM", "MSG", "MODE", "ERR", "EV", "GPS", "GPS2", "VER"};
        return kinds.contains(name);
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
        _inference.noteSegment(_modeUnnamed, int(_result.modeSegments.size()));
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
                _inference.noteParameter(name, value.toDouble());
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
        } else if (kind == QLatin1String("VER")) {
            _inference.noteVersion(values.value(QStringLiteral("FWS")).toString(), values.value(QStringLiteral("BU"), -1).toInt());
        } else if (kind == QLatin1String("MODE")) {
            const QVariant mode = values.value(QStringLiteral("Mode"));
            const QString name = ArduPilotLogTextTables::modeName(mode, _result.detectedVehicleType, _moreModes);
            const qsizetype events = _result.events.size();
            addEvent(time, "mode", QCoreApplication::translate("LogFileParser", "Mode: %1").arg(name));
            const int unnamed = _result.detectedVehicleType.isEmpty()
                                    ? _inference.noteUnnamedMode(mode, _result.events.size() > events ? int(events) : -1)
                                    : -1;
            if (time >= 0.0) {
                if (_modeOpen && time > _modeStart) {
                    appendSegment(time);
                }
                _modeOpen = true;
                _modeStart = time;
                _modeName = name;
                _modeUnnamed = unnamed;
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
    const ArduPilotLogTextTables::ModeTables &_moreModes;
    const APMDataFlashUtility::FormatTable *_formats = nullptr;
    std::vector<RecordPlan> _plans = std::vector<RecordPlan>(256); // by record type
    QStringList _availableFields;
    QStringList _plottableFields;
    char _instanceUnit = '#';
    double _minTime = -1.0;
    double _maxTime = -1.0;
    double _lastBootTime = -1.0;
    bool _modeOpen = false;
    double _modeStart = 0.0;
    QString _modeName;
    ArduPilotLogTextTables::VehicleInference _inference;
    int _modeUnnamed = -1; // of the open segment
};

} // namespace

namespace DataFlashParser {

LogParseResult parseFile(const QString &filePath, const LogParseProgress &progress, const LogParseCancelFlag &cancel,
                         const ArduPilotLogTextTables::ModeTables &moreModes)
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

    mapped.releaseBefore(size); // the format scan read it all; the walk below holds a window
    mapped.rewind();
    Decoder decoder(result, cancel, moreModes);
    decoder.buildPlans(formats);
    qint64 released = 0;
    APMDataFlashUtility::iterateMessages(
        data, size, formats,
        [&](uint8_t type, const uint8_t *body, int, const APMDataFlashUtility::MessageFormat &format) {
            if (body - data - released >= LogFileMapping::kReleaseStep) {
                released = body - data - 3;
                mapped.releaseBefore(released);
            }
            return decoder.handle(type, body, format, body - data - 3);
        },
        progress);
    mapped.releaseBefore(size);
    decoder.resolveInstances(mapped);
    // A field's samples are read back from the file when the viewer asks for them; those of a
    // few fields at a time stay decoded.
    result.fieldData.setSource(decoder.takeSeries(filePath), LogFieldData::cacheBytesFor(size));
    if (cancel && cancel->load()) {
        return result;
    }
    decoder.finish();
    result.success = true;
    return result;
}

} // namespace DataFlashParser
