#include "NativeServices.h"

#include <QtCore/QByteArray>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtGui/QRasterWindow>
#include <QtGui/QScreen>

namespace {

// The stop alert: the message and one button, before the program's own interface exists.
class StopAlertWindow : public QRasterWindow
{
public:
    explicit StopAlertWindow(const QString &text)
        : _text(text)
    {
        const QFontMetrics metrics(QGuiApplication::font());
        const int width = qMax(metrics.averageCharWidth() * 60, 360);
        const QRect textRect = metrics.boundingRect(QRect(0, 0, width - 2 * kMargin, 10000), kTextFlags, _text);
        const int buttonHeight = metrics.height() * 2;
        resize(width, textRect.height() + buttonHeight + 3 * kMargin);
        _button = QRect(width - kMargin - qMax(metrics.horizontalAdvance(QStringLiteral("OK")) * 4, 88),
                        height() - kMargin - buttonHeight, qMax(metrics.horizontalAdvance(QStringLiteral("OK")) * 4, 88),
                        buttonHeight);
        setMinimumSize(size());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QPalette palette = QGuiApplication::palette();
        painter.fillRect(QRect(QPoint(0, 0), size()), palette.window());
        painter.setPen(palette.windowText().color());
        painter.drawText(QRect(kMargin, kMargin, width() - 2 * kMargin, _button.top() - 2 * kMargin), kTextFlags, _text);
        painter.setBrush(palette.button());
        painter.setPen(palette.mid().color());
        painter.drawRect(_button.adjusted(0, 0, -1, -1));
        painter.setPen(palette.buttonText().color());
        painter.drawText(_button, Qt::AlignCenter, QStringLiteral("OK"));
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (_button.contains(event->position().toPoint())) {
            close();
        }
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Space:
            close();
            break;
        default:
            break;
        }
    }

private:
    static constexpr int kMargin = 16;
    static constexpr int kTextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
    QString _text;
    QRect _button;
};

} // namespace

// No App Nap exists on Linux. The stop alert is a small window of Qt's own, shown when a
// display can be reached; without one the caller's standard-error line is all there is.
namespace NativeServices {

void disableAppNap()
{
}

void showStopAlert(const QString &header, const QString &text)
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty()) {
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            return;
        }
        platform = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "wayland;xcb";
    }
    // A display that cannot be opened ends up here instead of aborting the process.
    qputenv("QT_QPA_PLATFORM", platform + ";offscreen");
    static char name[] = "zelvaro";
    static char *argv[] = {name, nullptr};
    int argc = 1;
    QGuiApplication app(argc, argv);
    const QString used = QGuiApplication::platformName();
    if (used == QLatin1String("offscreen") || used == QLatin1String("minimal")) {
        return;
    }
    StopAlertWindow window(text);
    window.setTitle(header);
    window.setFlag(Qt::Dialog);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        window.setPosition(screen->availableGeometry().center() - QPoint(window.width() / 2, window.height() / 2));
    }
    window.show();
    window.requestActivate();
    app.exec();
}

} // namespace NativeServices
