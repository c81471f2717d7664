#pragma once

#include "OsmBuilding.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <atomic>
#include <functional>
#include <string>

ZVR_DECLARE_LOGGING_CATEGORY(OsmParserThreadLog)

class QThread;

// Reads an OSM XML file on a worker thread of its own into building footprints, their
// bounds and a reference point. Requests are numbered; each successful one is answered by
// fileParsed with its own result. A newer request, and destruction, stop a parse in
// progress at the next OSM object.
// Thread: lives on its worker thread; requestParse and the destructor are called from the
// thread that created it, everything else runs on the worker.
class OsmParserThread : public QObject
{
    Q_OBJECT

public:
    // The parent is not used: the object lives on its own thread and its owner deletes it.
    explicit OsmParserThread(QObject *parent = nullptr);
    ~OsmParserThread() override;

    // Queues a parse of filePath; any earlier request still queued or running is dropped.
    void requestParse(quint64 request, const QString &filePath);

    // The parse of a file's bytes, on the calling thread: null when they are no OSM XML, hold
    // neither a box nor a node, or cancelled answered true at one of their objects. error, when
    // given, receives the reader's reason for a refusal (empty when the bytes hold no map).
    static OsmParseResultPtr parseXml(std::string bytes, const std::function<bool()> &cancelled = {},
                                      QString *error = nullptr);

signals:
    // Emitted on the worker thread; result is null when isValid is false, and error then
    // says why, in words for the user.
    void fileParsed(quint64 request, bool isValid, OsmParseResultPtr result, const QString &error);
    void startThread(quint64 request, const QString &filePath);

private slots:
    void _parseOsmFile(quint64 request, const QString &filePath);

private:
    bool _cancelled(quint64 request) const;

    QThread *_thread = nullptr;
    std::atomic<quint64> _latestRequest{0};
    std::atomic<bool> _stopping{false};
    bool _mapLoaded = false; // worker thread only: chooses the message for an empty path
};
