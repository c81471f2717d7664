#include "LogFieldData.h"

#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QSet>

#include <algorithm>

namespace {

// What the source's fields cost once decoded, and which were asked for last.
struct Lazy
{
    std::unique_ptr<LogFieldData::Source> source;
    qint64 budget = 0;
    QMutex mutex;
    QHash<QString, QList<QPointF>> decoded;
    QStringList recent; // least recent first
    qint64 bytes = 0;

    QList<QPointF> value(const QString &name)
    {
        const QMutexLocker lock(&mutex);
        if (const auto found = decoded.constFind(name); found != decoded.constEnd()) {
            recent.removeOne(name);
            recent.append(name);
            return *found;
        }
        const qint64 coming = source->sampleCount(name) * qint64(sizeof(QPointF));
        while (coming > 0 && !recent.isEmpty() && bytes + coming > budget) {
            evictOldest();
        }
        QList<QPointF> samples = source->decode(name);
        bytes += samples.size() * qint64(sizeof(QPointF));
        decoded.insert(name, samples);
        recent.append(name);
        while (bytes > budget && recent.size() > 1) {
            evictOldest();
        }
        return samples;
    }

    void evictOldest()
    {
        bytes -= decoded.take(recent.takeFirst()).size() * qint64(sizeof(QPointF));
    }
};

} // namespace

struct LogFieldData::Shared
{
    QHash<QString, QList<QPointF>> stored;
    std::shared_ptr<Lazy> lazy;
};

LogFieldData::LogFieldData()
    : d(std::make_shared<Shared>())
{
}

bool LogFieldData::isEmpty() const
{
    return d->stored.isEmpty() && !(d->lazy && !d->lazy->source->names().isEmpty());
}

bool LogFieldData::contains(const QString &name) const
{
    return d->stored.contains(name) || (d->lazy && d->lazy->source->contains(name));
}

QList<QPointF> LogFieldData::value(const QString &name) const
{
    if (const auto found = d->stored.constFind(name); found != d->stored.constEnd()) {
        return *found;
    }
    if (d->lazy && d->lazy->source->contains(name)) {
        return d->lazy->value(name);
    }
    return {};
}

QStringList LogFieldData::keys() const
{
    QStringList names = d->stored.keys();
    if (d->lazy) {
        const QSet<QString> stored(names.cbegin(), names.cend());
        const QStringList lazyNames = d->lazy->source->names();
        std::copy_if(lazyNames.cbegin(), lazyNames.cend(), std::back_inserter(names),
                     [&stored](const QString &name) { return !stored.contains(name); });
    }
    return names;
}

void LogFieldData::insert(const QString &name, const QList<QPointF> &samples)
{
    detach();
    d->stored.insert(name, samples);
}

void LogFieldData::setSource(std::unique_ptr<Source> source, qint64 cacheBytes)
{
    detach();
    if (!source) {
        d->lazy.reset();
        return;
    }
    d->lazy = std::make_shared<Lazy>();
    d->lazy->source = std::move(source);
    d->lazy->budget = cacheBytes;
}

void LogFieldData::detach()
{
    if (d.use_count() > 1) {
        d = std::make_shared<Shared>(*d);
    }
}
