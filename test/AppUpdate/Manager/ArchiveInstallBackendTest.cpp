// The archive-install backend against a loopback release host, and its helper run for real
// on a temporary install, waiting on a child process.
#include "ArchiveInstallBackend.h"
#include "LoopbackHttpServer.h"
#include "TestEnvironment.h"
#include "TestInstall.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <atomic>

using AppUpdate::ArchiveInstallBackend;
using AppUpdate::CheckResult;

class ArchiveInstallBackendTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void chooseTarget_data();
    void chooseTarget();
    void secureAddresses_data();
    void secureAddresses();
    void onlyArchiveInstallsAreUpdatable();
    void checkAndDownload();
    void downloadRefusesWhatTheFeedDoesNotVouchFor_data();
    void downloadRefusesWhatTheFeedDoesNotVouchFor();
    void operationsNeedTheCheckedTarget();
    void helperInstallsAfterTheProcessEnds();
    void failedApplyKeepsTheOldInstall_data();
    void failedApplyKeepsTheOldInstall();

private:
    ArchiveInstallBackend::Config config() const;
    QString prefix() const { return _dir->filePath(QStringLiteral("zelvaro")); }
    QString feedUrl() const { return _server->url(QStringLiteral("/updates/linux-stable")).toString(); }
    void serve(const QByteArray &packageBytes, const TestInstall::Release &release);
    static int runHelper(const QStringList &arguments, QString *output);

    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<LoopbackHttpServer> _server;
};

void ArchiveInstallBackendTest::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
    QVERIFY(TestInstall::makeInstall(prefix(), QStringLiteral("5.1.106")));
    _server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(_server->start());
}

void ArchiveInstallBackendTest::cleanup()
{
    _server.reset();
    _dir.reset();
}

ArchiveInstallBackend::Config ArchiveInstallBackendTest::config() const
{
    ArchiveInstallBackend::Config config;
    config.executablePath = prefix() + QStringLiteral("/bin/zelvaro");
    config.runningVersion = QStringLiteral("5.1.106");
    config.stagingDir = _dir->filePath(QStringLiteral("cache/AppUpdate"));
    config.helperPath = TestEnvironment::builtProgram(QStringLiteral("zelvaro-update-apply"));
    return config;
}

void ArchiveInstallBackendTest::serve(const QByteArray &packageBytes, const TestInstall::Release &release)
{
    _server->setBody(QStringLiteral("/updates/linux-stable/releases.linux-stable.json"), TestInstall::feed({release}));
    _server->setBody(QStringLiteral("/updates/linux-stable/") + release.fileName, packageBytes);
}

int ArchiveInstallBackendTest::runHelper(const QStringList &arguments, QString *output)
{
    QProcess helper;
    helper.setProcessChannelMode(QProcess::MergedChannels);
    helper.start(TestEnvironment::builtProgram(QStringLiteral("zelvaro-update-apply")), arguments);
    if (!helper.waitForFinished(30000)) {
        return -1;
    }
    *output = QString::fromLocal8Bit(helper.readAll());
    return helper.exitCode();
}

void ArchiveInstallBackendTest::chooseTarget_data()
{
    QTest::addColumn<QByteArray>("feed");
    QTest::addColumn<bool>("allowDowngrade");
    QTest::addColumn<QString>("version"); // "!" : the feed is refused
    QTest::addColumn<bool>("downgrade");

    using TestInstall::Release;
    const QString hash = QStringLiteral("AB").repeated(32);
    const auto full = [&](const QString &version) {
        return Release{version, QStringLiteral("zelvaro-%1.tar.zst").arg(version), hash, 1000};
    };
    QTest::newRow("newest above running")
        << TestInstall::feed({full("5.1.107"), full("5.2.0"), full("5.1.0")}) << false << "5.2.0" << false;
    QTest::newRow("delta packages ignored")
        << TestInstall::feed({full("5.2.0"), Release{"5.3.0", "d.tar.zst", hash, 10, "Delta"}}) << false << "5.2.0" << false;
    QTest::newRow("nothing newer") << TestInstall::feed({full("5.1.106"), full("5.0.0")}) << false << "" << false;
    QTest::newRow("older only, no downgrade") << TestInstall::feed({full("5.0.0")}) << false << "" << false;
    QTest::newRow("older only, downgrade allowed") << TestInstall::feed({full("5.0.0")}) << true << "5.0.0" << true;
    QTest::newRow("empty feed") << TestInstall::feed({}) << false << "" << false;
    QTest::newRow("not json") << QByteArray("<html>") << false << "!" << false;
    QTest::newRow("file name with a folder")
        << TestInstall::feed({Release{"5.2.0", "../../bin/zelvaro", hash, 1000}}) << false << "!" << false;
    QTest::newRow("hidden file name") << TestInstall::feed({Release{"5.2.0", ".profile", hash, 1000}}) << false << "!" << false;
    QTest::newRow("short hash") << TestInstall::feed({Release{"5.2.0", "z.tar.zst", "abcd", 1000}}) << false << "!" << false;
    QTest::newRow("over a gibibyte")
        << TestInstall::feed({Release{"5.2.0", "z.tar.zst", hash, ArchiveInstallBackend::kMaxPackageBytes + 1}}) << false << "!" << false;
    QTest::newRow("no size") << TestInstall::feed({Release{"5.2.0", "z.tar.zst", hash, 0}}) << false << "!" << false;
}

