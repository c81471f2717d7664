#pragma once

#include "NTRIPTransport.h"
#include "NTRIPTransportConfig.h"
#include "RTCMParser.h"

#include <QtCore/QTimer>
#include <QtNetwork/QSslError>

#include <chrono>

class QTcpSocket;

struct NTRIPTransportTimings
{
    // Covers the TCP/TLS connection and the wait for the caster's answer.
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds dataWatchdog{30000};
};

// The NTRIP 2.0 client over TCP or TLS: sends the request, judges the answer (HTTP or
// ICY), then frames the RTCM stream, filtered by message number.
class NTRIPHttpTransport : public NTRIPTransport
{
    Q_OBJECT

public:
    static constexpr qsizetype kMaxHeaderBytes = 0x8000;
    // Caster texts shown to the user are cut to this many characters.
    static constexpr qsizetype kMaxCasterText = 200;

    NTRIPHttpTransport(const NTRIPTransportConfig &config, QObject *parent = nullptr,
                       NTRIPTransportTimings timings = {});
    ~NTRIPHttpTransport() override;

    void start() override;
    void stop() override;
    void sendNMEA(const QByteArray &sentence) override;
    void setWhitelist(const QList<int> &ids) override;

    struct StatusLine
    {
        int code = 0;
        QString reason;
        bool valid = false;
    };
    static StatusLine parseStatusLine(const QString &line);
    // Caster text as plain text: markup and control characters gone, white space
    // simplified, at most kMaxCasterText characters.
    static QString plainCasterText(const QString &text);
    static QString certificateFingerprint(const QSslCertificate &certificate);

private:
    void _sendHttpRequest();
    void _onConnectionTimeout();
    void _onDataWatchdog();
    void _onSslErrors(const QList<QSslError> &errors);
    void _onSocketError();
    void _onDisconnected();
    void _handleRtcmData();
    void _handleHttpResponse();
    void _accept(const QByteArray &trailing);
    void _reject(NTRIPErrors::NTRIPError code, const QString &detail);
    void _feedBody(const QByteArray &data);
    void _parseRtcm(const QByteArray &data);

    NTRIPTransportConfig _config;
    NTRIPTransportTimings _timings;
    QTcpSocket *_socket = nullptr;
    QTimer _connectTimer;
    QTimer _dataWatchdog;
    RTCMParser _parser;
    bool _handshakeDone = false;
    bool _stopped = false;
    qint64 _acceptedAtMs = 0;
    QByteArray _answer;

    // Chunked transfer coding, taken off before the RTCM parser.
    enum class ChunkState { Size, Data, DataEnd, Trailer };
    bool _chunked = false;
    ChunkState _chunkState = ChunkState::Size;
    QByteArray _chunkLine;
    qint64 _chunkRemaining = 0;
};
