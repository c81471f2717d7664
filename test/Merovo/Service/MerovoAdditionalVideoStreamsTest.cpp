#include "LogCapture.h"
#include "LoopbackCloud.h"
#include "MerovoAdditionalVideoStreams.h"
#include "MerovoSocketClient.h"
#include "TestWait.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QUrlQuery>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Streams = MerovoAdditionalVideoStreams;

class MerovoAdditionalVideoStreamsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void seedingDropsDuplicatesAndKeepsRunValues();
    void eventsFollowTheStream();
    void commands();

private:
    bool _connectSocket();
    QVariant _value(int row, int role) const { return _streams->data(_streams->index(row), role); }
    void _event(const QString &name, const QJsonObject &argument) { _cloud->sendEvent(name, argument); }

    std::unique_ptr<LoopbackCloud> _cloud;
    std::unique_ptr<MerovoSocketClient> _socket;
    std::unique_ptr<Streams> _streams;
};

namespace {
const QString kStreamsTower = QStringLiteral("tower-a");

QJsonObject streamEntry(const QString &id, const QString &name, bool enabled)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("enabled"), enabled}};
}

QJsonObject streamEvent(const QString &stream, const QString &tower = kStreamsTower)
{
    QJsonObject argument{{QStringLiteral("stream_id"), stream}};
    if (!tower.isEmpty()) {
        argument.insert(QStringLiteral("tower_id"), tower);
    }
    return argument;
}
} // namespace

void MerovoAdditionalVideoStreamsTest::init()
{
    _cloud = std::make_unique<LoopbackCloud>();
    QVERIFY(_cloud->start());
    _socket = std::make_unique<MerovoSocketClient>(_cloud->websocketUrl(), QStringLiteral("org-1"));
    _streams = std::make_unique<Streams>(_socket.get(), QUrl(QStringLiteral("rtsp://127.0.0.1:8554/relay?vt=stale")),
                                         MerovoIdentifier<MerovoTowerIdTag>(kStreamsTower));
    new QAbstractItemModelTester(_streams.get(), QAbstractItemModelTester::FailureReportingMode::QtTest, _streams.get());
    _streams->setTerminalStreams({streamEntry("cam2", "Thermal", true), streamEntry("cam3", "Rear", false)});
}

void MerovoAdditionalVideoStreamsTest::cleanup()
{
    _streams.reset();
    _socket.reset();
    _cloud.reset();
}

bool MerovoAdditionalVideoStreamsTest::_connectSocket()
{
    _socket->connectToServer();
    return TestWait::until([this] { return _socket->state() == MerovoSocketClient::State::Connected; });
}

void MerovoAdditionalVideoStreamsTest::seedingDropsDuplicatesAndKeepsRunValues()
{
    QVERIFY(_connectSocket());
    QJsonObject publishing = streamEvent(QStringLiteral("cam2"));
    publishing.insert(QStringLiteral("stream_video_token"), QStringLiteral("tok2"));
    _event(QStringLiteral("tower:additional_video_is_publishing"), publishing);
    QTRY_VERIFY(_value(0, Streams::RunningRole).toBool());

    LogCapture log(QStringLiteral("Merovo.debug=true"));
    QSignalSpy resets(_streams.get(), &QAbstractItemModel::modelReset);
    _streams->setTerminalStreams({streamEntry("cam2", "Thermal IR", true), QJsonValue(7), streamEntry("", "nameless", true),
                                  streamEntry("cam2", "Copy", false), QJsonObject{{QStringLiteral("id"), QStringLiteral("cam4")}}});
    QCOMPARE(resets.count(), 1);
    QCOMPARE(_streams->rowCount(), 2);
    QCOMPARE(log.count(QStringLiteral("duplicate_stream_id")), 1);
    // The record's values are taken, the run-time ones kept; a dropped id loses its row.
    QCOMPARE(_value(0, Streams::NameRole).toString(), QStringLiteral("Thermal IR"));
    QVERIFY(_value(0, Streams::RunningRole).toBool());
    QCOMPARE(_value(0, Streams::MediaUrlRole).toUrl(),
             QUrl(QStringLiteral("rtsp://127.0.0.1:8554/relay/tower-a_-_-_cam2?vt=tok2")));
    QCOMPARE(_value(1, Streams::StreamIdRole).toString(), QStringLiteral("cam4"));
    QCOMPARE(_value(1, Streams::EnabledRole).toBool(), false);
    QVERIFY(!_value(2, Streams::NameRole).isValid());
    QVERIFY(!_value(0, Qt::DisplayRole).isValid());
}

