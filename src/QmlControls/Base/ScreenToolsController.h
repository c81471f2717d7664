#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

// Platform facts for the ScreenTools QML singleton: platform flags, touch screen,
// font families, font descent and the cursor position.
class ScreenToolsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool isAndroid READ isAndroid CONSTANT)
    Q_PROPERTY(bool isiOS READ isiOS CONSTANT)
    Q_PROPERTY(bool isMobile READ isMobile CONSTANT)
    Q_PROPERTY(bool fakeMobile READ fakeMobile CONSTANT)
    Q_PROPERTY(bool isDebug READ isDebug CONSTANT)
    Q_PROPERTY(bool isMacOS READ isMacOS CONSTANT)
    Q_PROPERTY(bool isLinux READ isLinux CONSTANT)
    Q_PROPERTY(bool isWindows READ isWindows CONSTANT)
    Q_PROPERTY(bool isSerialAvailable READ isSerialAvailable CONSTANT)
    Q_PROPERTY(bool hasTouch READ hasTouch CONSTANT)
    Q_PROPERTY(QString iOSDevice READ iOSDevice CONSTANT)
    Q_PROPERTY(QString fixedFontFamily READ fixedFontFamily CONSTANT)
    Q_PROPERTY(QString normalFontFamily READ normalFontFamily CONSTANT)

public:
    explicit ScreenToolsController(QObject *parent = nullptr);

    // The application sets this from the "fake-mobile" command-line option before
    // QML starts; it stays constant for the process.
    static void setFakeMobile(bool fakeMobile);

    // Reads the raw value of the application setting qLocaleLanguage.
    // TODO: the application installs a reader on AppSettings::qLocaleLanguage()
    // once the settings groups exist; without one the language counts as 0.
    using LanguageSettingReader = std::function<int()>;
    static void setLanguageSettingReader(LanguageSettingReader reader);

    Q_INVOKABLE int mouseX() const;
    Q_INVOKABLE int mouseY() const;
    Q_INVOKABLE double defaultFontDescent(int pointSize) const;

    static bool isAndroid();
    static bool isiOS();
    static bool isMobile() { return _fakeMobile; }
    static bool fakeMobile() { return _fakeMobile; }
    static bool isDebug() { return false; }
    static bool isMacOS();
    static bool isLinux();
    static bool isWindows();
    static bool isSerialAvailable() { return true; }
    static bool hasTouch();
    static QString iOSDevice() { return QString(); }
    static QString fixedFontFamily();
    static QString normalFontFamily();

    // Family used for a language setting value (QLocale::Language as int).
    static QString fontFamilyForLanguage(int language);

private:
    static bool _fakeMobile;
    static LanguageSettingReader _languageReader;
};