void ArchiveInstallBackendTest::chooseTarget()
{
    QFETCH(QByteArray, feed);
    QFETCH(bool, allowDowngrade);
    QFETCH(QString, version);
    QFETCH(bool, downgrade);
    QString error;
    const auto target = ArchiveInstallBackend::chooseTarget(feed, QStringLiteral("5.1.106"), allowDowngrade, &error);
    if (version == QLatin1String("!")) {
        QVERIFY(!target);
        QVERIFY(!error.isEmpty());
        return;
    }
    QVERIFY2(target, qPrintable(error));
    QCOMPARE(target->version, version);
    QCOMPARE(target->isDowngrade, downgrade);
}

void ArchiveInstallBackendTest::secureAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("secure");
    QTest::newRow("https") << "https://zelvaro.org/updates" << true;
    QTest::newRow("http to this machine") << "http://127.0.0.1:8080/updates" << true;
    QTest::newRow("http localhost") << "http://localhost/updates" << true;
    QTest::newRow("http elsewhere") << "http://zelvaro.org/updates" << false;
    QTest::newRow("http to a look-alike name") << "http://127.0.0.1.example.org/" << false;
    QTest::newRow("file") << "file:///tmp/policy.json" << false;
    QTest::newRow("ftp") << "ftp://zelvaro.org/" << false;
}

void ArchiveInstallBackendTest::secureAddresses()
{
    QFETCH(QString, url);
    QFETCH(bool, secure);
    QCOMPARE(ArchiveInstallBackend::isSecureUrl(QUrl(url)), secure);
}

void ArchiveInstallBackendTest::onlyArchiveInstallsAreUpdatable()
{
    QVERIFY(ArchiveInstallBackend(config()).isInstalled());

    ArchiveInstallBackend::Config buildTree = config();
    buildTree.executablePath = _dir->filePath(QStringLiteral("build/zelvaro"));
    QVERIFY(!ArchiveInstallBackend(buildTree).isInstalled());

    ArchiveInstallBackend::Config noManifest = config();
    QVERIFY(QFile::remove(prefix() + QStringLiteral("/install.json")));
    ArchiveInstallBackend backend(noManifest);
    QVERIFY(!backend.isInstalled());
    const CheckResult result = backend.checkForUpdates(feedUrl(), QString(), false);
    QCOMPARE(result.status, int(CheckResult::NotInstalled));
    QVERIFY(result.error.contains(QStringLiteral("install.json")));
    QCOMPARE(_server->totalRequestCount(), 0);
}

void ArchiveInstallBackendTest::checkAndDownload()
{
    const QByteArray bytes = TestInstall::package(QStringLiteral("5.2.0"));
    const TestInstall::Release release = TestInstall::releaseOf(QStringLiteral("5.2.0"), bytes);
    serve(bytes, release);
    ArchiveInstallBackend backend(config());

    const CheckResult result = backend.checkForUpdates(feedUrl() + QStringLiteral("//"), QString(), false);
    QCOMPARE(result.status, int(CheckResult::Available));
    QCOMPARE(result.target.version, QStringLiteral("5.2.0"));
    QCOMPARE(result.target.fileName, release.fileName);
    QCOMPARE(result.target.size, quint64(bytes.size()));
    QCOMPARE(result.target.notesMarkdown, QStringLiteral("Notes of 5.2.0"));

    std::atomic<int> lastProgress{-1};
    const AppUpdate::DownloadResult download = backend.downloadUpdates(result.target, [&](int p) { lastProgress = p; });
    QVERIFY2(download.ok, qPrintable(download.error));
    QCOMPARE(lastProgress.load(), 100);
    QFile staged(config().stagingDir + QLatin1Char('/') + release.fileName);
    QVERIFY(staged.open(QIODevice::ReadOnly));
    QCOMPARE(staged.readAll(), bytes);
    // The staging folder is the user's alone.
    QCOMPARE(QFileInfo(config().stagingDir).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
             QFileDevice::Permissions());

    // A channel given explicitly names the feed file.
    _server->setBody(QStringLiteral("/updates/linux-stable/releases.linux-dev.json"), TestInstall::feed({}));
    QCOMPARE(backend.checkForUpdates(feedUrl(), QStringLiteral("linux-dev"), true).status, int(CheckResult::NoUpdate));
}

