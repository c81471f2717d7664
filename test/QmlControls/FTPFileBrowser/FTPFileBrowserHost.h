#pragma once

#include "QmlTestSupport.h"

#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtGui/QTextDocumentFragment>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExpression>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <memory>

// The file browser on a test page: a window holding one browser, with the person's clicks,
// the stand-in global's message boxes and the browser's file dialogs.
class FTPFileBrowserHost
{
public:
    // `browserProperties` are QML property lines for the browser, e.g. a controller component.
    bool create(const QString &imports, const QString &browserProperties)
    {
        _engine = std::make_unique<QQmlEngine>();
        QmlTestSupport::setUpEngine(*_engine);
        QQmlComponent component(_engine.get());
        component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport ZVR\nimport Zelvaro.Controls\n%1\n"
                                         "Window { width: 1100; height: 700; visible: true\n"
                                         "  property alias browser: _browser\n"
                                         "  FTPFileBrowser { id: _browser; anchors.fill: parent\n%2\n  }\n}\n")
                              .arg(imports, browserProperties)
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/test/FTPFileBrowserHost.qml")));
        _window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!_window) {
            qWarning().noquote() << component.errorString();
            return false;
        }
        _global = QmlTestSupport::zelvaroGlobal(*_engine);
        settle();
        return QTest::qWaitForWindowExposed(_window.get()) && _global;
    }

    void destroy()
    {
        _window.reset();
        _engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QQmlEngine *engine() const { return _engine.get(); }
    QQuickWindow *window() const { return _window.get(); }
    QObject *browser() const { return _window->property("browser").value<QObject *>(); }
    QObject *controller() const { return browser()->property("controller").value<QObject *>(); }
    QObject *global() const { return _global; }

    static void settle() { QmlTestSupport::settle(); }

    // ZVR_SCREENSHOT_DIR keeps the page for a person to look at.
    void screenshot(const QString &name) const
    {
        const QString dir = qEnvironmentVariable("ZVR_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            _window->grabWindow().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
    }

    // An expression over the browser's own names.
    QVariant eval(const QString &expression) const
    {
        QQmlExpression expr(_engine->contextForObject(browser()), browser(), expression);
        const QVariant result = expr.evaluate();
        if (expr.hasError()) {
            qWarning().noquote() << expr.error().toString();
        }
        return result;
    }

    // Items in the window and its popups; only visible ones.
    QQuickItem *item(const QString &name, QQuickItem *below = nullptr) const
    {
        return below ? QmlTestSupport::findItem(below, name, true) : QmlTestSupport::findInWindow(_window.get(), name, true);
    }

    QQuickItem *row(const QString &entryName) const { return item(QStringLiteral("ftpRow_") + entryName); }

    QString text(const QString &name) const
    {
        QQuickItem *label = item(name);
        return label ? label->property("text").toString() : QString();
    }

    bool click(QQuickItem *target) const
    {
        const bool clicked = QmlTestSupport::clickCentre(target);
        settle();
        return clicked;
    }

    // The message box the browser asked the stand-in global for: title and what it shows.
    QString messageTitle() const { return lastMessage(QStringLiteral("title")).toString(); }
    QString messageShownText() const
    {
        return QTextDocumentFragment::fromHtml(lastMessage(QStringLiteral("text")).toString()).toPlainText();
    }
    QVariant lastMessage(const QString &key) const
    {
        const QVariantMap message = _global->property("lastMessage").toMap();
        return message.value(key);
    }
    void clearMessage() { _global->setProperty("lastMessage", QVariant()); }
    // "Yes" in the message box.
    bool acceptMessage() const
    {
        QQmlExpression expr(_engine->rootContext(), _global, QStringLiteral("lastMessage.accept()"));
        expr.evaluate();
        settle();
        return !expr.hasError();
    }

    // Picks `path` in the browser's open file or folder dialog and accepts it.
    bool choose(const char *dialogName, const QString &path) const
    {
        auto *dialog = browser()->findChild<QObject *>(QLatin1String(dialogName));
        if (!dialog) {
            return false;
        }
        const QList<QObject *> children = dialog->children();
        for (QObject *child : children) {
            const bool folder = child->metaObject()->indexOfProperty("selectedFolder") >= 0;
            const char *property = folder ? "selectedFolder" : "selectedFile";
            if (child->metaObject()->indexOfProperty(property) < 0 || !child->property("visible").toBool()) {
                continue;
            }
            bool accepted = false;
            if (folder) {
                child->setProperty(property, QUrl::fromLocalFile(path));
                accepted = QMetaObject::invokeMethod(child, "accept");
            } else {
                // The file dialog takes its selection from its own view on accepting: the
                // choice is handed over as the dialog hands it over.
                accepted = QMetaObject::invokeMethod(dialog, "_nativeAccepted", Q_ARG(QVariant, QUrl::fromLocalFile(path)))
                           && QMetaObject::invokeMethod(child, "close");
            }
            settle();
            return accepted;
        }
        return false;
    }

private:
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickWindow> _window;
    QObject *_global = nullptr;
};
