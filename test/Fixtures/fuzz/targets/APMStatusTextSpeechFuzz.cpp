// A vehicle's status text through the speech dictionary of ArduPilot's texts, with every
// text of the dictionary translated, so all its formats are live patterns.
#include "APMStatusTextSpeech.h"
#include "FuzzEnvironment.h"

#include <QtCore/QTranslator>

#include <cstdlib>

namespace {

// Wraps each source in a translation that keeps its placeholders, in reverse order of
// appearance of the words around them.
class WrappingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        return QStringLiteral("[") + QString::fromUtf8(sourceText) + QStringLiteral(" %s]");
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "APMStatusTextSpeech");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static APMStatusTextSpeech::Dictionary dictionary;
    static const bool loaded = [] {
        const WrappingTranslator translator;
        return dictionary.load(QString::fromLatin1(APMStatusTextSpeech::kDictionaryFile), &translator,
                               QStringLiteral("xx_XX"));
    }();
    if (!loaded) {
        abort();
    }
    (void)dictionary.localize(QString::fromUtf8(FuzzEnvironment::bytes(data, size)));
    return 0;
}
