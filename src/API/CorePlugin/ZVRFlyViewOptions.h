#pragma once

#include <QtCore/QObject>

class ZVROptions;

// The fly view's yes/no options; an edition overrides an operation to change one.
class ZVRFlyViewOptions : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showMultiVehicleList READ showMultiVehicleList CONSTANT)
    Q_PROPERTY(bool showInstrumentPanel READ showInstrumentPanel CONSTANT)
    Q_PROPERTY(bool showMapScale READ showMapScale CONSTANT)
    Q_PROPERTY(bool guidedBarShowEmergencyStop READ guidedBarShowEmergencyStop NOTIFY guidedBarShowEmergencyStopChanged)
    Q_PROPERTY(bool guidedBarShowOrbit READ guidedBarShowOrbit NOTIFY guidedBarShowOrbitChanged)
    Q_PROPERTY(bool guidedBarShowROI READ guidedBarShowROI NOTIFY guidedBarShowROIChanged)

public:
    explicit ZVRFlyViewOptions(ZVROptions *options, QObject *parent = nullptr);
    ~ZVRFlyViewOptions() override;

    virtual bool showMultiVehicleList() const { return true; }
    virtual bool showMapScale() const { return true; }
    virtual bool showInstrumentPanel() const { return true; }
    virtual bool guidedBarShowEmergencyStop() const { return true; }
    virtual bool guidedBarShowOrbit() const { return true; }
    virtual bool guidedBarShowROI() const { return true; }

    ZVROptions *options() const { return _options; }

signals:
    void guidedBarShowEmergencyStopChanged(bool show);
    void guidedBarShowOrbitChanged(bool show);
    void guidedBarShowROIChanged(bool show);

protected:
    ZVROptions *_options = nullptr;
};