void MerovoAdditionalVideoStreamsTest::eventsFollowTheStream()
{
    QVERIFY(_connectSocket());
    QSignalSpy changes(_streams.get(), &QAbstractItemModel::dataChanged);
    LogCapture log(QStringLiteral("Merovo.debug=true"));
    const auto roles = [&changes](int i) { return changes.at(i).at(2).value<QList<int>>(); };

    // Publishing without a token runs with no address; the token fills it in later.
    _event(QStringLiteral("tower:additional_video_is_publishing"), streamEvent(QStringLiteral("cam2")));
    QTRY_COMPARE(changes.count(), 1);
    QCOMPARE(roles(0), QList<int>{Streams::RunningRole});
    QVERIFY(_value(0, Streams::MediaUrlRole).toUrl().isEmpty());
    QJsonObject withToken = streamEvent(QStringLiteral("cam2"));
    withToken.insert(QStringLiteral("stream_video_token"), QStringLiteral("a/b"));
    _event(QStringLiteral("tower:additional_video_is_publishing"), withToken);
    QTRY_COMPARE(changes.count(), 2);
    QCOMPARE(roles(1), QList<int>{Streams::MediaUrlRole});
    const QUrl url = _value(0, Streams::MediaUrlRole).toUrl();
    QCOMPARE(QUrlQuery(url).allQueryItemValues(QStringLiteral("vt"), QUrl::FullyDecoded), QStringList{"a/b"});

    // A play error without tower id is taken; it leaves the run as it was.
    QJsonObject error = streamEvent(QStringLiteral("cam2"), QString());
    error.insert(QStringLiteral("error_message"), QStringLiteral("Camera busy"));
    _event(QStringLiteral("towers:additional_video_play_error"), error);
    QTRY_COMPARE(changes.count(), 3);
    QCOMPARE(roles(2), QList<int>{Streams::ErrorMessageRole});
    QCOMPARE(_value(0, Streams::ErrorMessageRole).toString(), QStringLiteral("Camera busy"));
    QVERIFY(_value(0, Streams::RunningRole).toBool());
    QCOMPARE(_value(0, Streams::MediaUrlRole).toUrl(), url);

    // Other towers, a publishing event without tower id and unknown streams change nothing.
    _event(QStringLiteral("tower:additional_video_stopped"), streamEvent(QStringLiteral("cam2"), QStringLiteral("tower-x")));
    _event(QStringLiteral("tower:additional_video_stopped"), streamEvent(QStringLiteral("cam2"), QString()));
    _event(QStringLiteral("tower:additional_video_stopped"), streamEvent(QStringLiteral("cam9")));

    // "stopped" forgets the token: publishing again without one has no address.
    _event(QStringLiteral("tower:additional_video_stopped"), streamEvent(QStringLiteral("cam2")));
    QTRY_COMPARE(changes.count(), 4);
    QCOMPARE(roles(3), (QList<int>{Streams::RunningRole, Streams::MediaUrlRole}));
    QCOMPARE(log.count(QStringLiteral("tower_mismatch")), 2);
    QCOMPARE(log.count(QStringLiteral("unknown_stream")), 1);
    QCOMPARE(_value(0, Streams::ErrorMessageRole).toString(), QStringLiteral("Camera busy"));
    _event(QStringLiteral("tower:additional_video_is_publishing"), streamEvent(QStringLiteral("cam2")));
    QTRY_COMPARE(changes.count(), 5);
    QVERIFY(_value(0, Streams::RunningRole).toBool());
    QVERIFY(_value(0, Streams::MediaUrlRole).toUrl().isEmpty());
    QCOMPARE(log.count(QStringLiteral("a/b")), 0);
}

void MerovoAdditionalVideoStreamsTest::commands()
{
    // Without the operate right nothing happens, not even a record.
    LogCapture log(QStringLiteral("Merovo.debug=true"));
    _streams->startStream(QStringLiteral("cam2"));
    QCOMPARE(log.count(QStringLiteral("additionalVideo")), 0);

    // Not connected: the row shows why.
    _streams->setCanOperate(true);
    _streams->startStream(QStringLiteral("cam2"));
    QCOMPARE(_value(0, Streams::ErrorMessageRole).toString(), QStringLiteral("Failed to send the additional video stream command"));
    _streams->startStream(QStringLiteral("nope"));
    QCOMPARE(log.count(QStringLiteral("unknown_stream")), 1);

    // Sent: the error clears; the run follows the terminal's answer, not the command.
    QVERIFY(_connectSocket());
    _streams->startStream(QStringLiteral("cam2"));
    QVERIFY(_value(0, Streams::ErrorMessageRole).toString().isEmpty());
    QVERIFY(!_value(0, Streams::RunningRole).toBool());
    QTRY_VERIFY(_value(0, Streams::RunningRole).toBool());
    QCOMPARE(_value(0, Streams::MediaUrlRole).toUrl(),
             QUrl(QStringLiteral("rtsp://127.0.0.1:8554/relay/tower-a_-_-_cam2?vt=extra-token-cam2")));
    _streams->stopStream(QStringLiteral("cam2"));
    QTRY_VERIFY(!_value(0, Streams::RunningRole).toBool());
    const QList<QJsonObject> sent = _cloud->videoCommands();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).value(QStringLiteral("event")).toString(), QStringLiteral("tower:play_additional_video"));
    QCOMPARE(sent.at(1).value(QStringLiteral("event")).toString(), QStringLiteral("tower:stop_additional_video"));
    QCOMPARE(sent.at(1).value(QStringLiteral("tower_id")).toString(), kStreamsTower);
    QCOMPARE(sent.at(1).value(QStringLiteral("stream_id")).toString(), QStringLiteral("cam2"));

    // The socket client gone.
    _socket.reset();
    _streams->startStream(QStringLiteral("cam3"));
    QCOMPARE(_value(1, Streams::ErrorMessageRole).toString(), QStringLiteral("Not connected to the Merovo server"));
}

QTEST_MAIN(MerovoAdditionalVideoStreamsTest)
#include "MerovoAdditionalVideoStreamsTest.moc"
