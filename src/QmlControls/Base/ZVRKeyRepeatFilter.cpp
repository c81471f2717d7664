#include "ZVRKeyRepeatFilter.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>

ZVRKeyRepeatFilter::ZVRKeyRepeatFilter(QObject *parent)
    : QObject(parent)
{
    _releaseTimer.setSingleShot(true);
    _releaseTimer.setInterval(kReleaseHoldMs);
    connect(&_releaseTimer, &QTimer::timeout, this, &ZVRKeyRepeatFilter::_releaseHeld);
}

ZVRKeyRepeatFilter::~ZVRKeyRepeatFilter() = default;

bool ZVRKeyRepeatFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (_sending || !watched->isWindowType()) {
        return false;
    }
    // A press of the mouse, a finger or a pen comes after the key let go before it: the release
    // held back goes first, not into whatever the press opens (a drop-down shuts on Return's).
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::TouchBegin
        || type == QEvent::TabletPress || type == QEvent::Wheel) {
        _releaseHeld();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) {
        return false;
    }
    auto *window = static_cast<QWindow *>(watched);
    const auto *key = static_cast<const QKeyEvent *>(event);

    if (type == QEvent::KeyRelease) {
        _releaseHeld();
        if (key->isAutoRepeat()) {
            _noteRelease(*key);
            return false;
        }
        _heldRelease.reset(key->clone());
        _heldWindow = window;
        _releaseTimer.start();
        return true;
    }

    if (_heldRelease && _heldWindow == window && _heldRelease->key() == key->key()
        && _heldRelease->timestamp() == key->timestamp()) {
        _releaseTimer.stop();
        const std::unique_ptr<QKeyEvent> release = std::move(_heldRelease);
        _noteRelease(*release);
        _send(window, *release, true);
        _send(window, *key, true);
        return true;
    }
    _releaseHeld();
    if (!key->isAutoRepeat() && key->key() == _lastReleaseKey && key->timestamp() == _lastReleaseTimestamp) {
        _send(window, *key, true);
        return true;
    }
    return false;
}

void ZVRKeyRepeatFilter::_releaseHeld()
{
    if (!_heldRelease) {
        return;
    }
    _releaseTimer.stop();
    const std::unique_ptr<QKeyEvent> release = std::move(_heldRelease);
    _noteRelease(*release);
    if (_heldWindow) {
        _send(_heldWindow, *release, release->isAutoRepeat());
    }
}

void ZVRKeyRepeatFilter::_send(QWindow *window, const QKeyEvent &event, bool autoRepeat)
{
    QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.nativeScanCode(), event.nativeVirtualKey(),
                   event.nativeModifiers(), event.text(), autoRepeat, event.count(), event.device());
    copy.setTimestamp(event.timestamp());
    _sending = true;
    QCoreApplication::sendEvent(window, &copy);
    _sending = false;
}

void ZVRKeyRepeatFilter::_noteRelease(const QKeyEvent &event)
{
    _lastReleaseKey = event.key();
    _lastReleaseTimestamp = event.timestamp();
}

#include "moc_ZVRKeyRepeatFilter.cpp"
