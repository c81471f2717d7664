#include "SubtitleWriter.h"

#include "Fact.h"
#include "FactValueGrid.h"
#include "InstrumentValueData.h"
#include "MultiVehicleManager.h"
#include "QmlObjectListModel.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QDate>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QTextStream>

#include <cmath>

ZVR_LOGGING_CATEGORY(SubtitleWriterLog, "Video.SubtitleWriter")

SubtitleWriter::SubtitleWriter(QObject *parent)
    : QObject(parent)
{
    connect(&_timer, &ZVRClockTimer::timeout, this, &SubtitleWriter::_captureTelemetry);
}

QString SubtitleWriter::timeText(const QTime &time)
{
    return time.toString(QStringLiteral("H:mm:ss.zzz")).chopped(2);
}

void SubtitleWriter::startCapturingTelemetry(const QString &videoFile, QSize size)
{
    _size = size;
    _facts.clear();

    // The user's telemetry bar for the active vehicle decides what is written.
    auto *grid = new FactValueGrid();
    grid->setProperty("settingsGroup", HorizontalFactValueGrid::telemetryBarSettingsGroup);
    grid->componentComplete();
    QmlObjectListModel *columns = grid->columns();
    for (int column = 0; columns && column < columns->count(); ++column) {
        auto *cells = qobject_cast<QmlObjectListModel *>(columns->get(column));
        for (int row = 0; cells && row < cells->count(); ++row) {
            auto *cell = qobject_cast<InstrumentValueData *>(cells->get(row));
            if (cell && cell->fact()) {
                _facts.append(QPointer<Fact>(cell->fact()));
            }
        }
    }
    grid->deleteLater();

    _lastEndTime = QTime(0, 0);
    const float step = (static_cast<float>(_size.width()) + 100.0f) / 4.0f;
    _columnStep = static_cast<int>(step);

    const QFileInfo videoInfo(videoFile);
    const QString name = QStringLiteral("%1/%2.ass").arg(videoInfo.path(), videoInfo.completeBaseName());
    qCDebug(SubtitleWriterLog) << "Writing overlay to file:" << name;
    _file.close();
    _file.setFileName(name);
    // Truncated: a longer file of an earlier recording must not keep its tail.
    if (!_file.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Text)) {
        qCWarning(SubtitleWriterLog) << "Unable to write subtitle data to file";
        return;
    }

    const int fontSize = _size.width() * 12 / 640;
    QTextStream stream(&_file);
    stream << "[Script Info]\n"
           << "Title: Zelvaro Subtitle Telemetry file\n"
           << "ScriptType: v4.00+\n"
           << "WrapStyle: 0\n"
           << "ScaledBorderAndShadow: yes\n"
           << "YCbCr Matrix: TV.601\n"
           << QStringLiteral("PlayResX: %1\n").arg(_size.width())
           << QStringLiteral("PlayResY: %1\n").arg(_size.height())
           << "\n"
           << "[V4+ Styles]\n"
           << "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
              "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
              "MarginR, MarginV, Encoding\n"
           << QStringLiteral("Style: Default,Monospace,%1,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,"
                             "2,1,10,10,10,1\n")
                  .arg(fontSize)
           << "\n"
           << "[Events]\n"
           << "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";
    stream.flush();
    _timer.start(1000);
}

void SubtitleWriter::stopCapturingTelemetry()
{
    qCDebug(SubtitleWriterLog) << "Stopping writing";
    _timer.stop();
    _file.close();
}

void SubtitleWriter::_captureTelemetry()
{
    MultiVehicleManager *vehicles = MultiVehicleManager::instance();
    if (!vehicles || !vehicles->activeVehicle()) {
        qCWarning(SubtitleWriterLog) << "Attempting to capture fact data with no active vehicle!";
        return;
    }

    QStringList names;
    QStringList values;
    for (const QPointer<Fact> &fact : std::as_const(_facts)) {
        if (!fact) {
            continue;
        }
        names.append(QStringLiteral("%1:").arg(fact->shortDescription()));
        values.append(QStringLiteral("%2 %3").arg(fact->_variantToString(fact->cookedValue(), fact->decimalPlaces()),
                                                  fact->cookedUnits()));
    }

    const QTime start = _lastEndTime;
    const QTime end = start.addMSecs(1000);
    _lastEndTime = end;
    const QString startText = timeText(start);
    const QString endText = timeText(end);

    const int y = _size.height() - 30;
    const auto columnSize = static_cast<qsizetype>(std::ceil(static_cast<float>(names.size()) / 3.0f));
    QTextStream stream(&_file);
    for (int k = 1; k <= 3; ++k) {
        const qsizetype from = (k - 1) * columnSize;
        const QStringList columnNames = names.mid(from, columnSize);
        const QStringList columnValues = values.mid(from, columnSize);
        stream << QStringLiteral("Dialogue: 0,%3,%4,Default,,0,0,0,,{\\an3\\pos(%1,%2)}%5\n")
                      .arg(_columnStep * k - 60)
                      .arg(y)
                      .arg(startText, endText, columnNames.join(QStringLiteral("\\N")));
        stream << QStringLiteral("Dialogue: 0,%3,%4,Default,,0,0,0,,{\\pos(%1,%2)}%5\n")
                      .arg(_columnStep * k - 50)
                      .arg(y)
                      .arg(startText, endText, columnValues.join(QStringLiteral("\\N")));
    }
    stream << QStringLiteral("Dialogue: 0,%1,%2,Default,,0,0,0,,{\\pos(10,35)}%3\n")
                  .arg(startText, endText, QDate::currentDate().toString(QLocale::system().dateFormat(QLocale::ShortFormat)));
}

#include "moc_SubtitleWriter.cpp"
