#include "FileSizeLimit.h"
#include "LoopbackHttpServer.h"
#include "TestWait.h"
#include "ZVRFileDownload.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cerrno>
#include <cstring>

namespace {

const QByteArray kGzipHello("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff\xcb\x48\xcd\xc9\xc9\x57\xa8\x4a\xcd\x29\x4b\x2c"
                            "\xca\xe7\xca\x18\xe5\x41\x79\x00\x34\xd1\x44\x7a\x18\x01\x00\x00", 38);
const QByteArray kHelloPlain = QByteArray("hello zelvaro\n").repeated(20);
// SHA-256 of "payload"
const QString kPayloadSha = QStringLiteral("239f59ed55e737c77147cf55ad0c1b030b6d7ee748a7426952f9b852d5a935e5");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

QStringList capturedMessages;
QtMessageHandler previousHandler = nullptr;

void captureHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    capturedMessages.append(message);
    if (type != QtDebugMsg && previousHandler) {
        previousHandler(type, context, message);
    }
}

} // namespace

class ZVRFileDownloadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void completesWithAndWithoutLength_data();
    void completesWithAndWithoutLength();
    void defaultPathComesFromUrl_data();
    void defaultPathComesFromUrl();
    void logsCarryNoSecrets();
    void readsCompiledInResources();
    void redirectNotFollowedWhenOff();
    void httpErrorKeepsItsText();
    void connectionRefused();
    void silentServerTimesOut();
    void fullDiskGivesTheReason();
    void cancelOnTheErrorEndsTheReplyOnce();
    void cancelGivesOneFinished();
    void cancelWhenIdleEmitsNothing();
    void startRefusals();
    void hashCheck_data();
    void hashCheck();
    void decompression_data();
    void decompression();
    void failedDecompressionHandsOverCompressedFile();
    void plantedLinkIsReplacedNotFollowed();
    void byteCap_data();
    void byteCap();

private:
    QString path(const QString &name) const { return _dir->filePath(name); }
    QStringList leftovers() const;

    LoopbackHttpServer *_server = nullptr;
    std::unique_ptr<QTemporaryDir> _dir;
};

void ZVRFileDownloadTest::initTestCase()
{
    qRegisterMetaType<ZVRFileDownload::State>();
}

void ZVRFileDownloadTest::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
    _server = new LoopbackHttpServer(this);
    QVERIFY(_server->start());
    _server->setBody(QStringLiteral("/payload"), "payload");
}

void ZVRFileDownloadTest::cleanup()
{
    delete _server;
    _server = nullptr;
    _dir.reset();
}

QStringList ZVRFileDownloadTest::leftovers() const
{
    return QDir(_dir->path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void ZVRFileDownloadTest::completesWithAndWithoutLength_data()
{
    QTest::addColumn<bool>("withLength");
    QTest::newRow("with length") << true;
    QTest::newRow("without length") << false;
}

void ZVRFileDownloadTest::completesWithAndWithoutLength()
{
    QFETCH(bool, withLength);
    LoopbackHttpServer::Response response;
    response.body = QByteArray(200000, 'z');
    response.sendContentLength = withLength;
    _server->setResponse(QStringLiteral("/big.bin"), response);

    ZVRFileDownload download;
    download.setOutputPath(path(QStringLiteral("out/big.bin")));
    QSignalSpy finished(&download, &ZVRFileDownload::finished);
    QVERIFY(download.start(_server->url(QStringLiteral("/big.bin")).toString()));
    QVERIFY(download.running());
    QVERIFY(TestWait::forSignals(finished));

    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), true);
    QCOMPARE(finished.first().at(1).toString(), path(QStringLiteral("out/big.bin")));
    QCOMPARE(finished.first().at(2).toString(), QString());
    QCOMPARE(download.state(), ZVRFileDownload::State::Completed);
    QCOMPARE(readAll(path(QStringLiteral("out/big.bin"))), response.body);
    QCOMPARE(download.bytesReceived(), qint64(response.body.size()));
    if (withLength) {
        QCOMPARE(download.progress(), 1.0);
        QCOMPARE(download.totalBytes(), qint64(response.body.size()));
    }
    QCOMPARE(QDir(path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("big.bin")});
}

