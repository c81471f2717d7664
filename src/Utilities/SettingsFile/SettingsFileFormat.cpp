#include "SettingsFileFormat.h"

#include "AppMessages.h"
#include "ZVRFileHelper.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileDevice>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSet>
#include <QtCore/QSize>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryFile>


ZVR_LOGGING_CATEGORY(SettingsFileFormatLog, "Settings.SettingsFileFormat")

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

#ifdef Q_OS_WIN
constexpr char kLineEnd[] = "\r\n";
#else
constexpr char kLineEnd[] = "\n";
#endif

// A tagged value this build cannot read (a kind it does not know, damaged bytes): held as
// it was written and written back the same, so that nothing of it is lost.
struct UnreadableValue
{
    QString text;
    bool operator==(const UnreadableValue &other) const { return text == other.text; }
};

bool isHexDigit(char16_t ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

int hexValue(char16_t ch)
{
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    return -1;
}

// ---- writing

// Letters, digits and "_-." as they are, "/" as "\", the rest as %XX or %UXXXX.
void appendEscapedKey(const QString &key, QByteArray &out)
{
    for (const QChar c : key) {
        const char16_t ch = c.unicode();
        if (ch == '/') {
            out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_'
                   || ch == '-' || ch == '.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += kHexDigits[ch >> 4];
            out += kHexDigits[ch & 0xF];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) {
                out += kHexDigits[(ch >> shift) & 0xF];
            }
        }
    }
}

QString streamed(const QVariant &value, QDataStream::Version version)
{
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(version);
        stream << value;
    }
    return QString::fromLatin1(bytes);
}

