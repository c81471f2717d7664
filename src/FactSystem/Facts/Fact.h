#pragma once

#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "FactMetaData.h"
#include "FactValueSliderListModel.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(FactLog)

// One named value: raw as stored or transmitted, cooked as the user sees it.
class Fact : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int componentId READ componentId CONSTANT)
    Q_PROPERTY(QStringList bitmaskStrings READ bitmaskStrings NOTIFY bitmaskStringsChanged)
    Q_PROPERTY(QVariantList bitmaskValues READ bitmaskValues NOTIFY bitmaskValuesChanged)
    Q_PROPERTY(QStringList selectedBitmaskStrings READ selectedBitmaskStrings NOTIFY valueChanged)
    Q_PROPERTY(int decimalPlaces READ decimalPlaces CONSTANT)
    Q_PROPERTY(int maxStringLength READ maxStringLength CONSTANT)
    Q_PROPERTY(QVariant defaultValue READ cookedDefaultValue CONSTANT)
    Q_PROPERTY(QString defaultValueString READ cookedDefaultValueString CONSTANT)
    Q_PROPERTY(bool defaultValueAvailable READ defaultValueAvailable CONSTANT)
    Q_PROPERTY(int enumIndex READ enumIndex WRITE setEnumIndex NOTIFY valueChanged)
    Q_PROPERTY(QStringList enumStrings READ enumStrings NOTIFY enumsChanged)
    Q_PROPERTY(QString enumStringValue READ enumStringValue WRITE setEnumStringValue NOTIFY valueChanged)
    Q_PROPERTY(QVariantList enumValues READ enumValues NOTIFY enumsChanged)
    Q_PROPERTY(QString category READ category CONSTANT)
    Q_PROPERTY(QString group READ group CONSTANT)
    Q_PROPERTY(QString longDescription READ longDescription CONSTANT)
    Q_PROPERTY(QVariant max READ cookedMax CONSTANT)
    Q_PROPERTY(QString maxString READ cookedMaxString CONSTANT)
    Q_PROPERTY(bool maxIsDefaultForType READ maxIsDefaultForType CONSTANT)
    Q_PROPERTY(QVariant min READ cookedMin CONSTANT)
    Q_PROPERTY(QString minString READ cookedMinString CONSTANT)
    Q_PROPERTY(bool minIsDefaultForType READ minIsDefaultForType CONSTANT)
    Q_PROPERTY(QVariant userMin READ cookedUserMin CONSTANT)
    Q_PROPERTY(QString userMinString READ cookedUserMinString CONSTANT)
    Q_PROPERTY(QVariant userMax READ cookedUserMax CONSTANT)
    Q_PROPERTY(QString userMaxString READ cookedUserMaxString CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(bool vehicleRebootRequired READ vehicleRebootRequired CONSTANT)
    Q_PROPERTY(bool zvrRebootRequired READ zvrRebootRequired CONSTANT)
    Q_PROPERTY(QString shortDescription READ shortDescription CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString units READ unitsText CONSTANT)
    Q_PROPERTY(QVariant value READ cookedValue WRITE setCookedValue NOTIFY valueChanged)
    // Pages see the raw value change when they see the value change: a telemetry fact's at its
    // group's update tick, however many messages changed it (rawValueChanged stays per change).
    Q_PROPERTY(QVariant rawValue READ rawValue WRITE setRawValue NOTIFY displayedRawValueChanged)
    Q_PROPERTY(bool valueEqualsDefault READ valueEqualsDefault NOTIFY valueChanged)
    Q_PROPERTY(QString invalidValueString READ invalidValueStringProperty CONSTANT)
    Q_PROPERTY(QString valueString READ cookedValueString NOTIFY valueChanged)
    Q_PROPERTY(QString enumOrValueString READ enumOrValueString NOTIFY valueChanged)
    Q_PROPERTY(double increment READ cookedIncrement CONSTANT)
    Q_PROPERTY(bool typeIsString READ typeIsString CONSTANT)
    Q_PROPERTY(bool typeIsBool READ typeIsBool CONSTANT)
    Q_PROPERTY(bool hasControl READ hasControl CONSTANT)
    Q_PROPERTY(bool readOnly READ readOnly CONSTANT)
    Q_PROPERTY(bool writeOnly READ writeOnly CONSTANT)
    Q_PROPERTY(bool volatileValue READ volatileValue CONSTANT)

public:
    explicit Fact(QObject *parent = nullptr);
    Fact(int componentId, const QString &name, FactMetaData::ValueType_t type, QObject *parent = nullptr);
    Fact(const QString &settingsGroup, FactMetaData *metaData, QObject *parent = nullptr);
    Fact(const Fact &other, QObject *parent = nullptr);

    const Fact &operator=(const Fact &other);

    Q_INVOKABLE QString validate(const QString &cookedValue, bool convertOnly);
    Q_INVOKABLE QVariant clamp(const QString &cookedValue);
    Q_INVOKABLE QVariant rawToCooked(const QVariant &rawValue) const;
    Q_INVOKABLE FactValueSliderListModel *valueSliderModel();

    // Value
    QVariant rawValue() const;
    void setRawValue(const QVariant &value);
    void forceSetRawValue(const QVariant &value);
    // For a caller that reboots the vehicle itself: the "reboot now?" prompt would otherwise
    // still be up after that reboot, and its Ok would reboot the vehicle again.
    void forceSetRawValueRebootHandled(const QVariant &value);
    void containerSetRawValue(const QVariant &value);
    // Integer facts only: no value until one is set, shown as missing the way NaN is for
    // real-valued facts. rawValue() is then an invalid variant (0 to toInt()).
    void clearRawValue();
    QVariant cookedValue() const;
    void setCookedValue(const QVariant &value);

    // Metadata
    void setMetaData(FactMetaData *metaData, bool setDefaultFromMetaData = false);
    // The fact's metadata, which the caller may change: a fact that still shares its type's
    // default gets a copy of its own here.
    FactMetaData *metaData() const { return _ownMetaData(); }
    FactMetaData::ValueType_t type() const { return _type; }
    QString name() const { return _name; }
    // Plan items relabel the mission item's parameter Facts per command.
    void setName(const QString &name) { _name = name; }
    int componentId() const { return _componentId; }

    // Enumerations
    int valueIndex(const QString &enumString) const;
    int enumIndex();
    void setEnumIndex(int index);
    QString enumStringValue();
    void setEnumStringValue(const QString &value);
    QStringList enumStrings() const;
    QVariantList enumValues() const;
    void setEnumInfo(const QStringList &strings, const QVariantList &values);
    QString enumOrValueString();

    // Bitmasks
    QStringList bitmaskStrings() const;
    QVariantList bitmaskValues() const;
    QStringList selectedBitmaskStrings() const;

    // Texts
    QString rawValueString() const;
    QString rawValueStringFullPrecision() const;
    QString cookedValueString() const;
    QString cookedDefaultValueString() const;
    QString cookedMinString() const;
    QString cookedMaxString() const;
    QString cookedUserMinString() const;
    QString cookedUserMaxString() const;
    QString invalidValueString(int decimalPlaces) const;

    // Limits and defaults
    QVariant rawDefaultValue() const;
    QVariant cookedDefaultValue() const;
    bool defaultValueAvailable() const;
    bool valueEqualsDefault() const;
    QVariant rawMin() const;
    QVariant rawMax() const;
    QVariant cookedMin() const;
    QVariant cookedMax() const;
    QVariant cookedUserMin() const;
    QVariant cookedUserMax() const;
    bool minIsDefaultForType() const;
    bool maxIsDefaultForType() const;
    int maxStringLength() const;
    double rawIncrement() const;
    double cookedIncrement() const;
    int decimalPlaces() const;

    // Descriptions and flags
    QString shortDescription() const;
    QString longDescription() const;
    QString label() const;
    QString cookedUnits() const;
    // The cooked units as the user reads them, in the interface's language.
    QString unitsText() const;
    QString category() const;
    QString group() const;
    bool vehicleRebootRequired() const;
    bool zvrRebootRequired() const;
    bool hasControl() const;
    bool readOnly() const;
    bool writeOnly() const;
    bool volatileValue() const;
    bool typeIsString() const { return _type == FactMetaData::valueTypeString; }
    bool typeIsBool() const { return _type == FactMetaData::valueTypeBool; }

    // Batched value-changed signalling for fact groups
    bool sendValueChangedSignals() const { return _sendValueChangedSignals; }
    void setSendValueChangedSignals(bool sendValueChangedSignals);
    void sendDeferredValueChangedSignal();
    // Set to true whenever a signal is deferred: the group's tick skips a group with none.
    void setDeferredSignalNotice(std::shared_ptr<bool> pending) { _deferredSignalNotice = std::move(pending); }

signals:
    void bitmaskStringsChanged();
    void bitmaskValuesChanged();
    void enumsChanged();
    void sendValueChangedSignalsChanged(bool sendValueChangedSignals);
    void valueChanged(const QVariant &value);
    void rawValueChanged(const QVariant &value);
    // With valueChanged, deferred as it is: the rawValue property's notice.
    void displayedRawValueChanged();
    void vehicleUpdated(const QVariant &value);
    void containerRawValueChanged(const QVariant &value);

protected:
    // Stores a raw value without any signal; for loading a persisted value at construction.
    void _setRawValueQuietly(const QVariant &value);

private slots:
    void _checkForRebootMessaging();

private:
    // Writes cooked values as the fact itself shows them.
    friend class SubtitleWriter;

private:
    bool _metaDataOk(const char *operation) const;
    void _setRawValue(const QVariant &value, bool force, bool rebootMessage = true);
    void _emitValueChanged(const QVariant &cookedValue);
    bool _valueMissing() const;
    QString _variantToString(const QVariant &value, int decimalPlaces) const;
    QString invalidValueStringProperty() const { return invalidValueString(decimalPlaces()); }

    QString _name;
    int _componentId = -1;
    QVariant _rawValue = 0;
    mutable QRecursiveMutex _valueLock;
    FactMetaData::ValueType_t _type = FactMetaData::valueTypeInt32;
    // Read directly inside the class; changed only through _ownMetaData() or setMetaData().
    mutable FactMetaData *_metaData = nullptr;
    // The copy of the default made when the fact's metadata is to be changed. Without a
    // parent, so any thread may make it.
    mutable std::unique_ptr<FactMetaData> _copiedDefault;
    FactMetaData *_ownMetaData() const;
    bool _sendValueChangedSignals = true;
    bool _deferredValueChangeSignal = false;
    std::shared_ptr<bool> _deferredSignalNotice;
    FactValueSliderListModel *_valueSliderModel = nullptr;
};
