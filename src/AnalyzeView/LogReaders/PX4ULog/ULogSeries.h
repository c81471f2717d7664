#pragma once

#include "LogFieldData.h"
#include "LogFileWindow.h"
#include "ULogField.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Where the data messages of one topic start in the file, in file order: four bytes a message,
// in blocks, so that the index of a long log neither doubles on growth nor moves.
class ULogOffsetList
{
public:
    void append(int64_t offset);
    size_t size() const { return _size; }
    int64_t at(size_t index) const;

private:
    static constexpr size_t kBlock = 16384;

    std::vector<std::unique_ptr<uint32_t[]>> _blocks;
    // The high half of the offsets from each index on: a change every 4 GiB of file at most.
    std::vector<std::pair<size_t, uint32_t>> _highFrom;
    size_t _size = 0;
};

// The series of an indexed ULog: a field's samples are read back from the file when the viewer
// asks for them, from the messages its topic's index names.
class ULogSeries final : public LogFieldData::Source
{
public:
    struct Topic
    {
        std::shared_ptr<ulog_cpp::Field> timestamp;
        ULogOffsetList offsets;
        // The messages shown at another time than their own, which cannot be trusted: by index
        // into offsets, ascending.
        std::vector<std::pair<size_t, double>> retimed;
    };
    struct Series
    {
        int topic = -1;
        std::shared_ptr<ulog_cpp::Field> field;
        int element = -1; // the array element, -1 for the whole field
        int64_t base = 0; // where the nested record holding the field starts in the payload
    };

    ULogSeries(const QString &path, std::vector<Topic> topics, QHash<QString, Series> series);

    bool contains(const QString &name) const override { return _series.contains(name); }
    QStringList names() const override { return _series.keys(); }
    QList<QPointF> decode(const QString &name) override;
    qsizetype sampleCount(const QString &name) const override;

private:
    LogFileWindow _window;
    std::vector<Topic> _topics;
    QHash<QString, Series> _series;
};
