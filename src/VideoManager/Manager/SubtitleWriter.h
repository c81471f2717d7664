#pragma once

#include "ZVRClockTimer.h"

#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtCore/QTime>

class Fact;

// Writes the telemetry bar's values, once a second, as ASS subtitles beside a recording.
class SubtitleWriter : public QObject
{
    Q_OBJECT

public:
    explicit SubtitleWriter(QObject *parent = nullptr);

    // "<folder>/<complete base name>.ass" beside videoFile; an old file of that name is replaced.
    void startCapturingTelemetry(const QString &videoFile, QSize size);
    void stopCapturingTelemetry();
    // The clock of the once-a-second lines; tests move a manual one.
    void setClock(ZVRClock clock) { _timer.setClock(std::move(clock)); }

    // The ASS time form: hours without a leading zero, one digit of fraction.
    static QString timeText(const QTime &time);

private slots:
    void _captureTelemetry();

private:
    QFile _file;
    // The vehicle owns the facts and may go during a recording: dead ones are skipped.
    QList<QPointer<Fact>> _facts;
    QSize _size{ -1, -1 };
    QTime _lastEndTime;
    ZVRClockTimer _timer;
    // Per file: the layout follows the size of the recording it belongs to.
    int _columnStep = 0;
};
