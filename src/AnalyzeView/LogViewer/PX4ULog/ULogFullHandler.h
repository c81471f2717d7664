#pragma once

#include "LogParseResult.h"
#include "ULogDataHandlerInterface.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Collects everything the log viewer shows of a ULog file into one LogParseResult: a time
// series per scalar field of every logged topic, parameters with their defaults, messages,
// warnings and errors, dropouts, the start time, the vehicle class and the flight modes.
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

    void headerComplete() override;
    void error(const std::string &message, bool recoverable) override;
    void messageFormat(const ulog_cpp::MessageFormat &format) override;
    void parameter(const ulog_cpp::MessageInfo &parameter) override;
    void parameterDefault(const ulog_cpp::ParameterDefault &parameterDefault) override;
    void addLoggedMessage(const ulog_cpp::AddLoggedMessage &addLoggedMessage) override;
    void logging(const ulog_cpp::Logging &logging) override;
    void data(const ulog_cpp::Data &data) override;
    void dropout(const ulog_cpp::Dropout &dropout) override;

    // Moves the collected samples into the record; also after a cancel or a failure.
    void storeSamples();
    // Once the whole file was read: names, modes, vehicle class, defaults, success.
    void finalize();

    bool hadFatalError() const { return _hadFatalError; }
    bool headerWasComplete() const { return _headerComplete; }

    static QString modeName(int navState);

private:
    // What a topic's data messages need, worked out at its first message: reading a sample
    // then costs a few loads and appends instead of building names and looking them up.
    struct Column
    {
        std::shared_ptr<ulog_cpp::Field> field;
        int series = -1; // index into _seriesNames and _series
        bool plottable = false;
        bool listed = false;
    };
    struct TopicPlan
    {
        std::shared_ptr<ulog_cpp::Field> timestamp;
        std::shared_ptr<ulog_cpp::Field> utcTime; // GPS topics only
        std::vector<Column> columns;
    };

    TopicPlan makePlan(const Subscription &subscription);
    void decodeData(const Subscription &subscription, TopicPlan &plan, const ulog_cpp::Data &data);

    LogParseResult *_result;
    std::map<std::string, std::shared_ptr<ulog_cpp::MessageFormat>> _formats;
    std::map<uint16_t, Subscription> _subscriptions;
    QSet<QString> _fieldNames;
    QSet<QString> _plottableNames;
    QHash<QString, double> _parameterDefaults;
    double _lastTimestamp = -1.0;
    bool _hadFatalError = false;
    bool _headerComplete = false;

    std::map<uint16_t, TopicPlan> _plans;
    QHash<QString, int> _seriesIndex;
    QStringList _seriesNames;
    std::vector<QList<QPointF>> _series;
};
