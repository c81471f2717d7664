#pragma once

#include "ULogDataHandlerInterface.h"
#include "ULogValue.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <set>
#include <string>

// Reads the samples of one named message out of a whole ULog file held in memory.
namespace PX4ULogUtility {

using SampleCallback = std::function<bool(const ulog_cpp::TypedDataView &sample)>;

// True when the whole buffer was read and the definitions section ended; the callable then saw
// every sample of the message (all instances) in file order, and errorMessage holds the texts
// of recoverable reader errors, if any. The callable's result does not stop the walk.
bool iterateMessages(const uint8_t *data, qint64 size, const std::string &messageName,
                     const SampleCallback &callback, QString &errorMessage);

class MessageHandler : public ulog_cpp::DataHandlerInterface
{
public:
    MessageHandler(std::string messageName, SampleCallback callback, QString *errorMessage);
    virtual ~MessageHandler() = default;

    void headerComplete() override;
    void error(const std::string &message, bool recoverable) override;
    void messageFormat(const ulog_cpp::MessageFormat &format) override;
    void parameter(const ulog_cpp::MessageInfo &) override {}
    void parameterDefault(const ulog_cpp::ParameterDefault &) override {}
    void addLoggedMessage(const ulog_cpp::AddLoggedMessage &addLoggedMessage) override;
    void logging(const ulog_cpp::Logging &) override {}
    void data(const ulog_cpp::Data &data) override;
    void dropout(const ulog_cpp::Dropout &) override {}

    bool hadFatalError() const { return _hadFatalError; }
    bool headerWasComplete() const { return _headerComplete; }

private:
    std::string _messageName;
    SampleCallback _callback;
    QString *_errorMessage;
    std::shared_ptr<ulog_cpp::MessageFormat> _format;
    std::set<uint16_t> _subscribedIds;
    bool _hadFatalError = false;
    bool _headerComplete = false;
};

} // namespace PX4ULogUtility
