#include "LogCapture.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>

#include <algorithm>

namespace {

QMutex s_logMutex; // guards s_logLines
QStringList s_logLines;
QtMessageHandler s_previousLogHandler = nullptr;

void captureLogLine(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker locker(&s_logMutex);
    s_logLines.append(message);
}

} // namespace

LogCapture::LogCapture(const QString &filterRules)
{
    if (!filterRules.isEmpty()) {
        QLoggingCategory::setFilterRules(filterRules);
    }
    clear();
    s_previousLogHandler = qInstallMessageHandler(captureLogLine);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(s_previousLogHandler);
    QLoggingCategory::setFilterRules(QString());
}

QStringList LogCapture::lines() const
{
    QMutexLocker locker(&s_logMutex);
    return s_logLines;
}

int LogCapture::count(const QString &text) const
{
    QMutexLocker locker(&s_logMutex);
    return static_cast<int>(std::count_if(s_logLines.cbegin(), s_logLines.cend(),
                                          [&text](const QString &line) { return line.contains(text); }));
}

void LogCapture::clear()
{
    QMutexLocker locker(&s_logMutex);
    s_logLines.clear();
}
