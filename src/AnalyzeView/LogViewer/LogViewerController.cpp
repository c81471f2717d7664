#include "LogViewerController.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QHash>
#include <QtCore/QVariantMap>
#include <QtQml/QQmlEngine>

#include <algorithm>
#include <array>

ZVR_LOGGING_CATEGORY(LogViewerControllerLog, "AnalyzeView.LogViewerController")

namespace {

constexpr std::array<const char *, 10> kFieldColors{"#3776D6", "#D9534F", "#3FA96B", "#D98E04", "#7B5CC9",
                                                    "#D64E8B", "#2FA9A2", "#D96A2D", "#4A6CD4", "#6EA827"};

// Plain code-unit order, independent of the locale.
void sortByCodeUnit(QStringList &names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return QString::compare(a, b) < 0; });
}

} // namespace

LogViewerController::LogViewerController(QObject *parent)
    : QObject(parent)
{
    qCDebug(LogViewerControllerLog) << this;
}

LogViewerController::~LogViewerController()
{
    qCDebug(LogViewerControllerLog) << this;
}

void LogViewerController::registerQmlType()
{
    qmlRegisterType<LogViewerController>("ZVR", 1, 0, "LogViewerController");
}

void LogViewerController::clear()
{
    _plottableFields.clear();
    _fieldRows.clear();
    _selectedFields.clear();
    _expandedGroups.clear();
    emit fieldRowsChanged();
    emit selectedFieldsChanged();
    _setLog(None, QString());
}

void LogViewerController::setPlottableFields(const QStringList &fieldNames)
{
    _plottableFields = fieldNames;
    sortByCodeUnit(_plottableFields);
    _selectedFields.clear();
    emit selectedFieldsChanged();
    _rebuildFieldRows();
}

void LogViewerController::clearSelection()
{
    if (_selectedFields.isEmpty()) {
        return;
    }
    _selectedFields.clear();
    emit selectedFieldsChanged();
}

void LogViewerController::toggleGroupExpanded(const QString &groupName)
{
    if (!_expandedGroups.remove(groupName)) {
        _expandedGroups.insert(groupName);
    }
    _rebuildFieldRows();
}

void LogViewerController::setFieldSelected(const QString &fieldName, bool selected)
{
    if (selected == _selectedFields.contains(fieldName)) {
        return;
    }
    if (selected) {
        _selectedFields.append(fieldName);
    } else {
        _selectedFields.removeAll(fieldName);
    }
    emit selectedFieldsChanged();
}

QString LogViewerController::eventColor(const QString &eventType) const
{
    static const QHash<QString, QString> keys{{QStringLiteral("mode"), QStringLiteral("event-mode")},
                                              {QStringLiteral("error"), QStringLiteral("event-error")},
                                              {QStringLiteral("event"), QStringLiteral("event-generic")},
                                              {QStringLiteral("warning"), QStringLiteral("event-warning")}};
    return _assignColorForKey(keys.value(eventType, QStringLiteral("event-other")));
}

void LogViewerController::_setLog(SourceType sourceType, const QString &path)
{
    if (sourceType != _sourceType) {
        _sourceType = sourceType;
        emit sourceTypeChanged();
    }
    if (path != _currentLogPath) {
        _currentLogPath = path;
        emit currentLogPathChanged();
    }
    qCDebug(LogViewerControllerLog) << "sourceType" << int(_sourceType) << "path" << _currentLogPath;
}

void LogViewerController::_rebuildFieldRows()
{
    struct Member
    {
        QString shortName;
        QString fullName;
    };
    QHash<QString, QList<Member>> groups;
    QStringList groupNames;
    for (const QString &name : std::as_const(_plottableFields)) {
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        const bool grouped = dot > 0;
        const QString group = grouped ? name.left(dot) : tr("Other");
        const QString shortName = grouped ? name.mid(dot + 1) : name;
        if (!groups.contains(group)) {
            groupNames.append(group);
        }
        groups[group].append(Member{shortName, name});
    }
    sortByCodeUnit(groupNames);

    QVariantList rows;
    for (const QString &group : std::as_const(groupNames)) {
        rows.append(QVariantMap{{QStringLiteral("rowType"), QStringLiteral("group")}, {QStringLiteral("group"), group}});
        if (!_expandedGroups.contains(group)) {
            continue;
        }
        QList<Member> members = groups.value(group);
        std::sort(members.begin(), members.end(),
                  [](const Member &a, const Member &b) { return QString::compare(a.shortName, b.shortName) < 0; });
        for (const Member &member : std::as_const(members)) {
            rows.append(QVariantMap{{QStringLiteral("rowType"), QStringLiteral("field")},
                                    {QStringLiteral("group"), group},
                                    {QStringLiteral("shortName"), member.shortName},
                                    {QStringLiteral("fullName"), member.fullName}});
        }
    }
    _fieldRows = rows;
    emit fieldRowsChanged();
}

QString LogViewerController::_assignColorForKey(const QString &key) const
{
    quint32 h = 0;
    for (const QChar c : key) {
        h = h * 31u + c.unicode();
    }
    return QString::fromLatin1(kFieldColors.at(h % kFieldColors.size()));
}

#include "moc_LogViewerController.cpp"
