#pragma once

#include <QtCore/QObject>

// The NTRIP client that feeds RTK corrections from a caster to vehicles.
class NTRIPManager : public QObject
{
    Q_OBJECT

public:
    static NTRIPManager *instance();

    // Starts the NTRIP client manager; called once at start-up.
    void init();

private:
    explicit NTRIPManager(QObject *parent = nullptr);
};
