#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <gst/gst.h>

#include <atomic>
#include <mutex>
#include <thread>

typedef struct _GstRTSPServer GstRTSPServer;

// A live test picture, encoded with a key frame every 0.5 s, sent to 127.0.0.1 only.
class LoopbackVideoSource
{
public:
    // UdpH264Apart: H.264 whose parameter sets travel in packets of their own, as some cameras
    // send them.
    enum Kind { UdpH264, UdpH265, MpegTsUdp, MpegTsTcp, UdpH264Apart };

    // port 0 picks a free one.
    explicit LoopbackVideoSource(Kind kind, quint16 port = 0);
    ~LoopbackVideoSource();
    Q_DISABLE_COPY_MOVE(LoopbackVideoSource)

    bool start();
    // Stops sending: the receiver sees the stream stall (or end, over TCP).
    void stop();
    bool running() const { return _pipeline != nullptr; }
    // UdpH264Apart only: packets carrying a PPS are dropped while set, so a receiver can
    // see the SPS without its PPS.
    void setWithholdPps(bool withhold) { _withholdPps.store(withhold); }
    quint16 port() const { return _port; }
    // The address a receiver plays.
    QString uri() const;

    static quint16 freePort(bool tcp);

private:
    static GstPadProbeReturn _dropPps(GstPad *pad, GstPadProbeInfo *info, gpointer data);
    Kind _kind;
    quint16 _port;
    GstElement *_pipeline = nullptr;
    std::atomic<bool> _withholdPps{false};
};

// An RTSP server on 127.0.0.1 serving the test picture (H.264) under /test, with basic
// authentication when a user is given. Runs its own GLib main loop on a thread.
class LoopbackRtspServer
{
public:
    explicit LoopbackRtspServer(const QString &user = {}, const QString &password = {}, quint16 port = 0);
    ~LoopbackRtspServer();
    Q_DISABLE_COPY_MOVE(LoopbackRtspServer)

    // The path the picture is served under, "/test" unless set before start().
    void setMountPath(const QString &path) { _mountPaths = {path}; }
    // The same picture under each path, as a camera's visible and thermal streams.
    void setMountPaths(const QStringList &paths) { _mountPaths = paths; }
    bool start();
    // Closes the port and drops every client.
    void stop();
    // Keeps the session open but sends no pictures while silent, as a relay that stops
    // forwarding does.
    void setSilent(bool silent);
    quint16 port() const { return _port; }
    // The first path's address; uris() gives one for each path.
    QString uri(bool withCredentials = true) const;
    QStringList uris(bool withCredentials = true) const;

private:
    QString _user;
    QString _password;
    QStringList _mountPaths{QStringLiteral("/test")};
    quint16 _port;
    GMainContext *_context = nullptr;
    GMainLoop *_loop = nullptr;
    GstRTSPServer *_server = nullptr;
    GSource *_source = nullptr;
    std::thread _thread;
    // The shared media's pipeline, once a client has asked for it (set on the server's thread).
    std::mutex _mediaMutex;
    GstElement *_mediaElement = nullptr;
    bool _silent = false;
};

// What GStreamer reads back from a recording.
struct RecordingReadBack
{
    bool readable = false;
    qint64 durationMs = 0;
    int frames = 0;
    bool firstFrameIsKey = false;
};
RecordingReadBack readRecording(const QString &path);
