#pragma once

#include "ZVRArchiveDeviceBase.h"

// Reads a single compressed stream (gzip, xz, zstd, bzip2, lz4 and every other filter
// libarchive knows) as plain data, decompressing lazily one block at a time. Open it
// ReadOnly; a damaged stream ends in read() returning -1 with errorString() set.
class ZVRDecompressDevice : public ZVRArchiveDeviceBase
{
    Q_OBJECT

public:
    explicit ZVRDecompressDevice(const QString &sourcePath, QObject *parent = nullptr);
    explicit ZVRDecompressDevice(QIODevice *source, QObject *parent = nullptr);
    ~ZVRDecompressDevice() override;

    bool open(OpenMode mode) override;

protected:
    bool initArchive() override;
    bool prepareForReading() override;
    bool isReady() const override { return _ready; }
    void resetState() override;

private:
    bool _ready = false;
};
