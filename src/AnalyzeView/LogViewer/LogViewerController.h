#pragma once

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

// The log viewer's view state: which log is open, the plottable fields in expandable groups,
// the fields chosen for charting and stable colours. No file access; QML thread only.
class LogViewerController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SourceType sourceType READ sourceType NOTIFY sourceTypeChanged)
    Q_PROPERTY(QString currentLogPath READ currentLogPath NOTIFY currentLogPathChanged)
    Q_PROPERTY(bool hasLoadedLog READ hasLoadedLog NOTIFY currentLogPathChanged)
    Q_PROPERTY(QVariantList fieldRows READ fieldRows NOTIFY fieldRowsChanged)
    Q_PROPERTY(QStringList selectedFields READ selectedFields NOTIFY selectedFieldsChanged)

public:
    enum SourceType { None = 0, TLog = 1, Bin = 2, ULog = 3 };
    Q_ENUM(SourceType)

    explicit LogViewerController(QObject *parent = nullptr);
    ~LogViewerController() override;

    static void registerQmlType();

    SourceType sourceType() const { return _sourceType; }
    QString currentLogPath() const { return _currentLogPath; }
    bool hasLoadedLog() const { return !_currentLogPath.isEmpty(); }
    QVariantList fieldRows() const { return _fieldRows; }
    QStringList selectedFields() const { return _selectedFields; }

    Q_INVOKABLE void clear();
    Q_INVOKABLE void openTLog(const QString &path) { _setLog(TLog, path); }
    Q_INVOKABLE void openBinLog(const QString &path) { _setLog(Bin, path); }
    Q_INVOKABLE void openULogFile(const QString &path) { _setLog(ULog, path); }
    // Replaces the fields and empties the selection; open groups stay open.
    Q_INVOKABLE void setPlottableFields(const QStringList &fieldNames);
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void toggleGroupExpanded(const QString &groupName);
    Q_INVOKABLE bool isGroupExpanded(const QString &groupName) const { return _expandedGroups.contains(groupName); }
    Q_INVOKABLE void setFieldSelected(const QString &fieldName, bool selected);
    Q_INVOKABLE bool isFieldSelected(const QString &fieldName) const { return _selectedFields.contains(fieldName); }
    Q_INVOKABLE QString fieldColor(const QString &fieldName) const { return _assignColorForKey(fieldName); }
    Q_INVOKABLE QString eventColor(const QString &eventType) const;

signals:
    void sourceTypeChanged();
    void currentLogPathChanged();
    void fieldRowsChanged();
    void selectedFieldsChanged();

private:
    void _setLog(SourceType sourceType, const QString &path);
    void _rebuildFieldRows();
    // The same key gets the same colour in every run.
    QString _assignColorForKey(const QString &key) const;

    SourceType _sourceType = None;
    QString _currentLogPath;
    QStringList _plottableFields;
    QVariantList _fieldRows;
    QStringList _selectedFields;
    QSet<QString> _expandedGroups;
};