void ZVRFileDownloadTest::defaultPathComesFromUrl_data()
{
    QTest::addColumn<QString>("urlPath");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("name and query") << QStringLiteral("/files/data.bin?token=abc") << QStringLiteral("data.bin");
    QTest::newRow("trailing slash") << QStringLiteral("/files/") << QStringLiteral("DownloadedFile");
    QTest::newRow("encoded dots") << QStringLiteral("/files/%2E%2E") << QStringLiteral("DownloadedFile");
}

void ZVRFileDownloadTest::defaultPathComesFromUrl()
{
    QFETCH(QString, urlPath);
    QFETCH(QString, fileName);
    for (const QString &served : {QStringLiteral("/"), QStringLiteral("/files/"), QStringLiteral("/files/data.bin")}) {
        _server->setBody(served, "named");
    }

    ZVRFileDownload download;
    QSignalSpy finished(&download, &ZVRFileDownload::finished);
    QVERIFY(download.start(QStringLiteral("http://127.0.0.1:%1%2").arg(_server->port()).arg(urlPath)));
    QVERIFY(TestWait::forSignals(finished));
    const QString expected = QDir(ZVRFileDownload::defaultDownloadDirectory()).filePath(fileName);
    QCOMPARE(download.localPath(), expected);
    QVERIFY(!expected.startsWith(QDir::tempPath()));
    QCOMPARE(finished.first().at(1).toString(), expected);
    QVERIFY(QFile::exists(expected));
    QFile::remove(expected);
}

void ZVRFileDownloadTest::logsCarryNoSecrets()
{
    QLoggingCategory::setFilterRules(QStringLiteral("Utilities.ZVRFileDownload.debug=true"));
    capturedMessages.clear();
    previousHandler = qInstallMessageHandler(captureHandler);

    _server->setBody(QStringLiteral("/secret.bin"), "x");
    QUrl url = _server->url(QStringLiteral("/secret.bin"));
    url.setUserName(QStringLiteral("pilot"));
    url.setPassword(QStringLiteral("hunter2"));
    url.setQuery(QStringLiteral("token=abc123"));
    ZVRFileDownload download;
    download.setOutputPath(path(QStringLiteral("secret.bin")));
    QSignalSpy finished(&download, &ZVRFileDownload::finished);
    QVERIFY(download.start(url.toString()));
    QVERIFY(TestWait::forSignals(finished));

    qInstallMessageHandler(previousHandler);
    QLoggingCategory::setFilterRules(QString());
    const QString all = capturedMessages.join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("Starting download:")), qPrintable(all));
    QVERIFY2(!all.contains(QStringLiteral("abc123")), qPrintable(all));
    QVERIFY2(!all.contains(QStringLiteral("hunter2")), qPrintable(all));
}

void ZVRFileDownloadTest::readsCompiledInResources()
{
    for (const QString &source : {QStringLiteral(":/zvrtest/hello.txt"), QStringLiteral("qrc:/zvrtest/hello.txt")}) {
        ZVRFileDownload download;
        download.setOutputPath(path(QStringLiteral("hello.txt")));
        QSignalSpy finished(&download, &ZVRFileDownload::finished);
        QVERIFY2(download.start(source), qPrintable(download.errorString()));
        QVERIFY(TestWait::forSignals(finished));
        QVERIFY2(finished.first().at(0).toBool(), qPrintable(finished.first().at(2).toString()));
        QCOMPARE(readAll(path(QStringLiteral("hello.txt"))), QByteArray("compiled in\n"));
    }
}

