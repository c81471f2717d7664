#include "ZVRStartupTrace.h"

#include "ZVRAppClock.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <cstdio>

namespace {

constexpr char kEnvironmentName[] = "ZVR_STARTUP_TRACE";

} // namespace

bool ZVRStartupTrace::enabled()
{
    return qEnvironmentVariableIsSet(kEnvironmentName);
}

void ZVRStartupTrace::watch(QQuickWindow *window, std::function<void()> quit)
{
    if (!window || !enabled()) {
        return;
    }
    if (qEnvironmentVariable(kEnvironmentName) != QLatin1String("quit")) {
        quit = nullptr;
    }
    auto *trace = new ZVRStartupTrace(window, std::move(quit), window);
    connect(trace, &ZVRStartupTrace::reached, trace, [](Milestone milestone, qint64 ms) {
        std::fprintf(stderr, "startup: %s %lld ms\n", qPrintable(milestoneName(milestone)), static_cast<long long>(ms));
        std::fflush(stderr);
    });
}

ZVRStartupTrace::ZVRStartupTrace(QQuickWindow *window, std::function<void()> quit, QObject *parent)
    : QObject(parent)
    , _window(window)
    , _quit(std::move(quit))
{
    window->installEventFilter(this);
    // Direct: the render thread emits it; the report goes back to the GUI thread.
    connect(window, &QQuickWindow::frameSwapped, this, [this] {
        QMetaObject::invokeMethod(this, &ZVRStartupTrace::_frameSwapped, Qt::QueuedConnection);
    }, Qt::DirectConnection);
    if (window->isExposed()) {
        _windowSeen = true;
        QMetaObject::invokeMethod(this, [this] { _report(Milestone::Window); }, Qt::QueuedConnection);
    }
}

QString ZVRStartupTrace::milestoneName(Milestone milestone)
{
    switch (milestone) {
    case Milestone::Window: return QStringLiteral("window");
    case Milestone::FirstFrame: return QStringLiteral("first-frame");
    case Milestone::FlyViewInteractive: return QStringLiteral("fly-view-interactive");
    }
    return QString();
}

bool ZVRStartupTrace::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _window && event->type() == QEvent::Expose && !_windowSeen && _window->isExposed()) {
        _windowSeen = true;
        _report(Milestone::Window);
    }
    return QObject::eventFilter(watched, event);
}

bool ZVRStartupTrace::_flyViewShown() const
{
    const auto *flyView = _window ? _window->findChild<QQuickItem *>(QStringLiteral("mainView_fly")) : nullptr;
    return flyView && flyView->isVisible() && flyView->width() > 0 && flyView->height() > 0;
}

void ZVRStartupTrace::_frameSwapped()
{
    if (!_frameSeen) {
        _frameSeen = true;
        if (!_windowSeen) {
            _windowSeen = true;
            _report(Milestone::Window);
        }
        _report(Milestone::FirstFrame);
    }
    if (_interactiveSeen || !_flyViewShown()) {
        if (!_interactiveSeen && _window) {
            _window->update();
        }
        return;
    }
    // The fly view is on screen; the program answers a click once the GUI thread turns
    // to its queue again. A timer, not a queued call: it waits behind pending events.
    _interactiveSeen = true;
    QTimer::singleShot(0, this, [this] {
        _report(Milestone::FlyViewInteractive);
        if (_quit) {
            _quit();
        }
    });
}

void ZVRStartupTrace::_report(Milestone milestone)
{
    emit reached(milestone, ZVRAppClock::msecsSinceStart());
}