void ArchiveInstallBackendTest::downloadRefusesWhatTheFeedDoesNotVouchFor_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("error");
    QTest::newRow("hash mismatch") << "hash" << "hash";
    QTest::newRow("larger than declared") << "oversize" << "exceeds";
    QTest::newRow("smaller than declared") << "undersize" << "declares";
    QTest::newRow("missing package") << "missing" << "not found";
}

void ArchiveInstallBackendTest::downloadRefusesWhatTheFeedDoesNotVouchFor()
{
    QFETCH(QString, fault);
    QFETCH(QString, error);
    QByteArray bytes = TestInstall::package(QStringLiteral("5.2.0"));
    TestInstall::Release release = TestInstall::releaseOf(QStringLiteral("5.2.0"), bytes);
    serve(bytes, release);
    if (fault == QLatin1String("hash")) {
        _server->setBody(QStringLiteral("/updates/linux-stable/") + release.fileName, bytes.left(bytes.size() - 1) + "x");
    } else if (fault == QLatin1String("oversize")) {
        _server->setBody(QStringLiteral("/updates/linux-stable/") + release.fileName, bytes + QByteArray(4096, 'x'));
    } else if (fault == QLatin1String("undersize")) {
        release.size = bytes.size() + 10;
        serve(bytes, release);
    } else {
        _server->removeResponse(QStringLiteral("/updates/linux-stable/") + release.fileName);
    }
    ArchiveInstallBackend backend(config());
    const CheckResult result = backend.checkForUpdates(feedUrl(), QString(), false);
    QCOMPARE(result.status, int(CheckResult::Available));
    const AppUpdate::DownloadResult download = backend.downloadUpdates(result.target, {});
    QVERIFY(!download.ok);
    QVERIFY2(download.error.contains(error, Qt::CaseInsensitive), qPrintable(download.error));
    QVERIFY(!QFileInfo::exists(config().stagingDir + QLatin1Char('/') + release.fileName));
    QString applyError;
    QVERIFY(!backend.waitExitThenApplyUpdates(result.target, false, false, &applyError));
    QCOMPARE(applyError, QStringLiteral("no update has been downloaded"));
}

void ArchiveInstallBackendTest::operationsNeedTheCheckedTarget()
{
    const QByteArray bytes = TestInstall::package(QStringLiteral("5.2.0"));
    serve(bytes, TestInstall::releaseOf(QStringLiteral("5.2.0"), bytes));
    ArchiveInstallBackend backend(config());
    AppUpdate::FeedTarget other;
    other.version = QStringLiteral("9.0.0");
    QCOMPARE(backend.downloadUpdates(other, {}).error, QStringLiteral("no update has been checked for"));

    const CheckResult result = backend.checkForUpdates(feedUrl(), QString(), false);
    QCOMPARE(backend.downloadUpdates(other, {}).error, QStringLiteral("requested target 9.0.0 is not the checked target 5.2.0"));
    QVERIFY(backend.downloadUpdates(result.target, {}).ok);
    QString error;
    QVERIFY(!backend.waitExitThenApplyUpdates(other, false, false, &error));
    QCOMPARE(error, QStringLiteral("requested target 9.0.0 is not the downloaded target 5.2.0"));

    // A check that finds nothing forgets the previous one.
    _server->setBody(QStringLiteral("/updates/linux-stable/releases.linux-stable.json"), TestInstall::feed({}));
    QCOMPARE(backend.checkForUpdates(feedUrl(), QString(), false).status, int(CheckResult::NoUpdate));
    QVERIFY(!backend.waitExitThenApplyUpdates(result.target, false, false, &error));
    QCOMPARE(error, QStringLiteral("no update has been downloaded"));
}