void ZVRFileDownloadTest::redirectNotFollowedWhenOff()
{
    _server->setRedirect(QStringLiteral("/moved"), 301, _server->url(QStringLiteral("/payload")).toEncoded());
    ZVRFileDownload download;
    download.setOutputPath(path(QStringLiteral("moved.bin")));
    QSignalSpy finished(&download, &ZVRFileDownload::finished);
    ZVRNetworkHelper::RequestConfig config;
    config.followRedirects = false;
    QVERIFY(download.start(_server->url(QStringLiteral("/moved")).toString(), config));
    QVERIFY(TestWait::forSignals(finished));

    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), false);
    QCOMPARE(finished.first().at(1).toString(), QString());
    QCOMPARE(finished.first().at(2).toString(), QStringLiteral("HTTP error 301: Moved Permanently"));
    QCOMPARE(download.errorString(), QStringLiteral("HTTP error 301: Moved Permanently"));
    QCOMPARE(download.state(), ZVRFileDownload::State::Failed);
    QCOMPARE(_server->requestCount(QStringLiteral("/payload")), 0);
    QVERIFY(leftovers().isEmpty());
}

void ZVRFileDownloadTest::httpErrorKeepsItsText()
{
    // An earlier good file survives the failed download.
    QVERIFY(writeFile(path(QStringLiteral("missing.bin")), "earlier"));
    ZVRFileDownload download;
    download.setOutputPath(path(QStringLiteral("missing.bin")));
    download.setExpectedHash(kPayloadSha);
    QSignalSpy finished(&download, &ZVRFileDownload::finished);
    QSignalSpy errors(&download, &ZVRFileDownload::errorStringChanged);
    QVERIFY(download.start(_server->url(QStringLiteral("/missing")).toString()));
    QVERIFY(TestWait::forSignals(finished));
    QCoreApplication::processEvents();

    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), false);
    QCOMPARE(finished.first().at(1).toString(), QString());
    const QString message = finished.first().at(2).toString();
    QVERIFY2(message.contains(QStringLiteral("Not Found")), qPrintable(message));
    QCOMPARE(download.errorString(), QStringLiteral("File not found (404)"));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(download.state(), ZVRFileDownload::State::Failed);
    QCOMPARE(readAll(path(QStringLiteral("missing.bin"))), QByteArray("earlier"));
    QCOMPARE(leftovers(), QStringList{QStringLiteral("missing.bin")});
}

void ZVRFileDownloadTest::connectionRefused()
{
    const QUrl url = _server->url(QStringLiteral("/payload"));
    _server->stop();

    ZVRFileDownload download;
    download.setOutputPath(path(QStringLiteral("refused.bin")));
    QSignalSpy finished(&download, &ZVRFileDownload::finished);
    QVERIFY(download.start(url.toString()));
    QVERIFY(TestWait::forSignals(finished));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), false);
    QCOMPARE(download.errorString(), QStringLiteral("Connection refused"));
    QVERIFY(!finished.first().at(2).toString().isEmpty());
    QVERIFY(leftovers().isEmpty());
}

void ZVRFileDownloadTest::silentServerTimesOut()
{
    // Qt ends a transfer that times out as if it were cancelled; nobody cancelled it.
    LoopbackHttpServer::Response silent;
    silent.body = "late";
    silent.delayMs = 600000;
    _server->setResponse(QStringLiteral("/silent"), silent);

    ZVRFileDownload download;
    download.setOutputPath(path(QStringLiteral("silent.bin")));
    QSignalSpy finished(&download, &ZVRFileDownload::finished);
    ZVRNetworkHelper::RequestConfig config;
    config.timeoutMs = 200;
    QVERIFY(download.start(_server->url(QStringLiteral("/silent")).toString(), config));
    QVERIFY(TestWait::forSignals(finished));
    QCoreApplication::processEvents();

    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first(), (QList<QVariant>{false, QString(), QStringLiteral("Connection timed out")}));
    QCOMPARE(download.errorString(), QStringLiteral("Connection timed out"));
    QCOMPARE(download.state(), ZVRFileDownload::State::Failed);
    QVERIFY(leftovers().isEmpty());
}