// A value as the text IniFormat gives it: plain values as text, the rest tagged with "@".
QString variantText(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<UnreadableValue>()) {
        return value.value<UnreadableValue>().text;
    }
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray:
        return QStringLiteral("@ByteArray(") + QString::fromLatin1(value.toByteArray()) + QLatin1Char(')');
    case QMetaType::QString: {
        const QString text = value.toString();
        if (text.contains(QChar(0))) {
            return QStringLiteral("@String(") + text + QLatin1Char(')');
        }
        return text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QKeySequence:
        return value.toString();
    case QMetaType::Float:
        return QString::number(double(value.toFloat()), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QRect: {
        const QRect rect = value.toRect();
        return QStringLiteral("@Rect(%1 %2 %3 %4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    }
    case QMetaType::QSize: {
        const QSize size = value.toSize();
        return QStringLiteral("@Size(%1 %2)").arg(size.width()).arg(size.height());
    }
    case QMetaType::QPoint: {
        const QPoint point = value.toPoint();
        return QStringLiteral("@Point(%1 %2)").arg(point.x()).arg(point.y());
    }
    case QMetaType::QDateTime:
        return QStringLiteral("@DateTime(") + streamed(value, QDataStream::Qt_5_6) + QLatin1Char(')');
    default:
        return QStringLiteral("@Variant(") + streamed(value, QDataStream::Qt_4_0) + QLatin1Char(')');
    }
}

// Control characters escaped, quotes around text with ";,=" or blanks at its ends. The
// tagged binary forms keep every character below 0x80; other text is UTF-8.
void appendEscapedText(const QString &text, QByteArray &out)
{
    const bool utf8 = !(text.startsWith(QLatin1String("@ByteArray(")) || text.startsWith(QLatin1String("@Variant("))
                        || text.startsWith(QLatin1String("@DateTime(")));
    const qsizetype start = out.size();
    bool needsQuotes = false;
    // After a numeric escape a hex digit would be read as part of it.
    bool escapeNextIfDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text.at(i).unicode();
        if (ch == ';' || ch == ',' || ch == '=') {
            needsQuotes = true;
        }
        if (escapeNextIfDigit && isHexDigit(ch)) {
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (ch) {
        case 0:
            out += "\\0";
            escapeNextIfDigit = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += char(ch);
            break;
        default:
            if (ch <= 0x1F || (ch >= 0x7F && !utf8)) {
                out += "\\x" + QByteArray::number(ch, 16);
                escapeNextIfDigit = true;
            } else if (ch < 0x80) {
                out += char(ch);
            } else if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                out += text.mid(i, 2).toUtf8();
                ++i;
            } else {
                out += QString(QChar(ch)).toUtf8();
            }
        }
    }
    if (needsQuotes || (out.size() > start && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

void appendValue(const QVariant &value, QByteArray &out)
{
    const bool list = value.typeId() == QMetaType::QStringList
                      || (value.typeId() == QMetaType::QVariantList && value.toList().size() != 1);
    if (!list) {
        appendEscapedText(variantText(value), out);
        return;
    }
    const QVariantList items = value.toList();
    if (items.isEmpty()) {
        out += "@Invalid()";
        return;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0) {
            out += ", ";
        }
        appendEscapedText(variantText(items.at(i)), out);
    }
}

// ---- reading

// UTF-8 as it stands: a byte-order mark where a value starts is a character of it.
QString fromUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder(bytes);
}

// "\" as "/", %XX and %UXXXX as their character, everything else as UTF-8.
QString unescapedKey(QByteArrayView raw)
{
    QString key;
    QByteArray run;
    const auto flush = [&] {
        key += fromUtf8(run);
        run.clear();
    };
    const qsizetype n = raw.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = raw.at(i);
        if (c == '\\') {
            flush();
            key += QLatin1Char('/');
            continue;
        }
        if (c == '%') {
            if (i + 5 < n && raw.at(i + 1) == 'U' && isHexDigit(raw.at(i + 2)) && isHexDigit(raw.at(i + 3))
                && isHexDigit(raw.at(i + 4)) && isHexDigit(raw.at(i + 5))) {
                flush();
                key += QChar(char16_t((hexValue(raw.at(i + 2)) << 12) | (hexValue(raw.at(i + 3)) << 8)
                                      | (hexValue(raw.at(i + 4)) << 4) | hexValue(raw.at(i + 5))));
                i += 5;
                continue;
            }
            if (i + 2 < n && isHexDigit(raw.at(i + 1)) && isHexDigit(raw.at(i + 2))) {
                flush();
                key += QChar(char16_t((hexValue(raw.at(i + 1)) << 4) | hexValue(raw.at(i + 2))));
                i += 2;
                continue;
            }
        }
        run += c;
    }
    flush();
    return key;
}

// The escape at text[i] ('\'), appended to out; returns the index of its last character.
qsizetype readEscape(const QString &text, qsizetype i, QString &out)
{
    if (i + 1 >= text.size()) {
        return i;
    }
    const char16_t e = text.at(++i).unicode();
    switch (e) {
    case 'a':
        out += QLatin1Char('\a');
        return i;
    case 'b':
        out += QLatin1Char('\b');
        return i;
    case 'f':
        out += QLatin1Char('\f');
        return i;
    case 'n':
        out += QLatin1Char('\n');
        return i;
    case 'r':
        out += QLatin1Char('\r');
        return i;
    case 't':
        out += QLatin1Char('\t');
        return i;
    case 'v':
        out += QLatin1Char('\v');
        return i;
    case '"':
    case '\'':
    case '\\':
    case '?':
        out += QChar(e);
        return i;
    case 'x': {
        // As many hex digits as follow; the character keeps the last sixteen bits.
        uint value = 0;
        bool any = false;
        while (i + 1 < text.size() && isHexDigit(text.at(i + 1).unicode())) {
            value = ((value << 4) | uint(hexValue(text.at(++i).unicode()))) & 0xFFFF;
            any = true;
        }
        if (any) {
            out += QChar(char16_t(value));
        }
        return i;
    }
    default:
        if (e >= '0' && e <= '7') {
            uint value = e - '0';
            while (i + 1 < text.size() && text.at(i + 1) >= QLatin1Char('0') && text.at(i + 1) <= QLatin1Char('7')) {
                value = ((value << 3) | uint(text.at(++i).unicode() - '0')) & 0xFFFF;
            }
            out += QChar(char16_t(value));
        }
        // Any other escape stands for nothing.
        return i;
    }
}

// Integers parted by blanks, exactly `count` of them.
bool readInts(const QString &text, int count, QList<int> &values)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != count) {
        return false;
    }
    for (const QString &part : parts) {
        bool ok = false;
        values.append(part.toInt(&ok));
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Walks a value as QDataStream stores it (Qt 4.0's form, which "@Variant(" holds) and says
// whether every size it declares fits in what is left: Qt's reader reserves a list's whole
// declared length before it reads, so four bytes could ask for gigabytes. Only kinds whose
// size can be told are walked; anything else is not decoded, and stays as text.
class StreamWalk
{
public:
    explicit StreamWalk(QByteArrayView bytes) : _bytes(bytes) {}

    bool variant(int depth = 0)
    {
        quint32 type = 0;
        if (depth > kMaxDepth || !number(type)) {
            return false;
        }
        switch (type) {
        case 0: // no value
            return true;
        case 1: case 131: case 134: // bool, char, unsigned char
            return skip(1);
        case 7: case 130: case 133: // QChar, short, unsigned short
            return skip(2);
        case 2: case 3: case 14: case 15: case 135: // int, unsigned, date, time, float
            return skip(4);
        case 4: case 5: case 6: case 25: case 21: case 129: case 132: // 64-bit numbers, double, point, size
            return skip(8);
        case 16: // date, time and time spec
            return skip(9);
        case 67: // colour: spec and five components
            return skip(11);
        case 19: case 23: case 26: case 22: // rect, line, point and size of reals
            return skip(16);
        case 20: case 24: // rect and line of reals
            return skip(32);
        case 10: // text
            return text();
        case 12: case 17: // bytes, URL
            return block();
        case 11: { // list of texts
            quint32 count = 0;
            if (!number(count) || count > left() / 4) {
                return false;
            }
            for (quint32 i = 0; i < count; ++i) {
                if (!text()) {
                    return false;
                }
            }
            return true;
        }
        case 9: { // list of values
            quint32 count = 0;
            if (!number(count) || count > left() / 4) {
                return false;
            }
            for (quint32 i = 0; i < count; ++i) {
                if (!variant(depth + 1)) {
                    return false;
                }
            }
            return true;
        }
        case 8: case 28: { // map, hash
            quint32 count = 0;
            if (!number(count) || count > left() / 8) {
                return false;
            }
            for (quint32 i = 0; i < count; ++i) {
                if (!text() || !variant(depth + 1)) {
                    return false;
                }
            }
            return true;
        }
        default:
            return false;
        }
    }

    // A date and time in the later form "@DateTime(" holds: its kind and a null flag, day,
    // milliseconds, then the time spec with an offset or a zone's name.
    bool dateTime()
    {
        quint32 type = 0;
        if (!number(type) || type != 16 || !skip(1 + 8 + 4) || left() < 1) {
            return false;
        }
        const char spec = _bytes.at(_at++);
        switch (spec) {
        case 0: case 1:
            return true;
        case 2:
            return skip(4);
        case 3:
            return block();
        default:
            return false;
        }
    }

    bool atEnd() const { return _at == _bytes.size(); }

private:
    static constexpr int kMaxDepth = 32;

    qsizetype left() const { return _bytes.size() - _at; }
    bool skip(qsizetype count)
    {
        if (count > left()) {
            return false;
        }
        _at += count;
        return true;
    }
    bool number(quint32 &value)
    {
        if (left() < 4) {
            return false;
        }
        value = (quint32(uchar(_bytes.at(_at))) << 24) | (quint32(uchar(_bytes.at(_at + 1))) << 16)
                | (quint32(uchar(_bytes.at(_at + 2))) << 8) | quint32(uchar(_bytes.at(_at + 3)));
        _at += 4;
        return true;
    }
    // A length (0xFFFFFFFF: none) and its bytes.
    bool block()
    {
        quint32 length = 0;
        return number(length) && (length == 0xFFFFFFFF || skip(qsizetype(length)));
    }
    bool text()
    {
        quint32 length = 0;
        return number(length) && (length == 0xFFFFFFFF || (length % 2 == 0 && skip(qsizetype(length))));
    }

    QByteArrayView _bytes;
    qsizetype _at = 0;
};

QVariant taggedValue(const QString &text)
{
    if (!text.startsWith(QLatin1Char('@'))) {
        return text;
    }
    if (text.startsWith(QLatin1String("@@"))) {
        return text.mid(1);
    }
    if (!text.endsWith(QLatin1Char(')'))) {
        return text;
    }
    const auto inner = [&text](qsizetype tagLength) { return text.mid(tagLength, text.size() - tagLength - 1); };
    const QVariant unreadable = QVariant::fromValue(UnreadableValue{text});
    if (text.startsWith(QLatin1String("@ByteArray("))) {
        return inner(11).toLatin1();
    }
    if (text.startsWith(QLatin1String("@String("))) {
        return inner(8);
    }
    const bool dateTime = text.startsWith(QLatin1String("@DateTime("));
    if (dateTime || text.startsWith(QLatin1String("@Variant("))) {
        const QByteArray bytes = inner(dateTime ? 10 : 9).toLatin1();
        StreamWalk walk(bytes);
        if (!(dateTime ? walk.dateTime() : walk.variant()) || !walk.atEnd()) {
            return unreadable;
        }
        QDataStream stream(bytes);
        stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
        QVariant value;
        stream >> value;
        return stream.status() == QDataStream::Ok ? value : unreadable;
    }
    QList<int> ints;
    if (text.startsWith(QLatin1String("@Rect("))) {
        return readInts(inner(6), 4, ints) ? QVariant(QRect(ints.at(0), ints.at(1), ints.at(2), ints.at(3))) : unreadable;
    }
    if (text.startsWith(QLatin1String("@Size("))) {
        return readInts(inner(6), 2, ints) ? QVariant(QSize(ints.at(0), ints.at(1))) : unreadable;
    }
    if (text.startsWith(QLatin1String("@Point("))) {
        return readInts(inner(7), 2, ints) ? QVariant(QPoint(ints.at(0), ints.at(1))) : unreadable;
    }
    if (text == QLatin1String("@Invalid()")) {
        return QVariant();
    }
    return text;
}

// The value after "=": one text, or a list when a comma stands outside quotes.
QVariant readValue(QByteArrayView raw)
{
    const QString text = fromUtf8(raw);
    QStringList items;
    QString current;
    // The length of `current` to keep: unquoted blanks at its end are dropped.
    qsizetype kept = 0;
    bool inQuotes = false;
    bool isList = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            kept = current.size();
        } else if (c == QLatin1Char('\\')) {
            i = readEscape(text, i, current);
            kept = current.size();
        } else if (!inQuotes && c == QLatin1Char(',')) {
            items.append(current.left(kept));
            current.clear();
            kept = 0;
            isList = true;
        } else if (!inQuotes && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (kept > 0 || !current.isEmpty()) {
                current += c;
            }
        } else {
            current += c;
            kept = current.size();
        }
    }
    items.append(current.left(kept));
    if (!isList) {
        return taggedValue(items.constFirst());
    }
    QVariantList values;
    bool allText = true;
    for (const QString &item : std::as_const(items)) {
        values.append(taggedValue(item));
        allText = allText && values.constLast().typeId() == QMetaType::QString;
    }
    if (!allText) {
        return values;
    }
    QStringList texts;
    for (const QVariant &value : std::as_const(values)) {
        texts.append(value.toString());
    }
    return texts;
}

