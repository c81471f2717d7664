#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>

class CompInfoParam;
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

    // The parameter metadata of a component, created on first use; never null.
    CompInfoParam *compInfoParam(uint8_t componentId);

signals:
    void progressUpdate(float progress);

private:
    Vehicle *_vehicle = nullptr;
    QMap<uint8_t, CompInfoParam *> _compInfoParams;
};
