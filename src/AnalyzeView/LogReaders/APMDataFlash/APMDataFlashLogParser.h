#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

// Loads one ArduPilot DataFlash log on its own decoding path and publishes it through
// properties. Each request bumps a generation: only the latest request's result is taken over.
class APMDataFlashLogParser : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool parseComplete READ parseComplete NOTIFY parseCompleteChanged)
    Q_PROPERTY(QString parseError READ parseError NOTIFY parseErrorChanged)
    Q_PROPERTY(QStringList availableFields READ availableFields NOTIFY availableFieldsChanged)
    Q_PROPERTY(QVariantList parameters READ parameters NOTIFY parametersChanged)
    Q_PROPERTY(QVariantList events READ events NOTIFY eventsChanged)
    Q_PROPERTY(QVariantList messages READ messages NOTIFY messagesChanged)
    Q_PROPERTY(QStringList plottableFields READ plottableFields NOTIFY plottableFieldsChanged)
    Q_PROPERTY(QVariantList modeSegments READ modeSegments NOTIFY modeSegmentsChanged)
    Q_PROPERTY(QString detectedVehicleType READ detectedVehicleType NOTIFY detectedVehicleTypeChanged)
    Q_PROPERTY(double minTimestamp READ minTimestamp NOTIFY timeRangeChanged)
    Q_PROPERTY(double maxTimestamp READ maxTimestamp NOTIFY timeRangeChanged)
    Q_PROPERTY(int sampleCount READ sampleCount NOTIFY sampleCountChanged)

public:
    // One decoded log, a plain value that crosses from the worker thread through the future.
    struct ParseResult
    {
        bool success = false;
        QString errorMessage;
        QStringList availableFields;
        QStringList plottableFields;
        QVariantList parameters;
        QVariantList events;
        QVariantList messages;
        QVariantList modeSegments;
        QHash<QString, QList<QPointF>> fieldData;
        double minTimestamp = -1.0;
        double maxTimestamp = -1.0;
        int sampleCount = 0;
        QString detectedVehicleType;
    };

    explicit APMDataFlashLogParser(QObject *parent = nullptr);

    bool parseComplete() const { return _parseComplete; }
    QString parseError() const { return _parseError; }
    QStringList availableFields() const { return _availableFields; }
    QStringList plottableFields() const { return _plottableFields; }
    QVariantList parameters() const { return _parameters; }
    QVariantList events() const { return _events; }
    QVariantList messages() const { return _messages; }
    QVariantList modeSegments() const { return _modeSegments; }
    QString detectedVehicleType() const { return _detectedVehicleType; }
    double minTimestamp() const { return _minTimestamp; }
    double maxTimestamp() const { return _maxTimestamp; }
    int sampleCount() const { return _sampleCount; }
    QList<QPointF> fieldSeries(const QString &fieldName) const { return _fieldData.value(fieldName); }

    // The series of a full field name ("ATT.Roll") as points of time in seconds and value.
    Q_INVOKABLE QVariantList fieldSamples(const QString &fieldName) const;
    // The value of the sample nearest in time (the earlier on a tie); NaN for an unknown field.
    Q_INVOKABLE double fieldValueAt(const QString &fieldName, double timestampSeconds) const;
    // The flight mode at the time; the earlier segment where two meet, empty outside all.
    Q_INVOKABLE QString modeAt(double timestampSeconds) const;
    // The events within the threshold of the time, in log order.
    Q_INVOKABLE QVariantList eventsNear(double timestampSeconds, double thresholdSeconds) const;

    Q_INVOKABLE void parseFileAsync(const QString &filePath);
    Q_INVOKABLE bool parseFile(const QString &filePath);
    Q_INVOKABLE void clear();

signals:
    void parseCompleteChanged();
    void parseErrorChanged();
    void availableFieldsChanged();
    void parametersChanged();
    void eventsChanged();
    void messagesChanged();
    void plottableFieldsChanged();
    void modeSegmentsChanged();
    void detectedVehicleTypeChanged();
    void timeRangeChanged();
    void sampleCountChanged();
    void parseFileFinished(const QString &filePath, bool success, const QString &errorMessage);

private:
    bool _takeOver(ParseResult &&result);
    void _setParseError(const QString &text);

    bool _parseComplete = false;
    QString _parseError;
    QStringList _availableFields;
    QStringList _plottableFields;
    QVariantList _parameters;
    QVariantList _events;
    QVariantList _messages;
    QVariantList _modeSegments;
    QString _detectedVehicleType;
    double _minTimestamp = -1.0;
    double _maxTimestamp = -1.0;
    int _sampleCount = 0;
    QHash<QString, QList<QPointF>> _fieldData;
    quint64 _generation = 0;
};