QByteArrayView trimmedView(QByteArrayView view)
{
    qsizetype from = 0;
    qsizetype to = view.size();
    while (from < to && (view.at(from) == ' ' || view.at(from) == '\t')) {
        ++from;
    }
    while (to > from && (view.at(to - 1) == ' ' || view.at(to - 1) == '\t')) {
        --to;
    }
    return view.sliced(from, to - from);
}

// ---- the file

// Paths whose file could not be read: never overwritten with what little was read.
QMutex s_filesMutex;
QSet<QString> s_unreadable;
// Paths whose file had lines that could not be read: a copy is kept before it is replaced.
QSet<QString> s_damaged;
// One episode of failed writes: told when it starts and when it ends.
struct Episode
{
    QMutex mutex;
    bool failing = false;
    bool told = false;
    // Until the interface's language is loaded, what to tell waits.
    bool held = false;
    QString path;
    QString reason;
};
Episode s_episode;

QString failureText(const QString &path, const QString &reason)
{
    return SettingsFileFormat::tr("The settings could not be saved to %1: %2 What you change is kept until the "
                                  "program closes, and saved as soon as the file can be written again.")
        .arg(QDir::toNativeSeparators(path), reason);
}

// Called unlocked; the message may come back here through a write of the settings.
void tellFailure(const QString &path, const QString &reason)
{
    const bool told = AppMessages::showAppMessage(failureText(path, reason));
    QMutexLocker lock(&s_episode.mutex);
    // Nobody to tell yet: the next failed write tells.
    s_episode.told = s_episode.failing && told;
}

