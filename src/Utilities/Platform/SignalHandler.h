#pragma once

#include <QtCore/QObject>

#include <atomic>
#include <functional>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into an orderly quit of the event loop. The
// process-level handlers only write a byte into a socket pair; the main thread
// reads it through a notifier. A second SIGINT ends the process at once.
class SignalHandler : public QObject
{
    Q_OBJECT

public:
    explicit SignalHandler(QObject *parent = nullptr);
    ~SignalHandler() override;

    // 0 on success, 1/2 when the SIGINT/SIGTERM socket pair cannot be created,
    // 3/4 when the SIGINT/SIGTERM action cannot be installed.
    int setupSignalHandlers();

    // What a SIGTERM does; by default it asks the event loop to quit. SIGTERM comes from
    // a session ending or a service manager, where no one is left to answer a question.
    void setTerminateAction(std::function<void()> action) { _terminateAction = std::move(action); }

private slots:
    void _onSigInt();
    void _onSigTerm();

private:
    static void _intSignalAction(int signum);
    static void _termSignalAction(int signum);
    static void _notify(int fd);

    int _sigIntFds[2] = {-1, -1};
    int _sigTermFds[2] = {-1, -1};
    QSocketNotifier *_sigIntNotifier = nullptr;
    QSocketNotifier *_sigTermNotifier = nullptr;
    bool _sigIntReceived = false;
    std::function<void()> _terminateAction;

    static std::atomic<SignalHandler *> s_current;
};