void ZVRFileDownloadTest::fullDiskGivesTheReason()
{
    _server->setBody(QStringLiteral("/large"), QByteArray(1024 * 1024, 'x'));
    QVERIFY(writeFile(path(QStringLiteral("large.bin")), "earlier"));

    ZVRFileDownload download;
    download.setOutputPath(path(QStringLiteral("large.bin")));
    QSignalSpy finished(&download, &ZVRFileDownload::finished);
    {
        const FileSizeLimit full(4096);
        QVERIFY(full.active());
        QVERIFY(download.start(_server->url(QStringLiteral("/large")).toString()));
        QVERIFY(TestWait::forSignals(finished));
    }
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), false);
    // The system's reason, not Qt's "Unknown error" of a write cut short.
    const QString message = finished.first().at(2).toString();
    QVERIFY2(message.startsWith(QStringLiteral("Failed to write downloaded file (")), qPrintable(message));
    QVERIFY2(message.endsWith(QStringLiteral("): ") + QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(message));
    QCOMPARE(readAll(path(QStringLiteral("large.bin"))), QByteArray("earlier"));
}

void ZVRFileDownloadTest::cancelOnTheErrorEndsTheReplyOnce()
{
    // A page that gives up as soon as the error text changes cancels while the reply is
    // between its error and its end: the reply ends once, without a second error from Qt.
    const QUrl url = _server->url(QStringLiteral("/payload"));
    _server->stop();

    ZVRFileDownload download;
    download.setOutputPath(path(QStringLiteral("refused.bin")));
    connect(&download, &ZVRFileDownload::errorStringChanged, &download, [&download](const QString &text) {
        if (!text.isEmpty() && download.running()) {
            download.cancel();
        }
    });
    QSignalSpy finished(&download, &ZVRFileDownload::finished);
    QTest::failOnWarning(QRegularExpression(QStringLiteral("must only be called once")));
    QVERIFY(download.start(url.toString()));
    QVERIFY(TestWait::forSignals(finished));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), false);
    QVERIFY(leftovers().isEmpty());
}

void ZVRFileDownloadTest::cancelGivesOneFinished()
{
    LoopbackHttpServer::Response stall;
    stall.body = QByteArray(100000, 's');
    stall.stall = true;
    _server->setResponse(QStringLiteral("/slow"), stall);

    ZVRFileDownload download;
    download.setOutputPath(path(QStringLiteral("slow.bin")));
    QSignalSpy finished(&download, &ZVRFileDownload::finished);
    QVERIFY(download.start(_server->url(QStringLiteral("/slow")).toString()));
    // Progress signals are throttled by Qt; the private partial file shows the body arriving.
    QTRY_VERIFY(leftovers().size() == 1 && QFileInfo(path(leftovers().first())).size() > 0);
    QVERIFY(leftovers().first().startsWith(QLatin1Char('.')));

    QStringList order;
    connect(&download, &ZVRFileDownload::stateChanged, this, [&order](ZVRFileDownload::State s) {
        order << QStringLiteral("state:%1").arg(static_cast<int>(s));
    });
    connect(&download, &ZVRFileDownload::runningChanged, this, [&order](bool r) { order << QStringLiteral("running:%1").arg(r); });
    connect(&download, &ZVRFileDownload::errorStringChanged, this, [&order](const QString &e) { order << e; });
    connect(&download, &ZVRFileDownload::finished, this, [&order](bool ok, const QString &p, const QString &m) {
        order << QStringLiteral("finished:%1:%2:%3").arg(ok).arg(p, m);
    });
    download.cancel();

    QCOMPARE(order, (QStringList{QStringLiteral("state:6"), QStringLiteral("running:0"), QStringLiteral("Download cancelled"),
                                 QStringLiteral("finished:0::Download cancelled")}));
    // Let the aborted reply deliver whatever it still has (the next download shows if it
    // reported anything later).
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(finished.count(), 1);
    QCOMPARE(download.state(), ZVRFileDownload::State::Cancelled);
    QVERIFY(leftovers().isEmpty());

    // The object can be used again.
    QVERIFY(download.start(_server->url(QStringLiteral("/payload")).toString()));
    QVERIFY(TestWait::forSignals(finished, 2));
    QCOMPARE(finished.count(), 2);
    QCOMPARE(finished.last().at(0).toBool(), true);
}

