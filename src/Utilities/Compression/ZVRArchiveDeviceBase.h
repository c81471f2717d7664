#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>
#include <QtCore/QString>

#include <memory>

struct archive;

namespace ZVRlibarchive {
struct DeviceClient;
}

// A read-only, sequential device over the data of a libarchive reader, which takes its
// compressed bytes from a source device: a file or resource opened from a path, or a
// device the creator keeps open. Subclasses set up the reader. Failures are told by
// errorString().
class ZVRArchiveDeviceBase : public QIODevice
{
    Q_OBJECT

public:
    ~ZVRArchiveDeviceBase() override;

    bool isSequential() const override { return true; }
    void close() override;

    QString formatName() const { return _formatName; }
    QString filterName() const { return _filterName; }

protected:
    explicit ZVRArchiveDeviceBase(const QString &sourcePath, QObject *parent = nullptr);
    // source stays the caller's: open, alive while this device is used, never closed here.
    explicit ZVRArchiveDeviceBase(QIODevice *source, QObject *parent = nullptr);

    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

    virtual bool initArchive() = 0;
    virtual bool prepareForReading() = 0;
    virtual bool isReady() const = 0;
    virtual void resetState();

    bool initSourceFromPath();
    // Opens _archive (created by initArchive) on the source.
    bool openArchive();
    void captureFormatInfo();
    void freeArchive();

    QString _sourcePath;
    QIODevice *_source = nullptr;
    bool _ownsSource = false;
    std::unique_ptr<QIODevice> _ownedSource;
    std::unique_ptr<ZVRlibarchive::DeviceClient> _client;
    struct archive *_archive = nullptr;
    QByteArray _resourceData;
    bool _eof = false;
    QString _formatName;
    QString _filterName;
};
