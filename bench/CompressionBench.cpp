// Archive extraction on large inputs generated in a temporary folder (deleted afterwards):
// extractArchive of a 256 MiB tar.zst of 1000 files against `tar --zstd -xf` on the same
// file system, and the peak memory added by extracting one 1 GiB entry.
//   CompressionBench [rounds]   (default 3; the best round of each side counts)
#include "ZVRCompression.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// Writes a tar.zst of `files` entries of `fileSize` bytes each, made by `fill`.
bool writeTarZst(const QString &path, int files, qint64 fileSize, const std::function<void(QByteArray &)> &fill)
{
    struct archive *a = archive_write_new();
    archive_write_set_format_pax_restricted(a);
    archive_write_add_filter_zstd(a);
    archive_write_set_filter_option(a, "zstd", "compression-level", "1");
    bool ok = archive_write_open_filename(a, QFile::encodeName(path).constData()) == ARCHIVE_OK;
    QByteArray chunk(static_cast<qsizetype>(qMin<qint64>(fileSize, 4 * kMiB)), Qt::Uninitialized);
    for (int i = 0; ok && i < files; ++i) {
        struct archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, QStringLiteral("set/d%1/file%2.bin").arg(i / 100).arg(i).toUtf8().constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, fileSize);
        ok = archive_write_header(a, entry) == ARCHIVE_OK;
        for (qint64 left = fileSize; ok && left > 0; left -= chunk.size()) {
            fill(chunk);
            const qint64 n = qMin<qint64>(left, chunk.size());
            ok = archive_write_data(a, chunk.constData(), static_cast<size_t>(n)) == n;
        }
        archive_entry_free(entry);
    }
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

qint64 peakRssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').first().toLongLong();
        }
    }
    return -1;
}

void resetPeakRss()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

double seconds(const std::function<bool()> &run, bool *ok)
{
    QElapsedTimer timer;
    timer.start();
    *ok = run() && *ok;
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 3;
    QTemporaryDir dir;
    bool ok = dir.isValid();

    // Memory first, before anything else has raised the peak.
    const QString big = dir.filePath(QStringLiteral("one.tar.zst"));
    ok = ok && writeTarZst(big, 1, 1024 * kMiB, [](QByteArray &chunk) { chunk.fill('\x11'); });
    resetPeakRss();
    const qint64 before = peakRssKiB();
    ok = ok && ZVRCompression::extractArchive(big, dir.filePath(QStringLiteral("one")));
    const double addedMiB = (peakRssKiB() - before) / 1024.0;
    QDir(dir.filePath(QStringLiteral("one"))).removeRecursively();
    QFile::remove(big);
    std::printf("%-44s %12.1f MiB (<= 32) %s\n", "peak RSS added, one 1 GiB entry", addedMiB,
                addedMiB < 32 ? "ok" : "HIGH");

    // Incompressible data, so that the archive itself is about 256 MiB.
    const QString set = dir.filePath(QStringLiteral("set.tar.zst"));
    QRandomGenerator random(256);
    ok = ok && writeTarZst(set, 1000, 256 * 1024, [&random](QByteArray &chunk) {
             random.fillRange(reinterpret_cast<quint32 *>(chunk.data()), chunk.size() / 4);
         });
    const double archiveMiB = QFileInfo(set).size() / double(kMiB);

    double bestTar = std::numeric_limits<double>::max();
    double bestOurs = std::numeric_limits<double>::max();
    for (int round = 0; ok && round < rounds; ++round) {
        const QString tarOut = dir.filePath(QStringLiteral("tar"));
        const QString ourOut = dir.filePath(QStringLiteral("ours"));
        QDir().mkpath(tarOut);
        bestTar = qMin(bestTar, seconds([&] {
                           return QProcess::execute(QStringLiteral("tar"),
                                                    {QStringLiteral("--zstd"), QStringLiteral("-xf"), set,
                                                     QStringLiteral("-C"), tarOut})
                                  == 0;
                       }, &ok));
        bestOurs = qMin(bestOurs, seconds([&] { return ZVRCompression::extractArchive(set, ourOut); }, &ok));
        QDir(tarOut).removeRecursively();
        QDir(ourOut).removeRecursively();
    }
    if (!ok) {
        std::fprintf(stderr, "benchmark failed: %s\n", qPrintable(ZVRCompression::lastErrorString()));
        return 1;
    }
    const double ratio = bestOurs / bestTar;
    std::printf("%-44s %12.1f MiB/s\n", "tar --zstd -xf, 256 MiB tar.zst, 1000 files", archiveMiB / bestTar);
    std::printf("%-44s %12.1f MiB/s\n", "extractArchive, same archive", archiveMiB / bestOurs);
    std::printf("%-44s %12.2f x tar (<= 1.25) %s\n", "extractArchive wall time", ratio, ratio <= 1.25 ? "ok" : "SLOW");
    return 0;
}
