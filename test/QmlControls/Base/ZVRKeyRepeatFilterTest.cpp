#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>

#include "ZVRKeyRepeatFilter.h"

namespace {

// A window that writes down each key event it gets: "P" a press of Space, "R" its release,
// "K" a press of A; lower case when marked as an auto-repeat. "M" a mouse press.
class KeyLogWindow : public QWindow
{
public:
    QStringList log;
    int releases = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            QString entry = key->key() == Qt::Key_A ? QStringLiteral("K")
                            : event->type() == QEvent::KeyPress ? QStringLiteral("P")
                                                                : QStringLiteral("R");
            if (event->type() == QEvent::KeyRelease) {
                ++releases;
            }
            log.append(key->isAutoRepeat() ? entry.toLower() : entry);
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            log.append(QStringLiteral("M"));
            return true;
        }
        return QWindow::event(event);
    }
};

} // namespace

// The key repeat filter marks the halves of an X11 repeat, a release and a press with one
// timestamp, and leaves every other key event as it came, in its order, before a click.
class ZVRKeyRepeatFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void marksRepeats_data();
    void marksRepeats();
};

void ZVRKeyRepeatFilterTest::marksRepeats_data()
{
    // Events sent: a letter (as in the log) and a timestamp; "w" waits for the releases sent to arrive.
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("received");
    QTest::newRow("a repeat as X11 sends it") << "R5 P5" << "r p";
    QTest::newRow("held, repeated, let go") << "P1 R5 P5 R6 P6 R9 w" << "P r p r p R";
    QTest::newRow("let go and pressed again") << "R5 P9" << "R P";
    QTest::newRow("a release alone goes on") << "R5 w" << "R";
    QTest::newRow("a repeat's press after the hold") << "R5 w P5" << "R p";
    QTest::newRow("another key in the same millisecond") << "R5 K5" << "R K";
    QTest::newRow("repeats Qt marked pass as they are") << "r5 p5" << "r p";
    // A key let go before a click reaches the window before the click, not into what it opened.
    QTest::newRow("a click after a release") << "R5 M6" << "R M";
}

void ZVRKeyRepeatFilterTest::marksRepeats()
{
    QFETCH(QString, sent);
    QFETCH(QString, received);

    ZVRKeyRepeatFilter filter;
    QCoreApplication::instance()->installEventFilter(&filter);
    KeyLogWindow window;
    int releasesSent = 0;
    for (const QString &token : sent.split(QLatin1Char(' '))) {
        if (token == QLatin1String("w")) {
            QTRY_COMPARE(window.releases, releasesSent);
            continue;
        }
        const QChar kind = token.at(0);
        if (kind == QLatin1Char('M')) {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            press.setTimestamp(token.mid(1).toULongLong());
            QCoreApplication::sendEvent(&window, &press);
            continue;
        }
        const bool release = kind.toUpper() == QLatin1Char('R');
        releasesSent += release ? 1 : 0;
        QKeyEvent event(release ? QEvent::KeyRelease : QEvent::KeyPress, kind == QLatin1Char('K') ? Qt::Key_A : Qt::Key_Space,
                        Qt::NoModifier, QString(), kind.isLower());
        event.setTimestamp(token.mid(1).toULongLong());
        QCoreApplication::sendEvent(&window, &event);
    }
    QCOMPARE(window.log.join(QLatin1Char(' ')), received);
}

QTEST_MAIN(ZVRKeyRepeatFilterTest)
#include "ZVRKeyRepeatFilterTest.moc"
