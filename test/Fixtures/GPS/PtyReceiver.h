#pragma once

#include "PseudoTerminal.h"

#include <QtCore/QObject>
#include <QtCore/QSocketNotifier>

#include <functional>

// A receiver on the device side of a pseudo-terminal: hands what the ground station writes to
// a responder (line by line for text protocols, as it comes for binary ones) and sends the
// answer back, on the test's thread while the provider runs on its own.
class PtyReceiver : public QObject
{
public:
    using Responder = std::function<QByteArray(const QByteArray &written)>;

    PtyReceiver(PseudoTerminal &pty, Responder responder, bool lineByLine = true)
        : _pty(pty)
        , _notifier(pty.masterFd(), QSocketNotifier::Read)
        , _responder(std::move(responder))
        , _lineByLine(lineByLine)
    {
        connect(&_notifier, &QSocketNotifier::activated, this, [this] { _read(); });
    }

    void send(const QByteArray &bytes) { (void) _pty.write(bytes); }
    void hangUp()
    {
        _notifier.setEnabled(false);
        _pty.closeMaster();
    }

    bool silent = false;
    QList<QByteArray> lines; // every line written (line by line), or every chunk read

private:
    void _read()
    {
        const QByteArray chunk = _pty.readAvailable();
        if (!_lineByLine) {
            if (!chunk.isEmpty()) {
                lines.append(chunk);
                _answer(chunk);
            }
            return;
        }
        _pending += chunk;
        for (qsizetype end; (end = _pending.indexOf('\n')) >= 0;) {
            const QByteArray line = _pending.left(end + 1);
            _pending.remove(0, end + 1);
            lines.append(line);
            _answer(line);
        }
    }
    void _answer(const QByteArray &written)
    {
        const QByteArray reply = _responder(written);
        if (!silent && !reply.isEmpty()) {
            send(reply);
        }
    }

    PseudoTerminal &_pty;
    QSocketNotifier _notifier;
    Responder _responder;
    bool _lineByLine;
    QByteArray _pending;
};
