#pragma once

#include "LogParseResult.h"
#include "ULogReader.h"
#include "ULogDataHandlerInterface.h"
#include "ULogSeries.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Collects everything the log viewer shows of a ULog file into one LogParseResult: a time
// series per scalar field, per element of a numeric array ("q[0]") and per field of a nested
// record ("current.lat", "esc[1].esc_rpm") of every logged topic,
// parameters with their defaults, messages, warnings and errors, dropouts, the start time,
// the vehicle class and the flight modes. The samples are not held: each topic's data messages
// are indexed by their place in the file, and a series is read back from there when asked for.
class ULogFullHandler final : public ulog_cpp::DataHandlerInterface
{
public:
    struct Subscription
    {
        std::shared_ptr<ulog_cpp::MessageFormat> format;
        uint8_t multiId = 0;
        std::string messageName;
    };

    explicit ULogFullHandler(LogParseResult *result);

    // Arrays up to this length are plotted element by element; longer ones are blobs
    // (raw buffers, text) whose samples would cost many times the log's size.
    static constexpr int kMaxPlottedArrayLength = 32;
    // Nested records deeper than this are listed, not plotted; so are those met after this many
    // nested fields of one topic (a damaged format can nest arrays of records in arrays).
    static constexpr int kMaxNestingDepth = 4;
    static constexpr int kMaxNestedFieldsPerTopic = 4096;
    // A timestamp this far ahead of every time seen so far cannot be trusted, unless the next
    // message confirms the jump.
    static constexpr double kOutlierGapSeconds = 60.0;

    // Tells where in the file each message lies; set before the first chunk is read.
    void setReader(const ulog_cpp::Reader *reader) { _reader = reader; }

    void headerComplete() override;
    void error(const std::string &message, bool recoverable) override;
    void fileHeader(const ulog_cpp::FileHeader &header) override;
    void messageFormat(const ulog_cpp::MessageFormat &format) override;
    void parameter(const ulog_cpp::MessageInfo &parameter) override;
    void parameterDefault(const ulog_cpp::ParameterDefault &parameterDefault) override;
    void addLoggedMessage(const ulog_cpp::AddLoggedMessage &addLoggedMessage) override;
    void logging(const ulog_cpp::Logging &logging) override;
    void data(const ulog_cpp::Data &data) override;
    void dropout(const ulog_cpp::Dropout &dropout) override;

    // Hands the index of the file at `path` to the record as its series; also after a cancel
    // or a failure.
    void storeSeries(const QString &path);
    // Once the whole file was read: names, modes, vehicle class, defaults, success.
    void finalize();

    bool hadFatalError() const { return _hadFatalError; }
    bool headerWasComplete() const { return _headerComplete; }
    // Formats that resolved; zero means no topic of the log can be decoded.
    int readableFormatCount() const { return int(_formats.size()); }

    static QString modeName(int navState);

private:
    // What a topic's data messages need, worked out at its first message: reading a sample
    // then costs a few loads and appends instead of building names and looking them up.
    struct Column
    {
        std::shared_ptr<ulog_cpp::Field> field;
        int element = -1; // the array element this column reads, -1 for the whole field
        int64_t end = 0;  // payload bytes the column needs
        int series = -1;  // index into _seriesNames and _seriesSources
        bool plottable = false;
        bool listed = false;
        bool sampled = false;
    };
    struct TopicPlan
    {
        std::shared_ptr<ulog_cpp::Field> timestamp;
        std::shared_ptr<ulog_cpp::Field> utcTime; // GPS topics only
        std::vector<Column> columns;
        std::string name;
        int topic = -1; // index into _topics
        bool listed = false;
        bool failureReported = false;
    };
    // A data message held back, not yet in the index.
    struct Sample
    {
        double t = -1.0;
        qint64 startTimeMs = -1; // the log clock's zero in UTC, when this message gives it
        int topic = -1;
        int64_t offset = -1;
        std::vector<int> series; // those the message has a value of
    };

    TopicPlan makePlan(const Subscription &subscription);
    int topicFor(const QString &prefix, const std::shared_ptr<ulog_cpp::Field> &timestamp);
    int seriesFor(const QString &name, int topic, const std::shared_ptr<ulog_cpp::Field> &field, int element, int64_t base);
    void addColumns(TopicPlan &plan, const QString &prefix, const ulog_cpp::MessageFormat &format, int64_t base, int depth,
                    int &budget);
    void decodeData(TopicPlan &plan, const ulog_cpp::Data &data);
    void markSampled(int series);
    void commit(const Sample &sample);
    // A message whose time cannot be trusted still goes into the index, at the time of the
    // message before it in the file (the log's start before the first), never before the
    // last one of its topic.
    void commitInFileOrder(Sample sample);
    // Counts a data message into the record: its time, the range, the start time.
    void account(double t, qint64 startTimeMs);
    void noteOutlier(double t);
    void noteBackwards(double t, double last);
    void reportUndecodable(TopicPlan &plan, const char *reason);

    LogParseResult *_result;
    const ulog_cpp::Reader *_reader = nullptr;
    std::map<std::string, std::shared_ptr<ulog_cpp::MessageFormat>> _formats;
    std::map<uint16_t, Subscription> _subscriptions;
    QSet<QString> _fieldNames;
    QSet<QString> _plottableNames;
    QHash<QString, double> _parameterDefaults;
    double _lastTimestamp = -1.0;
    bool _hadFatalError = false;
    bool _headerComplete = false;

    // The latest time of the log so far (before the first message, the file header's), against
    // which a jump forward is judged; and the message held back until the next one confirms its jump.
    double _saneMax = -1.0;
    double _headerTime = -1.0;
    bool _haveTime = false;
    Sample _pending;
    bool _hasPending = false;
    int _outliers = 0;
    int _backwards = 0;

    std::map<uint16_t, TopicPlan> _plans;
    // Topics by their series prefix: two subscriptions of one topic instance share its series.
    QHash<QString, int> _topicIndex;
    std::vector<ULogSeries::Topic> _topics;
    std::vector<double> _topicLastTime; // of the messages in the index; a series never goes back
    QHash<QString, int> _seriesIndex;
    QStringList _seriesNames;
    std::vector<ULogSeries::Series> _seriesSources;
    std::vector<bool> _seriesSampled;
};
