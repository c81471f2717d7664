#include "APMStatusTextSpeech.h"

#include "JsonParsing.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLocale>
#include <QtCore/QMutex>
#include <QtCore/QTranslator>

#include <algorithm>
#include <memory>

ZVR_LOGGING_CATEGORY(APMStatusTextSpeechLog, "FirmwarePlugin.APMStatusTextSpeech")

namespace {

const QString kPrearmPrefix = QStringLiteral("PreArm: ");
const QString kArmPrefix = QStringLiteral("Arm: ");

// A printf conversion, or "%%", which stands for a percent sign and is no placeholder.
const QRegularExpression &placeholderPattern()
{
    static const QRegularExpression pattern(QStringLiteral("%%|%[-+ #0-9.*]*(?:hh|h|ll|l|z|j|t)?[a-zA-Z]"));
    return pattern;
}

bool isEscapedPercent(const QRegularExpressionMatch &match)
{
    return match.capturedLength() == 2 && match.captured() == QLatin1String("%%");
}

QString captureFor(QChar conversion)
{
    switch (conversion.unicode()) {
    case 'd':
    case 'i':
    case 'u':
        return QStringLiteral("(-?\\d+)");
    case 'e':
    case 'f':
    case 'g':
    case 'E':
    case 'F':
    case 'G':
        return QStringLiteral("(-?[0-9.]+(?:[eE][-+]?[0-9]+)?)");
    case 'x':
    case 'X':
        return QStringLiteral("([0-9a-fA-F]+)");
    case 'o':
        return QStringLiteral("([0-7]+)");
    case 'c':
        return QStringLiteral("(.)");
    default:
        return QStringLiteral("(.+?)");
    }
}

// The format with "%%" read as "%", for texts that hold no placeholder.
QString unescapePercents(const QString &format)
{
    QString text = format;
    return text.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

QString translate(const QTranslator *translator, const QString &source)
{
    if (!translator) {
        return QString();
    }
    return translator->translate(APMStatusTextSpeech::kTranslationContext, source.toUtf8().constData(), nullptr, -1);
}

struct SpeechTables
{
    APMStatusTextSpeech::Dictionary dictionary;
    QString loadedLocaleName;
    bool loaded = false;
};

std::unique_ptr<SpeechTables> s_tables;

// The tables belong to one application object; the next one builds them afresh.
SpeechTables &tables()
{
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    if (!s_tables) {
        s_tables = std::make_unique<SpeechTables>();
        if (QCoreApplication *app = QCoreApplication::instance()) {
            QObject::connect(app, &QObject::destroyed, [] { s_tables.reset(); });
        }
    }
    return *s_tables;
}

} // namespace

QString APMStatusTextSpeech::localize(const QString &text)
{
    SpeechTables &speech = tables();
    const QString localeName = QLocale().name();
    if (!speech.loaded || speech.loadedLocaleName != localeName) {
        speech.dictionary.clear();
        // Set before loading, so a failing load is not retried until the language changes.
        speech.loadedLocaleName = localeName;
        speech.loaded = true;
        speech.dictionary.load(QString::fromLatin1(kDictionaryFile), JsonParsing::translator(), localeName);
    }
    return speech.dictionary.localize(text);
}

void APMStatusTextSpeech::Dictionary::clear()
{
    _messages = {};
    _prearmMessages = {};
    _subReasons = {};
    _translatedPrearmPrefix.clear();
}

bool APMStatusTextSpeech::Dictionary::load(const QString &fileName, const QTranslator *translator,
                                           const QString &localeName)
{
    clear();

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(APMStatusTextSpeechLog) << "Unable to open" << fileName << file.errorString();
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        qCWarning(APMStatusTextSpeechLog) << "Unable to parse" << fileName << parseError.errorString();
        return false;
    }
    const QJsonObject root = document.object();
    int version = 0;
    QString errorString;
    if (!JsonParsing::validateInternalZVRJsonFile(root, QStringLiteral("APMStatusTextSpeech"), 1, 1, version,
                                                  errorString)) {
        qCWarning(APMStatusTextSpeechLog) << "Invalid" << fileName << errorString;
        return false;
    }

