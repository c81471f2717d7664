// The 3D view's ground texture from a warm tile cache: the kilometre square at 47 N (110
// tiles, an 11 x 10 tile image) from the load to textureLoaded (target <= 800 ms), and the
// resident memory before, at the peak of the load and after the query has handed its image
// over and gone.
#include "AppSettings.h"
#include "BenchSupport.h"
#include "Fact.h"
#include "FlightMapSettings.h"
#include "LoopbackHttpServer.h"
#include "SettingsManager.h"
#include "UrlFactory.h"
#include "Viewer3DTerrainTexture.h"
#include "ZVRMapEngine.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>

#include <cstdio>

namespace {

// Resident and peak resident size of this process in MB, from the kernel.
double statusMb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return -1;
}

// Starts the peak over from the current size.
void resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly)) {
        clearRefs.write("5");
    }
}

// Waits for the texture's next load to finish; false after 30 s.
bool waitLoaded(Viewer3DTerrainTexture &texture)
{
    QEventLoop loop;
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    const auto connection = QObject::connect(&texture, &Viewer3DTerrainTexture::textureLoadedChanged, &loop, [&] {
        if (texture.textureLoaded()) {
            loop.quit();
        }
    });
    loop.exec();
    QObject::disconnect(connection);
    return texture.textureLoaded();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    SettingsManager::instance()->init();
    ZVRMapEngine::instance()->init(dir.filePath(QStringLiteral("zvrMapCache.db")));

    LoopbackHttpServer server;
    server.serveTiles();
    if (!server.start()) {
        std::fprintf(stderr, "cannot start the tile server\n");
        return 1;
    }
    const int mapId = UrlFactory::getQtMapIdFromProviderType(u"CustomURL Custom");
    UrlFactory::setHostOverrideForTest(mapId, server.url(QString()));
    SettingsManager *settings = SettingsManager::instance();
    settings->appSettings()->customURL()->setRawValue(server.url(QStringLiteral("/{z}/{x}/{y}.png")).toString());
    settings->flightMapSettings()->mapProvider()->setRawValue(QStringLiteral("CustomURL"));
    settings->flightMapSettings()->mapType()->setRawValue(QStringLiteral("Custom"));

    const QGeoCoordinate home(47.0, 8.0, 0);
    Viewer3DTerrainTexture texture;
    // The first load downloads and fills the cache.
    texture.setFallbackCenter(home);
    if (!waitLoaded(texture) || texture.tileCount() != QSize(11, 10)) {
        std::fprintf(stderr, "the first load did not complete\n");
        return 1;
    }
    // Let the cache's writes land before reading it back.
    QEventLoop settle;
    QTimer::singleShot(1500, &settle, &QEventLoop::quit);
    settle.exec();

    QList<double> loadMs;
    double before = 0;
    double peak = 0;
    double after = 0;
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        before = statusMb("VmRSS:");
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        texture.loadTexture();
        if (!waitLoaded(texture)) {
            std::fprintf(stderr, "a warm load did not complete\n");
            return 1;
        }
        loadMs.append(timer.nsecsElapsed() / 1e6);
        peak = statusMb("VmHWM:");
        // The query goes with the next turn of the event loop, and its image with it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        after = statusMb("VmRSS:");
        if (texture.tileQuery()) {
            std::fprintf(stderr, "the query outlived its hand-over\n");
            return 1;
        }
    }
    const double imageMb = double(texture.textureData().size()) / (1024 * 1024);
    std::printf("110 tiles from the cache to textureLoaded: %.1f ms (median of %lld; target <= 800 ms)\n",
                median(loadMs), qlonglong(loadMs.size()));
    std::printf("texture %d x %d, %.1f MB\n", texture.size().width(), texture.size().height(), imageMb);
    std::printf("resident memory: before %.1f MB, peak %.1f MB, after %.1f MB\n", before, peak, after);
    ZVRMapEngine::instance()->shutdown();
    return 0;
}
