#include "JsonTextExtractor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

#include <cstdio>

// zvr-json-lupdate FILE.json... -ts CATALOGUE.ts...
// Refreshes each catalogue with the translatable texts of the JSON files.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList jsonFiles;
    QStringList catalogues;
    bool inCatalogues = false;
    for (const QString &argument : app.arguments().mid(1)) {
        if (argument == QLatin1String("-ts")) {
            inCatalogues = true;
        } else {
            (inCatalogues ? catalogues : jsonFiles).append(argument);
        }
    }
    if (jsonFiles.isEmpty() || catalogues.isEmpty()) {
        std::fputs("usage: zvr-json-lupdate FILE.json... -ts CATALOGUE.ts...\n", stderr);
        return 2;
    }

    QList<JsonTextExtractor::Message> messages;
    QString errorString;
    for (const QString &path : std::as_const(jsonFiles)) {
        if (!JsonTextExtractor::extractFile(path, messages, errorString)) {
            std::fprintf(stderr, "%s\n", qPrintable(errorString));
            return 1;
        }
    }
    for (const QString &path : std::as_const(catalogues)) {
        if (!JsonTextExtractor::updateCatalogue(path, messages, errorString)) {
            std::fprintf(stderr, "%s\n", qPrintable(errorString));
            return 1;
        }
    }
    std::printf("%lld JSON text(s) into %lld catalogue(s)\n", static_cast<long long>(messages.size()),
                static_cast<long long>(catalogues.size()));
    return 0;
}
