#pragma once

#include "Fact.h"
#include "LandingComplexItem.h"

// A VTOL landing: the approach is flown at the approach altitude and the vehicle descends
// vertically over the landing point; the approach distance comes from the transition setting.
class VTOLLandingComplexItem : public LandingComplexItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    VTOLLandingComplexItem(PlanMasterController *masterController, bool flyView);
    ~VTOLLandingComplexItem() override;
    bool opensInWizardWhenInserted() const override { return false; }


    // For the recognition of a landing sequence among loaded items.
    static bool _isValidLandItem(const MissionItem &missionItem);
    static LandingComplexItem *_createItem(PlanMasterController *masterController, bool flyView);

    static constexpr const char *name = "VTOL Landing";
    static constexpr const char *jsonComplexItemTypeValue = "vtolLandingPattern";
    static constexpr const char *settingsGroup = "VTOLLanding";

    // ComplexMissionItem
    QString patternName() const override;
    bool load(const QJsonObject &complexObject, int sequenceNumber, QString &errorString) override;

    // VisualMissionItem
    void save(QJsonArray &missionItems) override;
    QString mapVisualQML() const override { return QStringLiteral("VTOLLandingPatternMapVisual.qml"); }

protected slots:
    void _updateFlightPathSegmentsDontCallDirectly() override;

protected:
    void _calcGlideSlope() override {}
    MissionItem *_createLandItem(int seqNum, bool altRel, double lat, double lon, double alt,
                                 QObject *parent) override;
};
