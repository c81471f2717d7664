#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTranslator>

// One of the build's compiled catalogues, installed for the life of the object, so a table can
// mix English rows with rows in another language. An empty name installs nothing.
class TestCatalogue
{
public:
    explicit TestCatalogue(const QString &catalogue)
    {
        if (catalogue.isEmpty()) {
            return;
        }
        _loaded = _translator.load(
            QDir(qEnvironmentVariable("ZVR_BINARY_DIR")).filePath(QStringLiteral("translations/") + catalogue));
        if (_loaded) {
            QCoreApplication::installTranslator(&_translator);
        }
    }
    ~TestCatalogue() { QCoreApplication::removeTranslator(&_translator); }
    TestCatalogue(const TestCatalogue &) = delete;
    TestCatalogue &operator=(const TestCatalogue &) = delete;

    // False only when a named catalogue could not be read.
    bool ok(const QString &catalogue) const { return catalogue.isEmpty() || _loaded; }

private:
    QTranslator _translator;
    bool _loaded = false;
};
