#include "ClipboardWiper.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace {

// Null without a GUI application (console tools, some tests) or once it is gone.
QClipboard *systemClipboard()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

ClipboardWiper::ClipboardWiper(QObject *parent, int delayMs)
    : QObject(parent)
{
    _timer.setSingleShot(true);
    _timer.setInterval(delayMs);
    connect(&_timer, &QTimer::timeout, this, &ClipboardWiper::wipeNow);
    if (QCoreApplication *app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            if (armed()) {
                wipeNow();
            }
        });
    }
}

ClipboardWiper::~ClipboardWiper() = default;

QByteArray ClipboardWiper::_digest(const QString &text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

void ClipboardWiper::wipeLater(const QString &text)
{
    if (text.isEmpty()) {
        return;
    }
    const bool wasArmed = armed();
    _digestOfText = _digest(text);
    _timer.start();
    if (!wasArmed) {
        emit armedChanged();
    }
}

void ClipboardWiper::wipeNow()
{
    const bool wasArmed = armed();
    _timer.stop();
    if (!_digestOfText.isEmpty()) {
        QClipboard *clipboard = systemClipboard();
        if (clipboard && _digest(clipboard->text()) == _digestOfText) {
            clipboard->clear();
        }
        _digestOfText.clear();
    }
    if (wasArmed) {
        emit armedChanged();
    }
}

#include "moc_ClipboardWiper.cpp"
