#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtPositioning/QGeoCoordinate>

class Vehicle;

// The fly view's guided actions. Each is refused, with a message to the user, unless the
// firmware plugin is capable of it; the plugin carries out most, the rest are sent here.
class GuidedActions : public QObject
{
    Q_OBJECT

public:
    explicit GuidedActions(Vehicle *vehicle);

    void guidedModeRTL(bool smartRTL);
    void guidedModeLand();
    void guidedModeTakeoff(double altitudeRelative);
    bool guidedModeGotoLocation(const QGeoCoordinate &gotoCoord, double forwardFlightLoiterRadius);
    void guidedModeChangeAltitude(double altitudeChange, bool pauseVehicle);
    void guidedModeChangeGroundSpeedMetersSecond(double groundspeed);
    void guidedModeChangeEquivalentAirspeedMetersSecond(double airspeed);
    void guidedModeOrbit(const QGeoCoordinate &centerCoord, double radius, double amslAltitude);
    void guidedModeROI(const QGeoCoordinate &centerCoord);
    void stopGuidedModeROI();
    void guidedModeChangeHeading(const QGeoCoordinate &headingCoord);
    void pauseVehicle();
    void setCurrentMissionSequence(int seq);
    void setEstimatorOrigin(const QGeoCoordinate &centerCoord);

signals:
    void roiCoordChanged(const QGeoCoordinate &centerCoord);

private:
    // False, after telling the user, when the plugin cannot do guided actions.
    bool _guidedModeCapable() const;
    // Shows the refusal with an empty title; nothing is sent.
    static void _refuseAction(const QString &text);

    Vehicle *_vehicle = nullptr;
};