    _fill(_messages, root.value(QLatin1String("messages")).toArray(), translator);
    _fill(_prearmMessages, root.value(QLatin1String("prearmMessages")).toArray(), translator);
    _fill(_subReasons, root.value(QLatin1String("subReasons")).toArray(), translator);
    _translatedPrearmPrefix = translate(translator, root.value(QLatin1String("prearmPrefix")).toString());

    qCDebug(APMStatusTextSpeechLog) << "Loaded speech dictionary for" << localeName
                                    << "exact:" << _messages.exactMessages.size() + _prearmMessages.exactMessages.size()
                                    << "patterns:" << _messages.patterns.size() + _prearmMessages.patterns.size()
                                    << "sub reasons:" << _subReasons.exactMessages.size() + _subReasons.patterns.size();
    return true;
}

void APMStatusTextSpeech::Dictionary::_fill(Table &table, const QJsonArray &sources, const QTranslator *translator)
{
    for (const QJsonValue &value : sources) {
        const QString source = value.toString();
        const QString translation = translate(translator, source);
        if (translation.isEmpty() || translation == source) {
            continue;
        }

        QString expression = QStringLiteral("\\A");
        QString literal;
        qint64 literalLength = 0;
        bool hasPlaceholder = false;
        qsizetype last = 0;
        const auto appendLiteral = [&](const QString &text) {
            literal += text;
            literalLength += text.size();
        };
        QRegularExpressionMatchIterator it = placeholderPattern().globalMatch(source);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            appendLiteral(source.mid(last, match.capturedStart() - last));
            last = match.capturedEnd();
            if (isEscapedPercent(match)) {
                appendLiteral(QStringLiteral("%"));
                continue;
            }
            hasPlaceholder = true;
            expression += QRegularExpression::escape(literal) + captureFor(match.captured().back());
            literal.clear();
        }
        appendLiteral(source.mid(last));

        if (!hasPlaceholder) {
            table.exactMessages.insert(unescapePercents(source), unescapePercents(translation));
            continue;
        }
        expression += QRegularExpression::escape(literal) + QStringLiteral("\\z");
        Pattern pattern{ QRegularExpression(expression), translation, literalLength };
        if (!pattern.regex.isValid()) {
            qCWarning(APMStatusTextSpeechLog) << "Bad format" << source << pattern.regex.errorString();
            continue;
        }
        table.patterns.append(std::move(pattern));
    }
    // The most specific format wins.
    std::stable_sort(table.patterns.begin(), table.patterns.end(),
                     [](const Pattern &a, const Pattern &b) { return a.literalLength > b.literalLength; });
}

QString APMStatusTextSpeech::Dictionary::_lookup(const Table &table, const QString &text, const Table *subReasons)
{
    const auto exact = table.exactMessages.constFind(text);
    if (exact != table.exactMessages.constEnd()) {
        return exact.value();
    }

    for (const Pattern &pattern : table.patterns) {
        const QRegularExpressionMatch match = pattern.regex.match(text);
        if (!match.hasMatch()) {
            continue;
        }
        const QString &format = pattern.translatedFormat;
        QString result;
        qsizetype last = 0;
        int index = 0;
        QRegularExpressionMatchIterator it = placeholderPattern().globalMatch(format);
        while (it.hasNext()) {
            const QRegularExpressionMatch placeholder = it.next();
            result += format.mid(last, placeholder.capturedStart() - last);
            last = placeholder.capturedEnd();
            if (isEscapedPercent(placeholder)) {
                result += QLatin1Char('%');
                continue;
            }
            ++index;
            if (index > pattern.regex.captureCount()) {
                continue;
            }
            QString value = match.captured(index);
            if (subReasons) {
                const QString translated = _lookup(*subReasons, value, nullptr);
                if (!translated.isEmpty()) {
                    value = translated;
                }
            }
            result += value;
        }
        result += format.mid(last);
        return result;
    }
    return QString();
}

QString APMStatusTextSpeech::Dictionary::localize(const QString &text) const
{
    for (const QString &prefix : { kPrearmPrefix, kArmPrefix }) {
        if (text.startsWith(prefix)) {
            const QString found = _lookup(_prearmMessages, text.mid(prefix.size()), &_subReasons);
            if (found.isEmpty()) {
                return text;
            }
            return (_translatedPrearmPrefix.isEmpty() ? prefix : _translatedPrearmPrefix) + found;
        }
    }
    const QString found = _lookup(_messages, text, &_subReasons);
    return found.isEmpty() ? text : found;
}
