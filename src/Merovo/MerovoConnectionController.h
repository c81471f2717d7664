#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class MerovoService;

// Connects the operator to one remote terminal at a time. So far it only keeps the
// connection's properties: connecting is not offered yet, so no terminal is ever active.
class MerovoConnectionController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString activeTowerId READ activeTowerId NOTIFY activeTowerIdChanged)
    Q_PROPERTY(bool connected READ connected NOTIFY activeTowerIdChanged)
    Q_PROPERTY(QString warningMessage READ warningMessage NOTIFY warningMessageChanged)
    Q_PROPERTY(bool actionsBlocked READ actionsBlocked NOTIFY actionsBlockedChanged)
    Q_PROPERTY(QString selectedStreamId READ selectedStreamId WRITE setSelectedStreamId NOTIFY selectedStreamIdChanged)

public:
    explicit MerovoConnectionController(MerovoService *service, QObject *parent = nullptr);

    QString activeTowerId() const { return _activeTowerId; }
    bool connected() const { return !_activeTowerId.isEmpty(); }
    QString warningMessage() const { return _warningMessage; }
    bool actionsBlocked() const { return _actionsBlocked; }
    QString selectedStreamId() const { return _selectedStreamId; }
    void setSelectedStreamId(const QString &streamId);

    Q_INVOKABLE void connectToTerminal(const QString &towerId);
    Q_INVOKABLE void disconnectFromTerminal();
    // Drops the active terminal; graceful also tells the terminal and the server.
    void teardownConnection(bool graceful);

signals:
    void activeTowerIdChanged();
    void warningMessageChanged();
    void actionsBlockedChanged();
    void selectedStreamIdChanged();

private:
    QPointer<MerovoService> _service;
    QString _activeTowerId;
    QString _warningMessage;
    QString _selectedStreamId;
    bool _actionsBlocked = false;
};