void ZVRFileDownloadTest::cancelWhenIdleEmitsNothing()
{
    ZVRFileDownload download;
    QSignalSpy state(&download, &ZVRFileDownload::stateChanged);
    QSignalSpy finished(&download, &ZVRFileDownload::finished);
    download.cancel();
    QCOMPARE(state.count(), 0);
    QCOMPARE(finished.count(), 0);
}

void ZVRFileDownloadTest::startRefusals()
{
    ZVRFileDownload download;
    QSignalSpy finished(&download, &ZVRFileDownload::finished);
    QVERIFY(!download.start(QString()));
    QCOMPARE(download.errorString(), QStringLiteral("Empty URL"));

    download.setOutputPath(path(QStringLiteral("blocked/x.bin")));
    QVERIFY(writeFile(path(QStringLiteral("blocked")), "a file where a folder should be"));
    QVERIFY(!download.start(_server->url(QStringLiteral("/payload")).toString()));
    QCOMPARE(download.errorString(), QStringLiteral("Cannot create output directory"));
    QCOMPARE(download.state(), ZVRFileDownload::State::Idle);

    download.setOutputPath(path(QStringLiteral("p.bin")));
    QVERIFY(download.start(_server->url(QStringLiteral("/payload")).toString()));
    QVERIFY(!download.start(_server->url(QStringLiteral("/payload")).toString()));
    QCOMPARE(download.state(), ZVRFileDownload::State::Downloading);
    QVERIFY(download.errorString().isEmpty());
    QVERIFY(TestWait::forSignals(finished));
    QCOMPARE(finished.count(), 1);
}

void ZVRFileDownloadTest::hashCheck_data()
{
    QTest::addColumn<QString>("expectedHash");
    QTest::addColumn<bool>("success");
    QTest::newRow("match") << kPayloadSha << true;
    QTest::newRow("match, upper case") << kPayloadSha.toUpper() << true;
    QTest::newRow("mismatch") << QString(64, QLatin1Char('0')) << false;
}

void ZVRFileDownloadTest::hashCheck()
{
    QFETCH(QString, expectedHash);
    QFETCH(bool, success);

    const QString target = path(QStringLiteral("payload.bin"));
    QVERIFY(writeFile(target, "earlier good file"));
    ZVRFileDownload download;
    download.setOutputPath(target);
    download.setExpectedHash(expectedHash);
    QSignalSpy finished(&download, &ZVRFileDownload::finished);
    QVERIFY(download.start(_server->url(QStringLiteral("/payload")).toString()));
    QVERIFY(TestWait::forSignals(finished));

    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), success);
    if (success) {
        QCOMPARE(readAll(target), QByteArray("payload"));
    } else {
        const QString text = QStringLiteral("Hash verification failed. Expected: %1, Got: %2").arg(expectedHash, kPayloadSha);
        QCOMPARE(finished.first().at(2).toString(), text);
        QCOMPARE(download.errorString(), text);
        QCOMPARE(readAll(target), QByteArray("earlier good file"));
    }
    QCOMPARE(leftovers(), QStringList{QStringLiteral("payload.bin")});
}

void ZVRFileDownloadTest::decompression_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("delivered");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("gz") << QStringLiteral("hello.txt.gz") << QStringLiteral("hello.txt") << kHelloPlain;
    QTest::newRow("tar.gz") << QStringLiteral("bundle.tar.gz") << QStringLiteral("bundle.tar.gz") << kGzipHello;
    QTest::newRow("zip") << QStringLiteral("bundle.zip") << QStringLiteral("bundle.zip") << kGzipHello;
}

