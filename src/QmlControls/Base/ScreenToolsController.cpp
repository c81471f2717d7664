#include "ScreenToolsController.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QLocale>
#include <QtGui/QCursor>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>
#include <QtGui/QInputDevice>

ZVR_LOGGING_CATEGORY(ScreenToolsControllerLog, "QMLControls.ScreenToolsController")

bool ScreenToolsController::_fakeMobile = false;
ScreenToolsController::LanguageSettingReader ScreenToolsController::_languageReader;

ScreenToolsController::ScreenToolsController(QObject *parent)
    : QObject(parent)
{
}

void ScreenToolsController::setFakeMobile(bool fakeMobile)
{
    _fakeMobile = fakeMobile;
}

void ScreenToolsController::setLanguageSettingReader(LanguageSettingReader reader)
{
    _languageReader = std::move(reader);
}

int ScreenToolsController::mouseX() const
{
    return QCursor::pos().x();
}

int ScreenToolsController::mouseY() const
{
    return QCursor::pos().y();
}

double ScreenToolsController::defaultFontDescent(int pointSize) const
{
    QFont font(normalFontFamily());
    // A non-positive point size is rejected by QFont with a warning.
    if (pointSize > 0) {
        font.setPointSize(pointSize);
    }
    return QFontMetrics(font).descent();
}

bool ScreenToolsController::isAndroid()
{
#ifdef Q_OS_ANDROID
    return true;
#else
    return false;
#endif
}

bool ScreenToolsController::isiOS()
{
#ifdef Q_OS_IOS
    return true;
#else
    return false;
#endif
}

bool ScreenToolsController::isMacOS()
{
#ifdef Q_OS_MACOS
    return true;
#else
    return false;
#endif
}

bool ScreenToolsController::isLinux()
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    return true;
#else
    return false;
#endif
}

bool ScreenToolsController::isWindows()
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

bool ScreenToolsController::hasTouch()
{
    const auto devices = QInputDevice::devices();
    for (const QInputDevice *device : devices) {
        if (device && device->type() == QInputDevice::DeviceType::TouchScreen) {
            return true;
        }
    }
    return false;
}

QString ScreenToolsController::fixedFontFamily()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QString ScreenToolsController::normalFontFamily()
{
    return fontFamilyForLanguage(_languageReader ? _languageReader() : 0);
}

QString ScreenToolsController::fontFamilyForLanguage(int language)
{
    return (language == QLocale::Korean) ? QStringLiteral("NanumGothic") : QStringLiteral("Open Sans");
}

#include "moc_ScreenToolsController.cpp"
