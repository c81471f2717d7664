#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

// A pseudo-terminal pair: the program opens the slave path, the test plays the device on
// the master side.
class PseudoTerminal
{
public:
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    PseudoTerminal()
    {
        char name[256] = {};
        if (::openpty(&_master, &_slave, name, nullptr, nullptr) != 0) {
            return;
        }
        termios tio{};
        if (::tcgetattr(_slave, &tio) == 0) {
            ::cfmakeraw(&tio);
            (void) ::tcsetattr(_slave, TCSANOW, &tio);
        }
        (void) ::fcntl(_master, F_SETFL, ::fcntl(_master, F_GETFL) | O_NONBLOCK);
        _slavePath = QString::fromLocal8Bit(name);
    }
    ~PseudoTerminal()
    {
        closeSlave();
        closeMaster();
    }

    bool isValid() const { return !_slavePath.isEmpty(); }
    QString slavePath() const { return _slavePath; }
    int masterFd() const { return _master; }

    bool write(const QByteArray &data) const
    {
        return ::write(_master, data.constData(), size_t(data.size())) == data.size();
    }
    QByteArray readAvailable() const
    {
        QByteArray result;
        char buffer[4096];
        ssize_t count;
        while ((count = ::read(_master, buffer, sizeof(buffer))) > 0) {
            result.append(buffer, qsizetype(count));
        }
        return result;
    }

    // The test's own slave handle; the device stays up while the master is open.
    void closeSlave()
    {
        if (_slave >= 0) {
            ::close(_slave);
            _slave = -1;
        }
    }
    void closeMaster()
    {
        if (_master >= 0) {
            ::close(_master);
            _master = -1;
        }
    }

private:
    int _master = -1;
    int _slave = -1;
    QString _slavePath;
};
