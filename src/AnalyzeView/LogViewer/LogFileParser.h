#pragma once

#include "LogParseResult.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

// Picks the decoder by the file's last suffix (lower-cased): .bin and .log DataFlash, .ulg ULog.
LogParseResult parseLogByExtension(const QString &filePath, const LogParseProgress &progress,
                                   const LogParseCancelFlag &cancel);

// Loads one flight log for the viewer, normally on the global thread pool with progress and
// cancellation, and answers the charts' and the map's queries from it. Main thread only;
// a worker shares nothing with it but its cancel flag.
class LogFileParser : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool parsing READ parsing NOTIFY parsingChanged)
    Q_PROPERTY(float parseProgress READ parseProgress NOTIFY parseProgressChanged)
    Q_PROPERTY(bool parseComplete READ parseComplete NOTIFY parseCompleteChanged)
    Q_PROPERTY(QString parseError READ parseError NOTIFY parseErrorChanged)
    Q_PROPERTY(QStringList availableFields READ availableFields NOTIFY availableFieldsChanged)
    Q_PROPERTY(QVariantList parameters READ parameters NOTIFY parametersChanged)
    Q_PROPERTY(QVariantList events READ events NOTIFY eventsChanged)
    Q_PROPERTY(QVariantList messages READ messages NOTIFY messagesChanged)
    Q_PROPERTY(QStringList plottableFields READ plottableFields NOTIFY plottableFieldsChanged)
    Q_PROPERTY(QVariantList modeSegments READ modeSegments NOTIFY modeSegmentsChanged)
    Q_PROPERTY(QStringList modeNames READ modeNames NOTIFY modeNamesChanged)
    Q_PROPERTY(QVariantList dropouts READ dropouts NOTIFY dropoutsChanged)
    Q_PROPERTY(QString detectedVehicleType READ detectedVehicleType NOTIFY detectedVehicleTypeChanged)
    Q_PROPERTY(double minTimestamp READ minTimestamp NOTIFY timeRangeChanged)
    Q_PROPERTY(double maxTimestamp READ maxTimestamp NOTIFY timeRangeChanged)
    Q_PROPERTY(int sampleCount READ sampleCount NOTIFY sampleCountChanged)
    Q_PROPERTY(QDateTime startTime READ startTime NOTIFY startTimeChanged)

public:
    explicit LogFileParser(QObject *parent = nullptr);
    ~LogFileParser() override;

    static void registerQmlType();

    bool parsing() const { return _parsing; }
    float parseProgress() const { return _parseProgress; }
    bool parseComplete() const { return _parseComplete; }
    QString parseError() const { return _parseError; }
    QStringList availableFields() const { return _availableFields; }
    QVariantList parameters() const { return _parameters; }
    QVariantList events() const { return _events; }
    QVariantList messages() const { return _messages; }
    QStringList plottableFields() const { return _plottableFields; }
    QVariantList modeSegments() const { return _modeSegments; }
    QStringList modeNames() const { return _modeNames; }
    QVariantList dropouts() const { return _dropouts; }
    QString detectedVehicleType() const { return _detectedVehicleType; }
    double minTimestamp() const { return _minTimestamp; }
    double maxTimestamp() const { return _maxTimestamp; }
    int sampleCount() const { return _sampleCount; }
    QDateTime startTime() const { return _startTime; }

    // Loads on the calling thread; cancels an asynchronous parse and emits no parseFileFinished.
    Q_INVOKABLE bool parseFile(const QString &filePath);
    // Decodes on the global thread pool; parseFileFinished reports once, unless cancelled.
    Q_INVOKABLE void startParsingAsync(const QString &filePath);
    Q_INVOKABLE void clear();

    Q_INVOKABLE QVariantList fieldSamples(const QString &fieldName) const;
    // The samples inside [minX, maxX], at most four per pixel column.
    Q_INVOKABLE QVariantList fieldSamplesFiltered(const QString &fieldName, double minX, double maxX, int pixelWidth) const;
    // Gives a chart's line series (a QXYSeries) the points of fieldSamplesFiltered without NaN
    // values, all at once: appended one by one, each point redraws the whole line. Returns the
    // lowest and highest value as "min" and "max", or an empty map when there are none.
    Q_INVOKABLE QVariantMap fillSeries(QObject *series, const QString &fieldName, double minX, double maxX,
                                       int pixelWidth) const;
    Q_INVOKABLE QVariantMap fieldMinMax(const QString &fieldName) const;
    Q_INVOKABLE double fieldValueAt(const QString &fieldName, double timestampSeconds) const;
    Q_INVOKABLE QString modeAt(double timestampSeconds) const;
    Q_INVOKABLE QString modeColor(const QString &modeName) const;
    Q_INVOKABLE QVariantList eventsNear(double timestampSeconds, double thresholdSeconds) const;
    // Also remembers the GPS fields found, which gpsCoordAt and gpsAltitudeFieldName read.
    Q_INVOKABLE QVariantList gpsPath();
    Q_INVOKABLE QString gpsAltitudeFieldName() const { return _gpsAltitudeFieldName; }
    Q_INVOKABLE QVariantMap gpsCoordAt(double timestampSeconds) const;

signals:
    void parseCompleteChanged();
    void parseErrorChanged();
    void availableFieldsChanged();
    void parametersChanged();
    void eventsChanged();
    void messagesChanged();
    void plottableFieldsChanged();
    void modeSegmentsChanged();
    void modeNamesChanged();
    void dropoutsChanged();
    void detectedVehicleTypeChanged();
    void timeRangeChanged();
    void sampleCountChanged();
    void startTimeChanged();
    void parsingChanged();
    void parseProgressChanged();
    void parseFileFinished(const QString &filePath, bool ok, const QString &errorMessage);

private:
    QList<QPointF> _filteredSamples(const QString &fieldName, double minX, double maxX, int pixelWidth) const;
    void _applyResult(LogParseResult &result);
    void _parseFinished(const LogParseResult &result, const QString &filePath, quint64 generation);
    void _setParseError(const QString &text);
    void _setProgress(float progress);

    bool _parseComplete = false;
    QString _parseError;
    QStringList _availableFields;
    QStringList _plottableFields;
    QVariantList _parameters;
    QVariantList _events;
    QVariantList _messages;
    QVariantList _modeSegments;
    QVariantList _dropouts;
    QString _detectedVehicleType;
    LogFieldData _fieldData;
    double _minTimestamp = -1.0;
    double _maxTimestamp = -1.0;
    int _sampleCount = 0;
    quint64 _parseGeneration = 0;
    QDateTime _startTime;
    bool _parsing = false;
    float _parseProgress = 0.0f;
    LogParseCancelFlag _cancelFlag;
    QStringList _modeNames;
    QHash<QString, int> _modeIndex;
    QString _gpsLatField;
    QString _gpsLonField;
    QString _gpsAltitudeFieldName;
};