void report(const QString &path, bool written, const QString &reason)
{
    QMutexLocker lock(&s_episode.mutex);
    if (!written) {
        if (s_episode.failing && (s_episode.told || s_episode.held)) {
            qCDebug(SettingsFileFormatLog) << "Settings still not saved to" << path << reason;
            return;
        }
        if (!s_episode.failing) {
            qCWarning(SettingsFileFormatLog) << "Settings could not be saved to" << path << reason;
        }
        s_episode.failing = true;
        s_episode.path = path;
        s_episode.reason = reason;
        if (s_episode.held) {
            return;
        }
        lock.unlock();
        tellFailure(path, reason);
    } else if (s_episode.failing) {
        const bool wasTold = s_episode.told;
        s_episode.failing = false;
        s_episode.told = false;
        lock.unlock();
        qCInfo(SettingsFileFormatLog) << "Settings saved again to" << path;
        if (wasTold) {
            (void) AppMessages::showAppMessage(
                SettingsFileFormat::tr("The settings are saved again to %1.").arg(QDir::toNativeSeparators(path)));
        }
    }
}

bool readSettingsFile(QIODevice &device, QSettings::SettingsMap &map)
{
    const QByteArray text = device.readAll();
    const auto *file = qobject_cast<QFileDevice *>(&device);
    const QString path = file ? file->fileName() : QString();
    if (file && file->error() != QFileDevice::NoError) {
        qCWarning(SettingsFileFormatLog) << "Settings file could not be read:" << path << file->errorString();
        QMutexLocker lock(&s_filesMutex);
        s_unreadable.insert(path);
        return false;
    }
    int unreadable = 0;
    map = SettingsFileFormat::fromIni(text, &unreadable);
    if (unreadable > 0) {
        qCWarning(SettingsFileFormatLog) << "Settings file" << path << "has" << unreadable
                                         << "lines that cannot be read; they are skipped";
        QMutexLocker lock(&s_filesMutex);
        s_damaged.insert(path);
    }
    return true;
}

