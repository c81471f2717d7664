// PX4 ULog files from a vehicle or a download: the reader fed in pieces, every value of every
// data message read back, the message iteration and the viewer's decoder (and every series it
// reads back from the file) must stay inside the input and end with a result or a clear error;
// nothing may throw out of them.
#include "FuzzEnvironment.h"
#include "PX4ULogUtility.h"
#include "ULogParser.h"
#include "ULogReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Resolves the formats and reads every field of every subscribed sample, as a handler may.
class ReadEverything : public ulog_cpp::DataHandlerInterface
{
public:
    void headerComplete() override
    {
        for (const auto &[name, format] : _formats) {
            format->resolveDefinition(_formats);
        }
    }
    void error(const std::string &, bool) override {}
    void messageFormat(const ulog_cpp::MessageFormat &format) override
    {
        _formats[format.name()] = std::make_shared<ulog_cpp::MessageFormat>(format);
    }
    void parameter(const ulog_cpp::MessageInfo &parameter) override { readValue(parameter.value()); }
    void parameterDefault(const ulog_cpp::ParameterDefault &value) override { readValue(value.value()); }
    void addLoggedMessage(const ulog_cpp::AddLoggedMessage &message) override
    {
        if (const auto it = _formats.find(message.messageName()); it != _formats.end()) {
            _subscriptions[message.msgId()] = it->second;
        }
    }
    void logging(const ulog_cpp::Logging &) override {}
    void data(const ulog_cpp::Data &data) override
    {
        const auto it = _subscriptions.find(data.msgId());
        if (it == _subscriptions.end()) {
            return;
        }
        const ulog_cpp::TypedDataView view(data, *it->second);
        for (const auto &field : it->second->fields()) {
            if (field->definitionResolved()) {
                readValue(view[*field]);
            }
        }
    }
    void dropout(const ulog_cpp::Dropout &) override {}

private:
    static void readValue(const ulog_cpp::Value &value)
    {
        try {
            value.asNativeTypeVariant();
            value.as<double>();
            if (value.field().arrayLength() > 0) {
                value[0].as<int64_t>();
            }
        } catch (const ulog_cpp::AccessException &) {
            // a value its definition does not allow to be read: the handler's to report
        }
    }

    ulog_cpp::FormatMap _formats;
    std::map<uint16_t, std::shared_ptr<ulog_cpp::MessageFormat>> _subscriptions;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "ULogLog");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Pieces of a size the input's last byte picks, so messages cross chunk boundaries.
    {
        ulog_cpp::Reader reader(std::make_shared<ReadEverything>());
        const size_t piece = 60 + (size ? data[size - 1] : 0);
        reader.readChunk(data, int(std::min(size, piece)));
        for (size_t offset = piece; offset < size; offset += piece / 4 + 1) {
            reader.readChunk(data + offset, int(std::min(size - offset, piece / 4 + 1)));
        }
    }
    QString error;
    const bool ok = PX4ULogUtility::iterateMessages(data, qint64(size), "vehicle_status",
        [](const ulog_cpp::TypedDataView &sample) {
            for (const auto &field : sample.format().fields()) {
                sample[field->name()].asNativeTypeVariant();
            }
            return true;
        }, error);
    if (!ok && error.isEmpty()) {
        abort();
    }
    const LogParseResult result = ULogParser::parseFile(FuzzEnvironment::writeInput(data, size, "log.ulg"));
    if (!result.success && result.errorMessage.isEmpty()) {
        abort();
    }
    // The series are read back from the file: every one of them, in ascending time.
    for (const QString &name : result.fieldData.keys()) {
        const QList<QPointF> samples = result.fieldData.value(name);
        for (qsizetype i = 1; i < samples.size(); ++i) {
            if (samples.at(i).x() < samples.at(i - 1).x()) {
                abort();
            }
        }
    }
    return 0;
}
