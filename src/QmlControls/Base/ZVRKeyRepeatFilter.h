#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QWindow>

#include <memory>

class QKeyEvent;

// Marks a held key's repeats as auto-repeats where the platform leaves them unmarked. X11
// repeats a held key as a release and a press with one timestamp, and Qt flags only some of
// the pairs; unflagged, each repeat looks like a fresh press to a hold-to-confirm control.
// Installed on the application, it holds each key release back for a moment: a press of the
// same key with the same timestamp makes both auto-repeats; anything else (another key, a click)
// lets it go on as it was, before that.
class ZVRKeyRepeatFilter : public QObject
{
    Q_OBJECT

public:
    explicit ZVRKeyRepeatFilter(QObject *parent = nullptr);
    ~ZVRKeyRepeatFilter() override;

    // Longer than X11 takes to deliver the two halves of a repeat; short enough that no one
    // sees a release arrive late.
    static constexpr int kReleaseHoldMs = 50;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _releaseHeld();
    void _send(QWindow *window, const QKeyEvent &event, bool autoRepeat);
    void _noteRelease(const QKeyEvent &event);

    std::unique_ptr<QKeyEvent> _heldRelease;
    QPointer<QWindow> _heldWindow;
    QTimer _releaseTimer;
    // The last release that went on: a repeat's press that comes after the hold still matches it.
    int _lastReleaseKey = 0;
    quint64 _lastReleaseTimestamp = 0;
    bool _sending = false;
};
