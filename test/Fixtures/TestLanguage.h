#pragma once

#include <QtCore/QLocale>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QSettings>

// The tests read the interface's English texts, while the program starts in Ukrainian when no
// language is chosen: a test that makes the application object chooses English, as a person
// would in the settings, and has the language applied again.
inline void zvrUseEnglish(QObject *application)
{
    QSettings().setValue(QStringLiteral("qLocaleLanguage"), static_cast<uint>(QLocale::English));
    QMetaObject::invokeMethod(application, "setLanguage");
}
