#pragma once

#include "FactPanelController.h"

// Behind the submarine thruster page: collects what the vehicle reports about its thrusters
// while it detects their directions.
class APMSubMotorComponentController : public FactPanelController
{
    Q_OBJECT
    Q_PROPERTY(QString motorDetectionMessages READ motorDetectionMessages NOTIFY motorDetectionMessagesChanged)

public:
    explicit APMSubMotorComponentController(QObject *parent = nullptr);

    QString motorDetectionMessages() const { return _motorDetectionMessages; }

signals:
    void motorDetectionMessagesChanged();

private slots:
    void _handleNewMessages(int sysid, int componentid, int severity, const QString &text, const QString &description);

private:
    QString _motorDetectionMessages;
};
