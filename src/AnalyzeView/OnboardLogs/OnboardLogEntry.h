#pragma once

#include <QtCore/QBitArray>
#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQmlIntegration/qqmlintegration.h>

// One log stored on the vehicle, as a row of the onboard log list.
class ZVROnboardLogEntry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by OnboardLogController")
    Q_PROPERTY(uint id READ id NOTIFY idChanged)
    Q_PROPERTY(QDateTime time READ time NOTIFY timeChanged)
    Q_PROPERTY(uint size READ size NOTIFY sizeChanged)
    Q_PROPERTY(QString sizeStr READ sizeStr NOTIFY sizeChanged)
    Q_PROPERTY(bool received READ received NOTIFY receivedChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)

public:
    ZVROnboardLogEntry(uint logId, const QDateTime &dateTime = QDateTime(), uint logSize = 0, bool received = false,
                       QObject *parent = nullptr);
    ~ZVROnboardLogEntry() override;

    uint id() const { return _logID; }
    uint size() const { return _logSize; }
    QString sizeStr() const;
    QDateTime time() const { return _logTimeUTC; }
    bool received() const { return _received; }
    bool selected() const { return _selected; }
    QString status() const { return _status; }
    QString ftpPath() const { return _ftpPath; }

    void setId(uint id);
    void setSize(uint size);
    void setTime(const QDateTime &time);
    void setReceived(bool received);
    void setSelected(bool selected);
    void setStatus(const QString &status);
    void setFtpPath(const QString &path) { _ftpPath = path; }

signals:
    void idChanged();
    void timeChanged();
    void sizeChanged();
    void receivedChanged();
    void selectedChanged();
    void statusChanged();

private:
    uint _logID = 0;
    uint _logSize = 0;
    QDateTime _logTimeUTC;
    bool _received = false;
    bool _selected = false;
    QString _status;
    QString _ftpPath;
};

// The state of the one log being downloaded over the log messages.
class OnboardLogDownloadData
{
public:
    static constexpr uint kBinBytes = 90; // payload of one LOG_DATA
    static constexpr uint kChunkBins = 2048;
    static constexpr uint kChunkBytes = kBinBytes * kChunkBins;

    explicit OnboardLogDownloadData(ZVROnboardLogEntry *entry);
    ~OnboardLogDownloadData();
    Q_DISABLE_COPY_MOVE(OnboardLogDownloadData)

    // Bins of chunk `chunk` of a log of `logSize` bytes.
    static uint binsInChunk(uint logSize, uint chunk);
    static uint chunkCount(uint logSize);

    void advanceChunk();
    bool chunkEquals(bool value) const;

    uint32_t logId = 0;
    ZVROnboardLogEntry *entry = nullptr;
    QBitArray chunkTable;
    uint currentChunk = 0;
    QFile file;
    QString fileName;
    uint32_t written = 0;
    // A chunk could not be written (a full disk): the file is not the log.
    bool writeFailed = false;
    uint32_t statusWritten = 0;
    quint64 rateBytes = 0;
    double rateAverage = 0.0;
    QElapsedTimer elapsed;
};