void ArchiveInstallBackendTest::helperInstallsAfterTheProcessEnds()
{
    const QByteArray bytes = TestInstall::package(QStringLiteral("5.2.0"));
    serve(bytes, TestInstall::releaseOf(QStringLiteral("5.2.0"), bytes));
    QProcess program;
    program.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(program.waitForStarted());

    ArchiveInstallBackend::Config withChild = config();
    withChild.awaitedPid = program.processId();
    ArchiveInstallBackend backend(withChild);
    const CheckResult result = backend.checkForUpdates(feedUrl(), QString(), false);
    QVERIFY(backend.downloadUpdates(result.target, {}).ok);
    QString error;
    QVERIFY2(backend.waitExitThenApplyUpdates(result.target, false, false, &error), qPrintable(error));

    // Nothing changes while the program runs (a while of it: the wait is what is tested).
    QTest::qWait(300);
    QCOMPARE(TestInstall::programOf(prefix()), QByteArray("program 5.1.106"));
    program.kill();
    QVERIFY(program.waitForFinished());
    QTRY_COMPARE(TestInstall::programOf(prefix()), QByteArray("program 5.2.0"));
    QTRY_VERIFY(!QFileInfo::exists(prefix() + QStringLiteral(".old")));
    QVERIFY(!QFileInfo::exists(prefix() + QStringLiteral(".new")));
    const auto logText = [&] {
        QFile log(withChild.stagingDir + QStringLiteral("/apply.log"));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    };
    QTRY_VERIFY(logText().contains("Update applied"));
}

void ArchiveInstallBackendTest::failedApplyKeepsTheOldInstall_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("error");
    QTest::newRow("package changed after download") << "hash" << "SHA-256 mismatch";
    QTest::newRow("package holds a link") << "link" << "cannot unpack";
    QTest::newRow("package is not an install") << "noinstall" << "no install.json";
    QTest::newRow("not a package") << "garbage" << "cannot unpack";
    QTest::newRow("missing argument") << "usage" << "usage";
}

void ArchiveInstallBackendTest::failedApplyKeepsTheOldInstall()
{
    QFETCH(QString, fault);
    QFETCH(QString, error);
    QByteArray bytes;
    if (fault == QLatin1String("link")) {
        bytes = TestInstall::package(QStringLiteral("5.2.0"),
                                     {{QStringLiteral("bin/zvr"), {}, TestArchive::Kind::Symlink, QStringLiteral("/etc/passwd")}});
    } else if (fault == QLatin1String("noinstall")) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.tar.zst"));
        QVERIFY(TestArchive::write(path, {{QStringLiteral("bin/zelvaro"), "program 5.2.0"}}, TestArchive::Container::TarZstd));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    } else if (fault == QLatin1String("garbage")) {
        bytes = QByteArray(1000, 'z');
    } else {
        bytes = TestInstall::package(QStringLiteral("5.2.0"));
    }
    const QString packagePath = _dir->filePath(QStringLiteral("package.tar.zst"));
    QVERIFY(TestInstall::writeFile(packagePath, bytes));
    const QString hash = fault == QLatin1String("hash") ? TestInstall::sha256("other") : TestInstall::sha256(bytes);

    QProcess ended;
    ended.start(QStringLiteral("true"));
    QVERIFY(ended.waitForFinished());
    QStringList arguments{QStringLiteral("--pid"), QString::number(ended.processId() > 0 ? ended.processId() : 999999),
                          QStringLiteral("--package"), packagePath, QStringLiteral("--sha256"), hash,
                          QStringLiteral("--prefix"), prefix()};
    if (fault == QLatin1String("usage")) {
        arguments = arguments.mid(0, 4);
    }
    QString output;
    const int code = runHelper(arguments, &output);
    QVERIFY2(code > 0, qPrintable(output));
    QVERIFY2(output.contains(error), qPrintable(output));
    QCOMPARE(TestInstall::programOf(prefix()), QByteArray("program 5.1.106"));
    QVERIFY(QFileInfo::exists(prefix() + QStringLiteral("/install.json")));
    QVERIFY(!QFileInfo::exists(prefix() + QStringLiteral(".new")));
}

QTEST_GUILESS_MAIN(ArchiveInstallBackendTest)
#include "ArchiveInstallBackendTest.moc"
