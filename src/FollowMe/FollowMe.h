#pragma once

#include <QtCore/QObject>

// Sends the ground station's position to vehicles that follow it.
class FollowMe : public QObject
{
    Q_OBJECT

public:
    static FollowMe *instance();

    // Starts the service; called once at start-up.
    void init();

private:
    explicit FollowMe(QObject *parent = nullptr);
};