bool writeSettingsFile(QIODevice &device, const QSettings::SettingsMap &map)
{
    auto *file = qobject_cast<QFileDevice *>(&device);
    const QString path = file ? file->fileName() : QString();
    bool keepCopy = false;
    {
        QMutexLocker lock(&s_filesMutex);
        if (s_unreadable.contains(path)) {
            lock.unlock();
            report(path, false, SettingsFileFormat::tr("The file could not be read, so it is not overwritten."));
            return false;
        }
        keepCopy = s_damaged.remove(path);
    }
    if (keepCopy) {
        const QString copy = path + QStringLiteral(".damaged");
        if (!QFile::exists(copy) && QFile::copy(path, copy)) {
            qCWarning(SettingsFileFormatLog) << "The settings file as it was is kept in" << copy;
        }
    }
    const QByteArray text = SettingsFileFormat::toIni(map);
    QString reason;
    bool written = device.write(text) == text.size();
    if (written && file) {
        written = ZVRFileHelper::flushWrites(*file, &reason);
    }
    if (!written && reason.isEmpty()) {
        reason = device.errorString();
    }
    report(path, written, reason);
    return written;
}

} // namespace

QSettings::Format SettingsFileFormat::format()
{
    static const QSettings::Format registered =
        QSettings::registerFormat(QStringLiteral("ini"), readSettingsFile, writeSettingsFile);
    return registered;
}

void SettingsFileFormat::install()
{
    QSettings::setDefaultFormat(format());
}

void SettingsFileFormat::holdMessages(bool hold)
{
    QMutexLocker lock(&s_episode.mutex);
    s_episode.held = hold;
    if (hold || !s_episode.failing || s_episode.told) {
        return;
    }
    const QString path = s_episode.path;
    // Worded before the interface's language was loaded: in it now, where the catalogue has it.
    const QByteArray source = s_episode.reason.toUtf8();
    QString reason = QCoreApplication::translate("ZVRFileHelper", source.constData());
    if (reason == s_episode.reason) {
        reason = QCoreApplication::translate("SettingsFileFormat", source.constData());
    }
    lock.unlock();
    tellFailure(path, reason);
}

void SettingsFileFormat::checkSaved(const QSettings &settings)
{
    if (settings.status() != QSettings::AccessError || settings.format() != format()) {
        return;
    }
    // QSettings also says AccessError of files it never meant to write (a fallback file of
    // no organisation): only a folder that takes no new file, as the lock needs, is a failure.
    QTemporaryFile probe(QFileInfo(settings.fileName()).absolutePath() + QStringLiteral("/.settings-probe-XXXXXX"));
    QString reason;
    if (!probe.open()) {
        reason = probe.errorString();
    } else {
        const QByteArray lockSized(128, '\n');
        if (probe.write(lockSized) == lockSized.size() && ZVRFileHelper::flushWrites(probe, &reason)) {
            return;
        }
        if (reason.isEmpty()) {
            reason = probe.errorString();
        }
    }
    report(settings.fileName(), false, reason);
}

