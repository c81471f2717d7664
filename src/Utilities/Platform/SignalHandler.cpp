#include "SignalHandler.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

ZVR_LOGGING_CATEGORY(SignalHandlerLog, "Utilities.SignalHandler")

std::atomic<SignalHandler *> SignalHandler::s_current{nullptr};

namespace {

bool addFdFlags(int fd, int getCmd, int setCmd, int flags)
{
    const int current = ::fcntl(fd, getCmd);
    return current != -1 && ::fcntl(fd, setCmd, current | flags) != -1;
}

void closeFd(int &fd)
{
    if (fd != -1) {
        ::close(fd);
        fd = -1;
    }
}

void drainOne(int fd)
{
    char byte = 0;
    [[maybe_unused]] const ssize_t n = ::read(fd, &byte, sizeof(byte));
}

} // namespace

SignalHandler::SignalHandler(QObject *parent)
    : QObject(parent)
{
    s_current.store(this);
    qCDebug(SignalHandlerLog) << this;
}

SignalHandler::~SignalHandler()
{
    // Default actions first, so no process-level handler writes to a closed descriptor.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(SIGINT, &dfl, nullptr);
    ::sigaction(SIGTERM, &dfl, nullptr);

    if (_sigIntNotifier) {
        _sigIntNotifier->setEnabled(false);
    }
    if (_sigTermNotifier) {
        _sigTermNotifier->setEnabled(false);
    }
    for (int &fd : _sigIntFds) {
        closeFd(fd);
    }
    for (int &fd : _sigTermFds) {
        closeFd(fd);
    }

    s_current.store(nullptr, std::memory_order_release);
    qCDebug(SignalHandlerLog) << this;
}

int SignalHandler::setupSignalHandlers()
{
    if (::socketpair(AF_UNIX, SOCK_DGRAM, 0, _sigIntFds) != 0) {
        qCCritical(SignalHandlerLog) << "Failed to create SIGINT socketpair:" << ::strerror(errno);
        _sigIntFds[0] = _sigIntFds[1] = -1;
        return 1;
    }
    if (::socketpair(AF_UNIX, SOCK_DGRAM, 0, _sigTermFds) != 0) {
        qCCritical(SignalHandlerLog) << "Failed to create SIGTERM socketpair:" << ::strerror(errno);
        _sigTermFds[0] = _sigTermFds[1] = -1;
        return 2;
    }

    for (const int fd : {_sigIntFds[0], _sigIntFds[1], _sigTermFds[0], _sigTermFds[1]}) {
        (void)addFdFlags(fd, F_GETFD, F_SETFD, FD_CLOEXEC);
        // Write ends too: a full socket buffer must never block inside a signal handler.
        (void)addFdFlags(fd, F_GETFL, F_SETFL, O_NONBLOCK);
    }

    _sigIntNotifier = new QSocketNotifier(_sigIntFds[0], QSocketNotifier::Read, this);
    (void)connect(_sigIntNotifier, &QSocketNotifier::activated, this, &SignalHandler::_onSigInt);
    _sigTermNotifier = new QSocketNotifier(_sigTermFds[0], QSocketNotifier::Read, this);
    (void)connect(_sigTermNotifier, &QSocketNotifier::activated, this, &SignalHandler::_onSigTerm);

    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    // Restart interrupted system calls: other threads' blocking I/O must not
    // fail with EINTR because the user pressed Ctrl+C.
    action.sa_flags = SA_RESTART;

    action.sa_handler = &SignalHandler::_intSignalAction;
    if (::sigaction(SIGINT, &action, nullptr) != 0) {
        qCCritical(SignalHandlerLog) << "Failed to install SIGINT handler:" << ::strerror(errno);
        return 3;
    }
    action.sa_handler = &SignalHandler::_termSignalAction;
    if (::sigaction(SIGTERM, &action, nullptr) != 0) {
        qCCritical(SignalHandlerLog) << "Failed to install SIGTERM handler:" << ::strerror(errno);
        return 4;
    }
    return 0;
}

void SignalHandler::_notify(int fd)
{
    // Runs in signal context: only async-signal-safe calls, and errno must
    // look untouched to the code that was interrupted.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(fd, &byte, sizeof(byte));
    errno = savedErrno;
}

void SignalHandler::_intSignalAction(int signum)
{
    SignalHandler *const handler = s_current.load();
    if (signum == SIGINT && handler) {
        _notify(handler->_sigIntFds[1]);
    }
}

void SignalHandler::_termSignalAction(int signum)
{
    SignalHandler *const handler = s_current.load();
    if (signum == SIGTERM && handler) {
        _notify(handler->_sigTermFds[1]);
    }
}

void SignalHandler::_onSigInt()
{
    drainOne(_sigIntFds[0]);

    const bool alreadyReceived = _sigIntReceived;
    _sigIntReceived = true;
    if (alreadyReceived) {
        qCDebug(SignalHandlerLog) << "Caught second SIGINT—exiting immediately";
        ::_exit(0);
    }

    qCInfo(SignalHandlerLog) << "Caught SIGINT—press Ctrl+C again to exit immediately";
    QCoreApplication::quit();
}

void SignalHandler::_onSigTerm()
{
    drainOne(_sigTermFds[0]);
    qCDebug(SignalHandlerLog) << "Caught SIGTERM—shutting down gracefully";
    if (_terminateAction) {
        _terminateAction();
    } else {
        QCoreApplication::quit();
    }
}

#include "moc_SignalHandler.cpp"
