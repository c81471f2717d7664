#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

// Where the log-reader tests put the logs they write, and the damage they do to them.
class LogFileFixture
{
public:
    explicit LogFileFixture(const QString &suffix) : _suffix(suffix) {}

    bool isValid() const { return _dir.isValid(); }
    QString path(const QString &name) const { return _dir.filePath(name); }

    // Writes the bytes into a new file of the folder; empty when it cannot.
    QString save(const QByteArray &bytes)
    {
        const QString file = path(QStringLiteral("log%1.%2").arg(++_files).arg(_suffix));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            return QString();
        }
        return file;
    }

    void removeLast() { QFile::remove(path(QStringLiteral("log%1.%2").arg(_files).arg(_suffix))); }

    // A copy with, by the round, 8 flipped bytes, the end cut off, or a stretch repeated.
    static QByteArray damaged(const QByteArray &log, int round, QRandomGenerator &random)
    {
        QByteArray copy = log;
        switch (round % 3) {
        case 0:
            for (int i = 0; i < 8; ++i) {
                copy[int(random.bounded(copy.size()))] = char(random.bounded(256));
            }
            break;
        case 1:
            copy.truncate(int(random.bounded(copy.size())));
            break;
        default: {
            const int at = int(random.bounded(copy.size()));
            copy.insert(at, copy.mid(at, int(random.bounded(1, 200))));
            break;
        }
        }
        return copy;
    }

private:
    QTemporaryDir _dir;
    QString _suffix;
    int _files = 0;
};
