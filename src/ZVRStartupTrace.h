#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

class QQuickItem;
class QQuickWindow;

// Start-up milestones for the start-up benchmark: with ZVR_STARTUP_TRACE set, one line on
// stderr when the main window is exposed, when the scene graph has swapped its first
// frame, and when the fly view is on screen with the GUI thread free for input. With the
// value "quit" the program quits after the last one. Off, it costs one environment read.
class ZVRStartupTrace : public QObject
{
    Q_OBJECT

public:
    enum class Milestone { Window, FirstFrame, FlyViewInteractive };
    Q_ENUM(Milestone)

    // Follows the window from here on; nothing is done when tracing is off.
    static void watch(QQuickWindow *window, std::function<void()> quit);
    static bool enabled();

    // quit, when given, runs once the fly view is interactive.
    explicit ZVRStartupTrace(QQuickWindow *window, std::function<void()> quit = {}, QObject *parent = nullptr);

    static QString milestoneName(Milestone milestone);

signals:
    // On the GUI thread, once each, in order.
    void reached(ZVRStartupTrace::Milestone milestone, qint64 msecsSinceStart);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _frameSwapped();
    void _report(Milestone milestone);
    bool _flyViewShown() const;

    QPointer<QQuickWindow> _window;
    std::function<void()> _quit;
    bool _windowSeen = false;
    bool _frameSeen = false;
    bool _interactiveSeen = false;
};