void ZVRFileDownloadTest::decompression()
{
    QFETCH(QString, name);
    QFETCH(QString, delivered);
    QFETCH(QByteArray, content);

    _server->setBody(QLatin1Char('/') + name, kGzipHello);
    ZVRFileDownload download;
    download.setAutoDecompress(true);
    download.setOutputPath(path(name));
    QSignalSpy finished(&download, &ZVRFileDownload::finished);
    QVERIFY(download.start(_server->url(QLatin1Char('/') + name).toString()));
    QVERIFY(TestWait::forSignals(finished));

    QCOMPARE(finished.count(), 1);
    QVERIFY2(finished.first().at(0).toBool(), qPrintable(finished.first().at(2).toString()));
    QCOMPARE(finished.first().at(1).toString(), path(delivered));
    QCOMPARE(download.localPath(), path(delivered));
    QCOMPARE(readAll(path(delivered)), content);
    QCOMPARE(leftovers(), QStringList{delivered});
}

void ZVRFileDownloadTest::failedDecompressionHandsOverCompressedFile()
{
    _server->setBody(QStringLiteral("/broken.txt.gz"), QByteArray("\x1f\x8b\x08\x00garbage that is not deflate", 31));
    ZVRFileDownload download;
    download.setAutoDecompress(true);
    download.setOutputPath(path(QStringLiteral("broken.txt.gz")));
    QSignalSpy finished(&download, &ZVRFileDownload::finished);
    QVERIFY(download.start(_server->url(QStringLiteral("/broken.txt.gz")).toString()));
    QVERIFY(TestWait::forSignals(finished));

    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), false);
    QCOMPARE(finished.first().at(1).toString(), path(QStringLiteral("broken.txt.gz")));
    QVERIFY(finished.first().at(2).toString().startsWith(QStringLiteral("Decompression failed: ")));
    QCOMPARE(download.state(), ZVRFileDownload::State::Failed);
    QCOMPARE(leftovers(), QStringList{QStringLiteral("broken.txt.gz")});
}

void ZVRFileDownloadTest::plantedLinkIsReplacedNotFollowed()
{
    const QString victim = path(QStringLiteral("victim.txt"));
    const QString target = path(QStringLiteral("linked.bin"));
    QVERIFY(writeFile(victim, "precious"));
    QVERIFY(QFile::link(victim, target));

    ZVRFileDownload download;
    download.setOutputPath(target);
    QSignalSpy finished(&download, &ZVRFileDownload::finished);
    QVERIFY(download.start(_server->url(QStringLiteral("/payload")).toString()));
    QVERIFY(TestWait::forSignals(finished));
    QVERIFY(finished.first().at(0).toBool());
    QCOMPARE(readAll(victim), QByteArray("precious"));
    QVERIFY(!QFileInfo(target).isSymLink());
    QCOMPARE(readAll(target), QByteArray("payload"));
}

QTEST_GUILESS_MAIN(ZVRFileDownloadTest)
// A body over the cap fails whether or not its length was announced, and leaves nothing behind.
void ZVRFileDownloadTest::byteCap_data()
{
    QTest::addColumn<bool>("sendLength");
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<bool>("success");
    QTest::newRow("announced, over") << true << qint64(99) << false;
    QTest::newRow("unannounced, over") << false << qint64(99) << false;
    QTest::newRow("exactly the cap") << false << qint64(100) << true;
}

void ZVRFileDownloadTest::byteCap()
{
    QFETCH(bool, sendLength);
    QFETCH(qint64, cap);
    QFETCH(bool, success);
    LoopbackHttpServer::Response response;
    response.body = QByteArray(100, 'x');
    response.sendContentLength = sendLength;
    _server->setResponse(QStringLiteral("/big"), response);

    ZVRFileDownload download;
    download.setOutputPath(path(QStringLiteral("big.bin")));
    download.setMaxBytes(cap);
    QSignalSpy finished(&download, &ZVRFileDownload::finished);
    QVERIFY(download.start(_server->url(QStringLiteral("/big")).toString()));
    QVERIFY(TestWait::forSignals(finished));
    QCoreApplication::processEvents();

    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), success);
    if (success) {
        QCOMPARE(readAll(path(QStringLiteral("big.bin"))), response.body);
    } else {
        QCOMPARE(finished.first().at(2).toString(), QStringLiteral("Download exceeds 99 bytes"));
        QCOMPARE(leftovers(), QStringList());
    }
}

#include "ZVRFileDownloadTest.moc"
