#pragma once

#include <QtCore/QObject>

// Owns the link configurations and the connected links. The link types arrive with
// the links subsystem; until then there is nothing to load, connect or shut down.
class LinkManager : public QObject
{
    Q_OBJECT

public:
    static LinkManager *instance();

    // Starts the manager; called once at start-up.
    void init();

    // Loads the saved configurations (settings group "LinkConfigurations").
    void loadLinkConfigurationList();

    // Connects the configurations marked for automatic connection.
    void startAutoConnectedLinks();

    // Disconnects and shuts down every link; the main window calls it when it closes for good.
    Q_INVOKABLE void shutdown();

    bool initialized() const { return _initialized; }

private:
    explicit LinkManager(QObject *parent = nullptr);

    bool _initialized = false;
};
