#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

// Describes one page that QML loads: its title, source, icon and whether it needs a
// connected vehicle.
class QmlComponentInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QUrl url READ url CONSTANT)
    Q_PROPERTY(QUrl icon READ icon CONSTANT)
    Q_PROPERTY(bool requiresVehicle READ requiresVehicle CONSTANT)

public:
    QmlComponentInfo(const QString &title, const QUrl &url, const QUrl &icon = QUrl(), QObject *parent = nullptr,
                     bool requiresVehicle = false);
    ~QmlComponentInfo() override;

    QString title() const { return _title; }
    QUrl url() const { return _url; }
    QUrl icon() const { return _icon; }
    bool requiresVehicle() const { return _requiresVehicle; }

private:
    const QString _title;
    const QUrl _url;
    const QUrl _icon;
    const bool _requiresVehicle;
};
