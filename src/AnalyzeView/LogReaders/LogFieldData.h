#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <algorithm>
#include <memory>

// The samples of every plottable field of one log, by field name. A decoder either stores
// each field's samples as it meets them or hands over a source that decodes a field the first
// time it is asked for, so that a large log is not held in memory several times over.
// Copies share their samples and their source; all members may be called from any thread.
class LogFieldData
{
public:
    // Decodes a field's samples on request, e.g. from an index of the log file.
    class Source
    {
    public:
        virtual ~Source() = default;
        virtual bool contains(const QString &name) const = 0;
        virtual QStringList names() const = 0;
        // Called under the owner's lock, never for a name the source does not contain.
        virtual QList<QPointF> decode(const QString &name) = 0;
        // How many samples decode gives at most, so that room can be made before it runs;
        // 0 when the source cannot tell.
        virtual qsizetype sampleCount(const QString &name) const { Q_UNUSED(name) return 0; }
    };

    LogFieldData();

    bool isEmpty() const;
    bool contains(const QString &name) const;
    // The field's samples in ascending time order; empty for an unknown field.
    QList<QPointF> value(const QString &name) const;
    QStringList keys() const;

    void insert(const QString &name, const QList<QPointF> &samples);
    // Fields of the source are decoded on demand; the most recently asked for stay decoded
    // while they take at most cacheBytes together (the last one always stays). Where the source
    // tells a field's size, room is made before it is decoded, so that the cache and the field
    // coming into it never hold more than the larger of cacheBytes and that field.
    void setSource(std::unique_ptr<Source> source, qint64 cacheBytes);
    // The cache the decoders give a source read from a log of this size: a few fields.
    static qint64 cacheBytesFor(qint64 fileSize) { return std::max<qint64>(64 * 1024 * 1024, fileSize / 2); }

private:
    struct Shared;
    void detach();

    std::shared_ptr<Shared> d;
};