QByteArray SettingsFileFormat::toIni(const QSettings::SettingsMap &map)
{
    QList<std::pair<QString, QVariant>> general;
    QMap<QString, QList<std::pair<QString, QVariant>>> sections;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        if (slash < 0) {
            general.append({it.key(), it.value()});
        } else {
            sections[it.key().left(slash)].append({it.key().mid(slash + 1), it.value()});
        }
    }
    QByteArray out;
    const auto appendSection = [&out](const QByteArray &header, const QList<std::pair<QString, QVariant>> &entries) {
        if (!out.isEmpty()) {
            out += kLineEnd;
        }
        out += '[' + header + ']' + kLineEnd;
        for (const auto &[key, value] : entries) {
            appendEscapedKey(key, out);
            out += '=';
            appendValue(value, out);
            out += kLineEnd;
        }
    };
    if (!general.isEmpty()) {
        appendSection(QByteArrayLiteral("General"), general);
    }
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        QByteArray header;
        // "[General]" holds the keys outside any group: a group of that name is marked.
        if (it.key().compare(QLatin1String("general"), Qt::CaseInsensitive) == 0) {
            header += '%';
        }
        appendEscapedKey(it.key(), header);
        appendSection(header, it.value());
    }
    return out;
}

QSettings::SettingsMap SettingsFileFormat::fromIni(QByteArrayView text, int *unreadableLines)
{
    QSettings::SettingsMap map;
    int unreadable = 0;
    if (text.startsWith("\xEF\xBB\xBF")) {
        text = text.sliced(3);
    }
    QString section;
    QByteArray joined;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text.at(end) != '\n' && text.at(end) != '\r') {
            ++end;
        }
        QByteArrayView line = text.sliced(pos, end - pos);
        pos = end;
        if (pos < text.size() && text.at(pos) == '\r') {
            ++pos;
        }
        if (pos < text.size() && text.at(pos) == '\n') {
            ++pos;
        }
        // A line that ends in an odd number of backslashes goes on in the next one.
        qsizetype backslashes = 0;
        while (backslashes < line.size() && line.at(line.size() - 1 - backslashes) == '\\') {
            ++backslashes;
        }
        if (backslashes % 2 == 1 && pos < text.size()) {
            joined += line.chopped(1);
            continue;
        }
        if (!joined.isEmpty()) {
            joined += line;
            line = joined;
        }
        const QByteArrayView trimmed = trimmedView(line);
        if (trimmed.isEmpty() || trimmed.at(0) == ';') {
            joined.clear();
            continue;
        }
        if (trimmed.at(0) == '[') {
            qsizetype close = trimmed.indexOf(']');
            if (close < 0) {
                ++unreadable;
                close = trimmed.size();
            }
            const QByteArrayView name = trimmedView(trimmed.sliced(1, close - 1));
            if (name.compare("general", Qt::CaseInsensitive) == 0) {
                section.clear();
            } else if (name.startsWith('%') && name.sliced(1).compare("general", Qt::CaseInsensitive) == 0) {
                section = QString::fromLatin1(name.sliced(1));
            } else {
                section = unescapedKey(name);
            }
            joined.clear();
            continue;
        }
        const qsizetype equals = trimmed.indexOf('=');
        const QByteArrayView keyText = equals < 0 ? QByteArrayView() : trimmedView(trimmed.first(equals));
        if (keyText.isEmpty()) {
            ++unreadable;
            joined.clear();
            continue;
        }
        // As QSettings keys are: no empty parts between, before or after slashes.
        const QString key = (section + QLatin1Char('/') + unescapedKey(keyText))
                                .split(QLatin1Char('/'), Qt::SkipEmptyParts)
                                .join(QLatin1Char('/'));
        if (key.isEmpty()) {
            ++unreadable;
        } else {
            map.insert(key, readValue(trimmedView(trimmed.sliced(equals + 1))));
        }
        joined.clear();
    }
    if (unreadableLines) {
        *unreadableLines = unreadable;
    }
    return map;
}
