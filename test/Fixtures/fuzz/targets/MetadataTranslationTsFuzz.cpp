// TS translation files from a vehicle's web server, and the translation they drive: the
// input's first line is the metadata file's "translation" rules, the rest the TS file.
#include "ComponentInformationTranslation.h"
#include "FuzzEnvironment.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "MetadataTranslationTs");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzEnvironment::bytes(data, size);
    const qsizetype lineEnd = input.indexOf('\n');
    const QByteArray rulesText = lineEnd < 0 ? QByteArray() : input.left(lineEnd);
    const QByteArray ts = lineEnd < 0 ? input : input.mid(lineEnd + 1);

    QHash<QString, QString> translations;
    QString errorString;
    if (!ComponentInformationTranslation::readTs(ts, translations, errorString)) {
        return 0;
    }
    const QJsonObject rules = QJsonDocument::fromJson(rulesText).object();
    // A document whose shape follows the keys: every rule finds something to work on.
    QJsonObject document;
    for (auto it = translations.constBegin(); it != translations.constEnd(); ++it) {
        document.insert(it.key(), QJsonObject{{QStringLiteral("t"), it.value()}});
    }
    (void)ComponentInformationTranslation::translate(document, rules, translations);
    return 0;
}
