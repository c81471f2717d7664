#pragma once

#include "TestEnvironment.h"
#include "TestSourceTree.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

// The GPS tags of JPEG files as exifreader (an independent EXIF reader, run by node) reads them:
// one object per file path. Empty, with the reason in error, when node could not run it.
inline QJsonObject readGpsTagsIndependently(const QStringList &files, QString &error)
{
    QProcess node;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NODE_PATH"), TestEnvironment::nodeModulesDir());
    node.setProcessEnvironment(environment);
    node.start(QStringLiteral(ZVR_NODE_EXECUTABLE), QStringList{zvrSourcePath(QStringLiteral("test/AnalyzeView/GeoTag/exif-gps-read.js"))} + files);
    if (!node.waitForFinished(60000) || node.exitStatus() != QProcess::NormalExit || node.exitCode() != 0) {
        error = QString::fromUtf8(node.readAllStandardError());
        return QJsonObject();
    }
    return QJsonDocument::fromJson(node.readAllStandardOutput()).object();
}

// [numerator, denominator] pairs as the script prints them.
inline QJsonArray rationalTriple(qint64 d, qint64 m, qint64 s)
{
    return QJsonArray{QJsonArray{d, 1}, QJsonArray{m, 1}, QJsonArray{s, 1000}};
}
