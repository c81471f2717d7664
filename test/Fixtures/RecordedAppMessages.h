#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "AppMessages.h"

// What the program would show the user, kept while this receiver lives (it installs itself).
class RecordedAppMessages : public AppMessages::Receiver
{
public:
    void showAppMessage(const QString &message, const QString &title) override
    {
        messages.append(message);
        titles.append(title);
    }

    QStringList messages;
    QStringList titles;
};
