#pragma once

#include <QtCore/QDir>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtCore/QVariant>

#include <functional>

#include <mavlink.h>

class Fact;
class Vehicle;

// A vehicle's parameters. The location of the cache is needed before any vehicle
// exists, by the application's settings reset.
//
// This form downloads the parameter list with PARAM_REQUEST_LIST and keeps the
// values; metadata, editing, files and the cache arrive with the parameters subsystem.
class ParameterManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool parametersReady READ parametersReady NOTIFY parametersReadyChanged)
    Q_PROPERTY(bool parameterDownloadSkipped READ parameterDownloadSkipped NOTIFY parameterDownloadSkippedChanged)
    Q_PROPERTY(double loadProgress READ loadProgress NOTIFY loadProgressChanged)

public:
    // Packs one message for (own system id, own component id, channel) into the message.
    using MessageEncoder = std::function<void(uint8_t systemId, uint8_t componentId, uint8_t channel, mavlink_message_t *message)>;
    // Sends on the vehicle's primary link; false when there is none.
    using MessageSender = std::function<bool(const MessageEncoder &encoder)>;

    explicit ParameterManager(Vehicle *vehicle, QObject *parent = nullptr);
    ~ParameterManager() override;

    // "ParamCache" inside a folder named after the settings file, next to it.
    static QDir parameterCacheDir();

    // Installed by the vehicle; the manager never touches links itself.
    void setMessageSender(int vehicleId, const MessageSender &sender);

    Vehicle *vehicle() const { return _vehicle; }
    bool parametersReady() const { return _parametersReady; }
    double loadProgress() const { return _loadProgress; }
    bool parameterDownloadSkipped() const { return _parameterDownloadSkipped; }
    void setParameterDownloadSkipped(bool skipped);

    bool parameterExists(int componentId, const QString &name) const;
    QVariant parameterValue(int componentId, const QString &name) const;
    int parameterCount() const;

    void mavlinkMessageReceived(const mavlink_message_t &message);

    // Downloads the parameters of one component, or of all (0).
    void refreshAllParameters(uint8_t componentId = 0);
    // Loads from the cache only when the hash matches; this form has no hash check.
    void tryHashCheckCacheLoad();

    static constexpr int kWaitForParamValueMSecs = 2000;
    static constexpr int kMaxListRequests = 3;

signals:
    void parametersReadyChanged(bool parametersReady);
    void loadProgressChanged(float value);
    void cacheCheckOnlyFailed();
    void parameterDownloadSkippedChanged();

private slots:
    void _waitTimeout();

private:
    void _startParameterDownload(uint8_t componentId);
    void _sendRequestList();
    void _handleParamValue(const mavlink_message_t &message);
    void _setLoadProgress(double progress);
    void _checkComplete();

    Vehicle *_vehicle = nullptr;
    int _vehicleId = 0;
    MessageSender _sender;
    bool _parametersReady = false;
    bool _parameterDownloadSkipped = false;
    bool _loading = false;
    double _loadProgress = 0.0;
    uint8_t _requestedComponent = 0;
    int _listRequests = 0;
    QTimer _waitTimer;
    // Per component: expected count and the received indices with their values.
    QMap<int, int> _expectedCount;
    QMap<int, QMap<int, QString>> _receivedIndices;
    QMap<int, QMap<QString, QVariant>> _values;

    // ---- Parameter facts for the QML pages (fact panel controller)
public:
    // The parameter as a Fact owned by the manager, created on first use and kept in
    // step with the values that arrive; null when the parameter does not exist.
    Fact *getParameter(int componentId, const QString &name);
    // Asks the vehicle again for one parameter, by name (PARAM_REQUEST_READ).
    void refreshParameter(int componentId, const QString &name);

private:
    void _updateParameterFact(int componentId, const QString &name, const QVariant &value);

    QMap<int, QMap<QString, Fact *>> _parameterFacts;
};
