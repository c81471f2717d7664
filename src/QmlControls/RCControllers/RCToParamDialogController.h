#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

class Fact;

// Backs the dialog that binds an RC tuning channel to a vehicle parameter (PARAM_MAP_RC).
class RCToParamDialogController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Fact.h")
    Q_PROPERTY(Fact *tuningFact READ tuningFact WRITE setTuningFact NOTIFY tuningFactChanged)
    Q_PROPERTY(Fact *scale READ scale CONSTANT)
    Q_PROPERTY(Fact *center READ center CONSTANT)
    Q_PROPERTY(Fact *min READ min CONSTANT)
    Q_PROPERTY(Fact *max READ max CONSTANT)
    Q_PROPERTY(bool ready MEMBER _ready NOTIFY readyChanged)

public:
    explicit RCToParamDialogController(QObject *parent = nullptr);

    Fact *tuningFact() const { return _tuningFact.data(); }
    void setTuningFact(Fact *tuningFact);
    Fact *scale() const { return _scale; }
    Fact *center() const { return _center; }
    Fact *min() const { return _min; }
    Fact *max() const { return _max; }
    bool ready() const { return _ready; }

    // Empty when the texts may go to the vehicle: all finite numbers, the scale within
    // -1..1 and min <= center <= max inside the parameter's raw range; else the reason.
    Q_INVOKABLE QString validate(const QString &scaleText, const QString &centerText, const QString &minText,
                                 const QString &maxText) const;
    // Sends the binding to the active vehicle once validate() accepts the texts;
    // tuningIndex 0..2 is tuning channel 1..3.
    Q_INVOKABLE bool sendMapping(int tuningIndex, const QString &scaleText, const QString &centerText,
                                 const QString &minText, const QString &maxText) const;

signals:
    void tuningFactChanged(Fact *fact);
    void readyChanged(bool ready);

private slots:
    void _parameterUpdated();

private:
    QPointer<Fact> _tuningFact;
    Fact *_scale = nullptr;
    Fact *_center = nullptr;
    Fact *_min = nullptr;
    Fact *_max = nullptr;
    bool _ready = false;
};
