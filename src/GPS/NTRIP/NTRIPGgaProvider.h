#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtPositioning/QGeoCoordinate>

#include <functional>

class NTRIPSettings;
class NTRIPTransport;

// Reports a position to the caster as GGA sentences while connected: at once and every
// second until a position is found, then at the configured interval.
class NTRIPGgaProvider : public QObject
{
    Q_OBJECT

public:
    enum PositionSource { Auto, VehicleGPS, VehicleEKF, RTKBase, GCSPosition };
    Q_ENUM(PositionSource)

    struct PositionResult
    {
        QGeoCoordinate coordinate;
        QString source;
    };
    using Resolver = std::function<PositionResult()>;

    explicit NTRIPGgaProvider(QObject *parent = nullptr);

    void init(NTRIPSettings *settings);
    void start(NTRIPTransport *transport);
    void stop();

    QString currentSource() const { return _currentSource; }
    // A PositionSource value, as the setting holds it; takes effect with the next send.
    void setPositionSource(int source) { _selectedSource = source; }
    // Replaces the resolver of one source (tests); the defaults fill the others.
    void setResolver(PositionSource source, Resolver resolver) { _resolvers.insert(source, std::move(resolver)); }
    int intervalMs() const { return _timer.interval(); }

signals:
    void sourceChanged(const QString &source);

private:
    void _sendGGA();
    void _setConfiguredInterval(const QVariant &seconds);
    static PositionResult _checked(const QGeoCoordinate &coordinate, const QString &name);

    QPointer<NTRIPTransport> _transport;
    QTimer _timer;
    QString _currentSource;
    QHash<int, Resolver> _resolvers;
    int _intervalMode = 1;
    int _failures = 0;
    int _selectedSource = Auto;
    qint64 _configuredIntervalMs = 5000;
};
