#pragma once

#include <QtCore/QObject>

// The Merovo cloud service: account session, remote terminals and relayed links and
// video. The clients arrive with the cloud subsystem; until then the user cannot sign
// in, so the service stays logged out.
class MerovoService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)

public:
    enum State {
        LoggedOut = 0,
        Authenticating = 1,
        Awaiting2FA = 2,
        Ready = 3,
        AcquiringControl = 4,
        Provisioning = 5,
        Connected = 6,
        Releasing = 7,
        Error = 8,
    };
    Q_ENUM(State)

    // Created on first use, with the default credential storage and no parent.
    static MerovoService *instance();

    // Starts the service; called once at start-up, after disk logging has started.
    void init();

    State state() const { return _state; }

    Q_INVOKABLE void signOut();

signals:
    void stateChanged();

private:
    explicit MerovoService(QObject *parent = nullptr);

    void _setState(State state);

    State _state = LoggedOut;
};
