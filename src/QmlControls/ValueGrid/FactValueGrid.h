#pragma once

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include "FactGroup.h"
#include "QmlObjectListModel.h"
#include "ZVRLoggingCategory.h"

class InstrumentValueData;
class QSettings;

ZVR_DECLARE_LOGGING_CATEGORY(FactValueGridLog)

// The model of a user-configurable grid of telemetry values: columns of cells, one
// per row, persisted per grid purpose and vehicle class, with named presets.
class FactValueGrid : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    enum FontSize {
        DefaultFontSize = 0,
        SmallFontSize,
        MediumFontSize,
        LargeFontSize,
    };
    Q_ENUM(FontSize)

    Q_PROPERTY(QmlObjectListModel *columns READ columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(int rowCount READ rowCount WRITE setRowCount NOTIFY rowCountChanged)
    Q_PROPERTY(QStringList iconNames READ iconNames CONSTANT)
    Q_PROPERTY(FontSize fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(QStringList fontSizeNames MEMBER _fontSizeNames CONSTANT)
    Q_PROPERTY(QStringList presetNames READ presetNames NOTIFY presetsChanged)
    Q_PROPERTY(QString settingsGroup READ settingsGroup WRITE setSettingsGroup NOTIFY settingsGroupChanged REQUIRED)
    Q_PROPERTY(FactGroup *specificVehicleForCard READ specificVehicleForCard WRITE setSpecificVehicleForCard NOTIFY specificVehicleForCardChanged REQUIRED)

    explicit FactValueGrid(QQuickItem *parent = nullptr);
    ~FactValueGrid() override;

    Q_INVOKABLE void appendRow();
    Q_INVOKABLE void deleteLastRow();
    Q_INVOKABLE QmlObjectListModel *appendColumn();
    Q_INVOKABLE void deleteLastColumn();
    Q_INVOKABLE void resetToDefaults();
    Q_INVOKABLE bool isUserPreset(const QString &name) const;
    Q_INVOKABLE bool saveCurrentAsPreset(const QString &name);
    Q_INVOKABLE void deletePreset(const QString &name);
    Q_INVOKABLE void applyPreset(const QString &name);

    QmlObjectListModel *columns() const { return _columns; }
    int rowCount() const { return _rowCount; }
    FontSize fontSize() const { return _fontSize; }
    QStringList presetNames();
    QString settingsGroup() const { return _settingsGroup; }
    FactGroup *specificVehicleForCard() const { return _specificVehicleForCard; }

    void setColumns(QmlObjectListModel *columns);
    void setRowCount(int rowCount);
    void setFontSize(FontSize fontSize);
    void setSettingsGroup(const QString &settingsGroup);
    void setSpecificVehicleForCard(FactGroup *vehicle);

    // The vehicle the grid serves: the card vehicle, else the followed one.
    FactGroup *gridVehicle() const;

    // Icon file names of ":/InstrumentValueIcons/", by name ignoring case.
    static QStringList iconNames();

    // The vehicle class number that keys a layout (ZVRMAVLink::VehicleClass_t).
    static int vehicleClassForMavType(int mavType);

    void componentComplete() override;

signals:
    void columnsChanged(QmlObjectListModel *model);
    void rowCountChanged(int rowCount);
    void fontSizeChanged(FactValueGrid::FontSize fontSize);
    void presetsChanged();
    void settingsGroupChanged(const QString &settingsGroup);
    void specificVehicleForCardChanged(FactGroup *vehicle);

private slots:
    void _activeVehicleChanged(FactGroup *activeVehicle);
    void _vehicleTypeChanged(FactGroup *vehicle);
    void _resetFromSettings();
    void _saveSettings();

private:
    void _initForNewVehicle(FactGroup *vehicle);
    QString _settingsKey() const;
    QString _userPresetGroup(const QString &name) const;
    static void _copySettingsGroup(QSettings &settings, const QString &from, const QString &to);
    void _applyBuiltInPreset(const QString &name);
    InstrumentValueData *_createNewInstrumentValueWorker(QObject *parent);
    void _appendRowWorker();
    void _replaceColumns();

    QString _settingsGroup;
    FontSize _fontSize = DefaultFontSize;
    bool _savingSuspended = false;
    QmlObjectListModel *_columns = nullptr;
    int _rowCount = 0;
    QPointer<FactGroup> _specificVehicleForCard;
    QPointer<FactGroup> _activeVehicle;
    QStringList _fontSizeNames;
    bool _completed = false;

    static QList<FactValueGrid *> _vehicleCardInstanceList;
};

// The grid of the telemetry bar and the vehicle cards; the QML component of the same
// purpose extends it.
class HorizontalFactValueGrid : public FactValueGrid
{
    Q_OBJECT
    QML_NAMED_ELEMENT(HorizontalFactValueGridTemplate)

    Q_PROPERTY(QString telemetryBarSettingsGroup READ _telemetryBarSettingsGroup CONSTANT)
    Q_PROPERTY(QString vehicleCardSettingsGroup READ _vehicleCardSettingsGroup CONSTANT)

public:
    explicit HorizontalFactValueGrid(QQuickItem *parent = nullptr);

    static const QString telemetryBarSettingsGroup;
    static const QString vehicleCardSettingsGroup;

private:
    QString _telemetryBarSettingsGroup() const { return telemetryBarSettingsGroup; }
    QString _vehicleCardSettingsGroup() const { return vehicleCardSettingsGroup; }
};
