#pragma once

#include "ZVRCompression.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtTest/QTest>

// Compressed test data made by the standard command-line tools, so the reader is
// checked against independent encoders rather than against itself.
namespace CompressionTestTools {

struct Tool
{
    const char *rowName;
    const char *program;
    QStringList arguments;
    const char *extension;
    ZVRCompression::Format format;
};

inline QList<Tool> tools()
{
    return {
        {"gzip", "gzip", {QStringLiteral("-c")}, ".gz", ZVRCompression::Gzip},
        {"xz", "xz", {QStringLiteral("-c")}, ".xz", ZVRCompression::Xz},
        {"zstd", "zstd", {QStringLiteral("-q"), QStringLiteral("-c")}, ".zst", ZVRCompression::Zstd},
        {"bzip2", "bzip2", {QStringLiteral("-c")}, ".bz2", ZVRCompression::Bzip2},
        {"lz4", "lz4", {QStringLiteral("-q"), QStringLiteral("-c")}, ".lz4", ZVRCompression::Lz4},
    };
}

// Empty when the tool is missing or fails.
inline QByteArray compress(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        return {};
    }
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForStarted(-1)) {
        return {};
    }
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return {};
    }
    return process.readAllStandardOutput();
}

inline QByteArray gzip(const QByteArray &input)
{
    return compress(QStringLiteral("gzip"), {QStringLiteral("-c")}, input);
}

inline bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One data row per format, in the column "tool" (an index into tools()).
inline void addToolRows()
{
    QTest::addColumn<int>("tool");
    const QList<Tool> all = tools();
    for (int i = 0; i < all.size(); ++i) {
        QTest::newRow(all.at(i).rowName) << i;
    }
}

inline QByteArray compressWith(int tool, const QByteArray &input)
{
    const Tool t = tools().at(tool);
    return compress(QString::fromLatin1(t.program), t.arguments, input);
}

} // namespace CompressionTestTools
