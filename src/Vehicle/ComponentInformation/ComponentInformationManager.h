#pragma once

#include <QtCore/QObject>

class Vehicle;

// Retrieves the vehicle's component metadata. The retrieval arrives with the
// FTP and component-metadata subsystem; until then it finishes at once with nothing.
class ComponentInformationManager : public QObject
{
    Q_OBJECT

public:
    typedef void (*RequestAllCompleteFn)(void *requestAllCompleteFnData);

    ComponentInformationManager(Vehicle *vehicle, QObject *parent = nullptr);

    // Calls the callback with the data once every metadata type has been tried.
    void requestAllComponentInformation(RequestAllCompleteFn requestAllCompletFn, void *requestAllCompleteFnData);

    Vehicle *vehicle() const { return _vehicle; }

signals:
    void progressUpdate(float progress);

private:
    Vehicle *_vehicle = nullptr;
};
