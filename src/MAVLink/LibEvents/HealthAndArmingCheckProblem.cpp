#include "HealthAndArmingCheckProblem.h"
#include "HealthAndArmingCheckReport.h"

HealthAndArmingCheckProblem::HealthAndArmingCheckProblem(const QString &message, const QString &description,
                                                         const QString &severity, QObject *parent)
    : QObject(parent)
    , _message(message)
    , _description(description)
    , _severity(severity)
{
    qCDebug(HealthAndArmingCheckReportLog) << "New problem" << this << message;
}

void HealthAndArmingCheckProblem::setExpanded(bool expanded)
{
    _expanded = expanded;
    emit expandedChanged(); // also unchanged: the row's view re-reads it
}

#include "moc_HealthAndArmingCheckProblem.cpp"
