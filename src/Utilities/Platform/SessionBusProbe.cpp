#include "SessionBusProbe.h"

#include <QtCore/QByteArray>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QStringList>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

// The value of key in one address ("unix:path=/run/user/1000/bus,guid=..."), percent-decoded.
QString addressValue(const QString &address, const QString &key)
{
    const qsizetype colon = address.indexOf(QLatin1Char(':'));
    for (const QString &pair : address.mid(colon + 1).split(QLatin1Char(','))) {
        if (pair.startsWith(key + QLatin1Char('='))) {
            return QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(key.size() + 1).toUtf8()));
        }
    }
    return QString();
}

} // namespace

namespace SessionBusProbe {

bool answers(const QString &addresses, int timeoutMs, QString *reason)
{
#ifdef Q_OS_UNIX
    const QString address = addresses.section(QLatin1Char(';'), 0, 0);
    if (!address.startsWith(QLatin1String("unix:"))) {
        return true;
    }
    const QString path = addressValue(address, QStringLiteral("path"));
    const QString abstract = addressValue(address, QStringLiteral("abstract"));
    if (path.isEmpty() && abstract.isEmpty()) {
        return true;
    }
    sockaddr_un name{};
    name.sun_family = AF_UNIX;
    const QByteArray bytes = path.isEmpty() ? abstract.toUtf8() : path.toLocal8Bit();
    const qsizetype offset = path.isEmpty() ? 1 : 0; // an abstract name starts with a NUL byte
    if (bytes.size() + offset >= qsizetype(sizeof(name.sun_path))) {
        return true;
    }
    std::memcpy(name.sun_path + offset, bytes.constData(), size_t(bytes.size()));
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + bytes.size() + (offset ? 0 : 1));

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return true;
    }
    const auto fail = [fd, reason](const QString &why) {
        ::close(fd);
        if (reason) {
            *reason = why;
        }
        return false;
    };
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&name), length) != 0) {
        return fail(QStringLiteral("cannot connect: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    // The greeting every client opens with: a NUL byte, then an authentication request.
    const QByteArray greeting = QByteArray(1, '\0') + "AUTH EXTERNAL "
                                + QByteArray::number(qulonglong(::getuid())).toHex() + "\r\n";
    if (::send(fd, greeting.constData(), size_t(greeting.size()), MSG_NOSIGNAL) != greeting.size()) {
        return fail(QStringLiteral("cannot send: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    // Any line back (OK, REJECTED, ERROR) shows that the bus answers.
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray reply;
    while (!reply.contains('\n')) {
        pollfd watched{fd, POLLIN, 0};
        const int ready = ::poll(&watched, 1, int(qMax<qint64>(0, deadline.remainingTime())));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return fail(QStringLiteral("no answer within %1 ms").arg(timeoutMs));
        }
        char buffer[256];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return fail(QStringLiteral("the connection was closed"));
        }
        reply.append(buffer, qsizetype(got));
    }
    ::close(fd);
    return true;
#else
    Q_UNUSED(addresses)
    Q_UNUSED(timeoutMs)
    Q_UNUSED(reason)
    return true;
#endif
}

} // namespace SessionBusProbe
