// Opening a vehicle's message list after many status texts: the time from creating the list
// until its first frame is on screen, at 1,000 and at 100,000 stored messages, and the memory
// the program holds then. The list is the tree's own QML page over the tree's own status-text
// handler; the vehicle around them is a small stand-in with the members the page reads.

#include "QmlTestSupport.h"
#include "StatusTextHandler.h"
#if __has_include("StatusTextListModel.h")
#include "StatusTextListModel.h"
#define ZVR_BENCH_HAVE_LIST_MODEL 1
#endif

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Zelvaro_ToolbarPlugin)

class BenchVehicle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString formattedMessages READ formattedMessages NOTIFY newFormattedMessage)
    Q_PROPERTY(QObject *messageList READ messageList CONSTANT)

public:
    explicit BenchVehicle(QObject *parent = nullptr) : QObject(parent)
    {
        connect(&handler, &StatusTextHandler::newFormattedMessage, this, &BenchVehicle::newFormattedMessage);
    }
    QString formattedMessages() const { return handler.formattedMessages(); }
    QObject *messageList() const
    {
#ifdef ZVR_BENCH_HAVE_LIST_MODEL
        return handler.messageListModel();
#else
        return nullptr;
#endif
    }
    Q_INVOKABLE void resetAllMessages() { handler.resetAllMessages(); }
    Q_INVOKABLE void clearMessages() { handler.clearMessages(); }

    StatusTextHandler handler;

signals:
    void newFormattedMessage(QString message);
};

class BenchManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *activeVehicle MEMBER activeVehicle CONSTANT)

public:
    QObject *activeVehicle = nullptr;
};

namespace {

long residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong() / 1024;
        }
    }
    return -1;
}

// Milliseconds from creating the list until a frame with it was swapped; -1 on failure.
double openList(QQmlEngine &engine, QQuickWindow &window, int messages)
{
    BenchVehicle vehicle;
    BenchManager manager;
    manager.activeVehicle = &vehicle;
    for (int i = 0; i < messages; ++i) {
        vehicle.handler.handleHTMLEscapedTextMessage(MAV_COMPONENT(1), MAV_SEVERITY(i % 8),
                                                     QStringLiteral("Status text number %1 from the vehicle").arg(i),
                                                     QString());
    }
    engine.rootContext()->setContextProperty(QStringLiteral("benchManager"), &manager);
    QQmlComponent setter(&engine);
    setter.setData("import QtQuick\nimport Zelvaro\nQtObject { Component.onCompleted: Zelvaro.multiVehicleManager = benchManager }",
                   QUrl(QStringLiteral("qrc:/MessageListBenchSetter.qml")));
    std::unique_ptr<QObject> set(setter.create());

    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qml/Zelvaro/Toolbar/VehicleMessageList.qml")));
    if (component.isError()) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return -1;
    }
    bool swapped = false;
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&swapped] { swapped = true; },
                                             Qt::DirectConnection);
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QObject> object(component.beginCreate(engine.rootContext()));
    auto *item = qobject_cast<QQuickItem *>(object.get());
    if (!item) {
        return -1;
    }
    item->setParentItem(window.contentItem());
    item->setWidth(window.width());
    component.completeCreate();
    window.update();
    while (!swapped) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const double elapsed = timer.nsecsElapsed() / 1e6;
    QObject::disconnect(connection);
    std::printf("  (%d messages: %ld MB resident with the list open)\n", messages, residentMegabytes());
    object.reset();
    engine.rootContext()->setContextProperty(QStringLiteral("benchManager"), nullptr);
    QCoreApplication::processEvents();
    return elapsed;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QQmlEngine engine;
    QmlTestSupport::setUpEngine(engine);
    QQuickWindow window;
    window.resize(800, 600);
    window.show();

    // The page's first compilation is not part of opening it.
    if (openList(engine, window, 10) < 0) {
        return 1;
    }
    for (int messages : {1000, 100000}) {
        const double ms = openList(engine, window, messages);
        if (ms < 0) {
            return 1;
        }
        std::printf("open the message list, %d messages: %.1f ms\n", messages, ms);
        std::fflush(stdout);
    }
    return 0;
}

#include "MessageListBench.moc"
