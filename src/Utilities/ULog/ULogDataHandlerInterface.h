#pragma once

#include "ULogMessageFormat.h"
#include "ULogMessages.h"

#include <string>

namespace ulog_cpp {

// What a reader reports, in file order. Records live only for the call: copy what you keep.
// Handlers are owned through the shared pointer that made them, hence no virtual destructor.
class DataHandlerInterface
{
public:
    virtual void headerComplete() = 0;
    virtual void error(const std::string &message, bool recoverable) = 0;
    virtual void fileHeader(const FileHeader &) {}
    virtual void messageInfo(const MessageInfo &) {}
    virtual void messageFormat(const MessageFormat &format) = 0;
    virtual void parameter(const MessageInfo &parameter) = 0;
    virtual void parameterDefault(const ParameterDefault &parameterDefault) = 0;
    virtual void addLoggedMessage(const AddLoggedMessage &addLoggedMessage) = 0;
    virtual void logging(const Logging &logging) = 0;
    virtual void data(const Data &data) = 0;
    virtual void dropout(const Dropout &dropout) = 0;
    virtual void sync(const Sync &) {}

protected:
    ~DataHandlerInterface() = default;
};

} // namespace ulog_cpp
