#pragma once

#include <QtCore/QStringList>
#include <QtQuick/QQuickItem>

// Stand-ins for the items a calibration page hands its controller: a status log with
// "append", a progress bar's "value", a label's "text"; buttons use the item's "enabled".
class CalibrationPageItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(double value MEMBER value)
    Q_PROPERTY(QString text MEMBER text)

public:
    Q_INVOKABLE void append(const QString &line) { lines.append(line); }

    double value = -1;
    QString text;
    QStringList lines;
};
