#include "FreeUdpPort.h"
#include "MultiVehicleManager.h"
#include "TestLanguage.h"
#include "TestSourceTree.h"
#include "Vehicle.h"
#include "ZVRApplication.h"
#include "ZVRCommandLineParser.h"
#include "ZvrTestMain.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtNetwork/QNetworkProxy>
#include <QtQml/QQmlApplicationEngine>
#include <QtQml/QQmlComponent>
#include <QtQml/private/qqmlmetatype_p.h>
#include <QtTest/QTest>

// QML reaches C++ objects by name and finds their members only at run time: a member the class
// lacks reads as undefined and a call to it throws inside a handler, so the control silently
// does nothing. This test reads every QML file of the application for the members it names on
// the objects C++ hands it and looks each one up in the real class's meta-object.
//
// It also checks the signals Connections handlers name and writes to properties without a setter.
//
// The reader is a tokenizer, not a parser. A name counts as an object only where the file (or the
// file it derives from) binds it to one: a property or variable whose value is a chain from a known
// object, an id of a C++ type, a property every file that declares the page hands the same class.
// A name that is also a parameter, or whose declarations disagree, is skipped; so is everything
// else it cannot resolve, which the walkthrough covers by opening the pages.

// Named: the folder's tests are compiled together in batches.
namespace QmlMemberSeam {

bool isIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$'); }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// Comments and the contents of string literals become spaces; lines and quotes stay, so positions
// still give line numbers and `"" !== x` still reads as an expression.
QString stripCommentsAndStrings(const QString &text)
{
    QString out = text;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            while (i < n && text.at(i) != QLatin1Char('\n')) {
                out[i++] = QLatin1Char(' ');
            }
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            out[i++] = QLatin1Char(' ');
            out[i++] = QLatin1Char(' ');
            while (i < n && !(text.at(i) == QLatin1Char('*') && i + 1 < n && text.at(i + 1) == QLatin1Char('/'))) {
                if (text.at(i) != QLatin1Char('\n')) {
                    out[i] = QLatin1Char(' ');
                }
                ++i;
            }
            for (int k = 0; k < 2 && i < n; ++k) {
                out[i++] = QLatin1Char(' ');
            }
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')) {
            ++i;
            while (i < n && text.at(i) != c) {
                if (text.at(i) == QLatin1Char('\\') && i + 1 < n) {
                    out[i++] = QLatin1Char(' ');
                }
                if (text.at(i) != QLatin1Char('\n')) {
                    out[i] = QLatin1Char(' ');
                }
                ++i;
            }
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

struct Segment
{
    QString name;
    bool called = false;
};

// `a.b(…).c?.d`: the names in order, each marked when it is called. Parts after an index or a
// computed member are not read.
struct Chain
{
    qsizetype position = 0;
    qsizetype end = 0;
    QList<Segment> segments;
    bool assigned = false; // `a.b = …`, `a.b += …`
};

qsizetype skipBlanks(const QString &s, qsizetype i)
{
    while (i < s.size() && (s.at(i) == QLatin1Char(' ') || s.at(i) == QLatin1Char('\t'))) {
        ++i;
    }
    return i;
}

qsizetype readIdent(const QString &s, qsizetype i)
{
    while (i < s.size() && isIdentChar(s.at(i))) {
        ++i;
    }
    return i;
}

// The index after the bracket that closes the one at i, or the end of the text.
qsizetype skipBalanced(const QString &s, qsizetype i)
{
    const QChar open = s.at(i);
    const QChar close = open == QLatin1Char('(') ? QLatin1Char(')') : open == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('}');
    int depth = 0;
    for (; i < s.size(); ++i) {
        if (s.at(i) == open) {
            ++depth;
        } else if (s.at(i) == close && --depth == 0) {
            return i + 1;
        }
    }
    return s.size();
}

Chain readChain(const QString &s, qsizetype start)
{
    Chain chain;
    chain.position = start;
    qsizetype i = readIdent(s, start);
    chain.segments.append({s.mid(start, i - start), false});
    while (true) {
        qsizetype j = skipBlanks(s, i);
        if (j < s.size() && s.at(j) == QLatin1Char('(')) {
            chain.segments.last().called = true;
            i = skipBalanced(s, j);
            continue;
        }
        if (j + 1 < s.size() && s.at(j) == QLatin1Char('?') && s.at(j + 1) == QLatin1Char('.')) {
            ++j;
        }
        if (j < s.size() && s.at(j) == QLatin1Char('.')) {
            const qsizetype k = skipBlanks(s, j + 1);
            if (k < s.size() && isIdentStart(s.at(k))) {
                i = readIdent(s, k);
                chain.segments.append({s.mid(k, i - k), false});
                continue;
            }
        }
        break;
    }
    chain.end = i;
    static const QRegularExpression assignment(QStringLiteral(R"(^[ \t]*(?:[-+*/%|&]|\*\*|<<|>>|\?\?)?=(?![=>]))"));
    chain.assigned = !chain.segments.last().called && assignment.match(QStringView(s).mid(i)).hasMatch();
    return chain;
}

// Every chain that starts at a name of its own: not a member of something before it, not a number.
QList<Chain> chainsIn(const QString &s)
{
    QList<Chain> chains;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c.isDigit()) {
            while (i < s.size() && (isIdentChar(s.at(i)) || s.at(i) == QLatin1Char('.'))) {
                ++i;
            }
            continue;
        }
        if (!isIdentStart(c)) {
            ++i;
            continue;
        }
        qsizetype before = i - 1;
        while (before >= 0 && (s.at(before) == QLatin1Char(' ') || s.at(before) == QLatin1Char('\t'))) {
            --before;
        }
        const bool member = before >= 0 && s.at(before) == QLatin1Char('.');
        if (!member) {
            const Chain chain = readChain(s, i);
            if (chain.segments.size() > 1) {
                chains.append(chain);
            }
        }
        i = readIdent(s, i);
    }
    return chains;
}

int lineOf(const QString &s, qsizetype position)
{
    return int(QStringView(s).left(position).count(QLatin1Char('\n'))) + 1;
}

// What a name stands for while a chain is walked: a class (with its live object where the test
// holds one), or a type name, on which only enumeration keys are read.
struct Node
{
    const QMetaObject *metaObject = nullptr;
    QPointer<QObject> live;
    bool typeOnly = false;
    bool gadget = false;
    // Members the QML object of a C++ type declares for itself.
    QSet<QString> declared;

    bool valid() const { return metaObject; }
};

// One QML file's declarations: what each property and id is bound to, and the names it also
// declares as JavaScript variables or parameters (which then stand for anything).
struct QmlFile
{
    QString path;
    QString text;
    QHash<QString, QStringList> propertyValues; // name (or "outer.inner") -> right-hand sides
    QHash<QString, QStringList> propertyTypes;  // name -> declared types
    QHash<QString, QString> idTypes;             // id -> type name
    QString rootId;                              // the id of the file's outermost object
    QString rootType;                            // its type: another file's name where it derives from one
    QHash<QString, QSet<QString>> idMembers;     // id -> what its object declares in QML
    // `Type { name: value }`: what this file hands the objects it declares, by "Type#name".
    QHash<QString, QStringList> handedOn;
    QSet<QString> locals;
};

// The expression a property is bound to, reduced to the one chain it names: `a.b ?? null`,
// `cond ? a.b : null`. Empty where it is anything else.
QString boundChain(QString rhs)
{
    rhs = rhs.trimmed();
    while (rhs.endsWith(QLatin1Char(';')) || rhs.endsWith(QLatin1Char('}'))) {
        rhs.chop(1);
        rhs = rhs.trimmed();
    }
    static const QRegularExpression nullFallback(QStringLiteral(R"(\s*(\?\?|\|\|)\s*(null|undefined)$)"));
    rhs.remove(nullFallback);
    if (rhs.startsWith(QLatin1Char('(')) && skipBalanced(rhs, 0) == rhs.size()) {
        return boundChain(rhs.mid(1, rhs.size() - 2));
    }
    // A top-level ternary whose other branch is null.
    int depth = 0;
    for (qsizetype i = 0; i < rhs.size(); ++i) {
        const QChar c = rhs.at(i);
        if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']')) {
            --depth;
        } else if (depth == 0 && c == QLatin1Char('?') && i + 1 < rhs.size() && rhs.at(i + 1) != QLatin1Char('.')
                   && rhs.at(i + 1) != QLatin1Char('?') && (i == 0 || rhs.at(i - 1) != QLatin1Char('?'))) {
            const qsizetype colon = rhs.indexOf(QLatin1Char(':'), i);
            if (colon < 0) {
                return QString();
            }
            const QString whenTrue = rhs.mid(i + 1, colon - i - 1).trimmed();
            const QString whenFalse = rhs.mid(colon + 1).trimmed();
            const auto isNull = [](const QString &e) { return e == QLatin1String("null") || e == QLatin1String("undefined"); };
            if (isNull(whenFalse)) {
                return boundChain(whenTrue);
            }
            if (isNull(whenTrue)) {
                return boundChain(whenFalse);
            }
            return QString();
        }
    }
    if (rhs.isEmpty() || !isIdentStart(rhs.at(0))) {
        return QString();
    }
    const Chain chain = readChain(rhs, 0);
    return chain.end == rhs.size() ? rhs : QString();
}

QmlFile readQmlFile(const QString &path, const QString &source)
{
    QmlFile file;
    file.path = path;
    file.text = stripCommentsAndStrings(source);
    // Module names in imports are no members.
    static const QRegularExpression importLine(QStringLiteral(R"(^[ \t]*(?:import|pragma)\b[^\n]*)"),
                                               QRegularExpression::MultilineOption);
    for (auto it = importLine.globalMatch(file.text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        file.text.replace(m.capturedStart(), m.capturedLength(), QString(m.capturedLength(), QLatin1Char(' ')));
    }
    const QString &s = file.text;

    static const QRegularExpression property(
        QStringLiteral(R"(\b(?:(?:readonly|required|default)\s+)*property\s+([\w.<>]+)\s+(\w+)[ \t]*(?::[ \t]*([^\n]*))?)"));
    for (auto it = property.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(2);
        const QString rhs = m.captured(3);
        file.propertyValues[name].append(rhs.trimmed());
        file.propertyTypes[name].append(m.captured(1).section(QLatin1Char('.'), -1));
        // An inline object (`property QtObject globals: QtObject { property var a: … }`): its
        // properties are reached as name.a.
        static const QRegularExpression inlineObject(QStringLiteral(R"(^\s*[A-Z][\w.]*\s*\{)"));
        if (inlineObject.match(rhs).hasMatch()) {
            const qsizetype open = s.indexOf(QLatin1Char('{'), m.capturedStart(3));
            const QString body = s.mid(open + 1, skipBalanced(s, open) - open - 2);
            for (auto inner = property.globalMatch(body); inner.hasNext();) {
                const QRegularExpressionMatch im = inner.next();
                file.propertyValues[name + QLatin1Char('.') + im.captured(2)].append(im.captured(3).trimmed());
            }
        }
    }

    static const QRegularExpression instantiation(QStringLiteral(R"((?<![\w.])([A-Z]\w*)[ \t]*\{)"));
    static const QRegularExpression binding(QStringLiteral(R"(^[ \t]*(\w+)[ \t]*:[ \t]*([^\n]*))"));
    for (auto it = instantiation.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype open = m.capturedEnd() - 1;
        const QString block = s.mid(open + 1, skipBalanced(s, open) - open - 2);
        // Bindings of the object itself: lines that start at its own depth.
        int depth = 0;
        for (const QString &line : block.split(QLatin1Char('\n'))) {
            if (depth == 0) {
                const QRegularExpressionMatch b = binding.match(line);
                if (b.hasMatch() && b.captured(1) != QLatin1String("id")) {
                    file.handedOn[m.captured(1) + QLatin1Char('#') + b.captured(1)].append(b.captured(2).trimmed());
                }
            }
            depth += int(line.count(QLatin1Char('{')) - line.count(QLatin1Char('}')));
        }
    }

    static const QRegularExpression rootType(QStringLiteral(R"(^\s*([\w.]+)\s*\{)"));
    file.rootType = rootType.match(s).captured(1).section(QLatin1Char('.'), -1);

    static const QRegularExpression id(QStringLiteral(R"(\bid\s*:\s*(\w+))"));
    for (auto it = id.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The type of the object whose block holds the id.
        int depth = 0;
        qsizetype i = m.capturedStart() - 1;
        for (; i >= 0; --i) {
            if (s.at(i) == QLatin1Char('}')) {
                ++depth;
            } else if (s.at(i) == QLatin1Char('{') && depth-- == 0) {
                break;
            }
        }
        qsizetype end = i - 1;
        while (end >= 0 && s.at(end).isSpace()) {
            --end;
        }
        qsizetype begin = end;
        while (begin >= 0 && (isIdentChar(s.at(begin)) || s.at(begin) == QLatin1Char('.'))) {
            --begin;
        }
        const QString type = end >= 0 ? s.mid(begin + 1, end - begin) : QString();
        const QString name = m.captured(1);
        if (i >= 0 && i == s.indexOf(QLatin1Char('{'))) {
            file.rootId = name;
        }
        if (i >= 0) {
            static const QRegularExpression member(QStringLiteral(R"(\b(?:property\s+[\w.<>]+|function|signal)\s+(\w+))"));
            int depth = 0;
            const QString block = s.mid(i + 1, skipBalanced(s, i) - i - 2);
            for (const QString &line : block.split(QLatin1Char('\n'))) {
                if (depth == 0) {
                    for (auto d = member.globalMatch(line); d.hasNext();) {
                        file.idMembers[name].insert(d.next().captured(1));
                    }
                }
                depth += int(line.count(QLatin1Char('{')) - line.count(QLatin1Char('}')));
            }
        }
        if (file.idTypes.contains(name) && file.idTypes.value(name) != type) {
            file.locals.insert(name);
        }
        file.idTypes.insert(name, type.section(QLatin1Char('.'), -1));
    }

    // A JavaScript variable set to a chain is bound like a property (`const vehicle = _activeVehicle`).
    static const QRegularExpression initialised(QStringLiteral(R"((?<!property\s)\b(?:var|let|const)\s+(\w+)\s*=(?!=)[ \t]*([^\n;]*))"));
    for (auto it = initialised.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        file.propertyValues[m.captured(1)].append(m.captured(2).trimmed());
    }
    static const QList<QRegularExpression> localDeclarations{
        QRegularExpression(QStringLiteral(R"((?<!property\s)\b(?:var|let|const)\s+(\w+)\b\s*(?:[^=\s]|==|$))")),
        QRegularExpression(QStringLiteral(R"(\b(\w+)\s*=>)")),
        QRegularExpression(QStringLiteral(R"(\bcatch\s*\(\s*(\w+))")),
    };
    for (const QRegularExpression &declaration : localDeclarations) {
        for (auto it = declaration.globalMatch(s); it.hasNext();) {
            file.locals.insert(it.next().captured(1));
        }
    }
    // Parameters of functions, arrow functions and signal handlers.
    static const QRegularExpression parameterLists(
        QStringLiteral(R"((?:\bfunction\b\s*\w*\s*\(([^()]*)\))|(?:\(([^()]*)\)\s*=>))"));
    for (auto it = parameterLists.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString list = m.captured(1) + QLatin1Char(',') + m.captured(2);
        for (const QString &parameter : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString name = parameter.section(QLatin1Char('='), 0, 0).section(QLatin1Char(':'), 0, 0).trimmed();
            if (!name.isEmpty()) {
                file.locals.insert(name);
            }
        }
    }
    return file;
}

struct Mismatch
{
    QString where;    // file:line
    QString chain;    // as written
    QString member;   // Class.member
};

// Resolves chains against the real classes: the registered C++ QML types and singletons, and
// the live objects behind them where the test holds them.
class SeamChecker
{
public:
    // Types the application registers for QML, by element name.
    QHash<QString, const QMetaObject *> cppTypes;
    QHash<QString, QObject *> singletons;
    // A null object of one of these classes is read through this live one of the same class.
    QHash<const QMetaObject *, QObject *> standIns;
    // Names MainWindow.qml's root declares and no other file does, with their values there.
    const QmlFile *windowRoot = nullptr;
    QSet<QString> windowOnlyNames;
    // The application's QML files by name, for the properties a file inherits from its root type.
    QHash<QString, const QmlFile *> filesByName;
    // What other files hand a file's property, by "FileName#property": the files and the values.
    QHash<QString, QList<QPair<const QmlFile *, QString>>> received;

    int checkedMembers = 0;

    QList<Mismatch> check(const QmlFile &file)
    {
        QList<Mismatch> mismatches;
        _resolving.clear();
        _resolved.clear();
        for (const Chain &chain : chainsIn(file.text)) {
            int used = 0;
            Node node = resolveHead(file, chain, &used);
            if (!node.valid()) {
                continue;
            }
            QString missing;
            walk(node, chain.segments.mid(used), &missing, chain.assigned);
            if (!missing.isEmpty()) {
                mismatches.append({QStringLiteral("%1:%2").arg(file.path).arg(lineOf(file.text, chain.position)),
                                   file.text.mid(chain.position, chain.end - chain.position).simplified(), missing});
            }
        }
        checkConnections(file, &mismatches);
        return mismatches;
    }

private:
    // `Connections { target: x; function onFooChanged() }`: a handler of a signal the target
    // lacks is never called.
    void checkConnections(const QmlFile &file, QList<Mismatch> *mismatches)
    {
        static const QRegularExpression connections(QStringLiteral(R"((?<![\w.])Connections[ \t]*\{)"));
        static const QRegularExpression target(QStringLiteral(R"(^[ \t]*target[ \t]*:[ \t]*([^\n]*))"));
        static const QRegularExpression handler(QStringLiteral(R"(^[ \t]*(?:function[ \t]+on([A-Z]\w*)[ \t]*\(|on([A-Z]\w*)[ \t]*:))"));
        const QString &s = file.text;
        for (auto it = connections.globalMatch(s); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const qsizetype open = m.capturedEnd() - 1;
            const QString block = s.mid(open + 1, skipBalanced(s, open) - open - 2);
            if (block.contains(QLatin1String("ignoreUnknownSignals"))) {
                continue;
            }
            Node node;
            QStringList handlers;
            int depth = 0;
            for (const QString &line : block.split(QLatin1Char('\n'))) {
                if (depth == 0) {
                    const QString chainText = boundChain(target.match(line).captured(1));
                    if (!chainText.isEmpty()) {
                        const Chain chain = readChain(chainText, 0);
                        int used = 0;
                        const Node head = resolveHead(file, chain, &used);
                        node = head.valid() ? walk(head, chain.segments.mid(used), nullptr) : Node();
                    }
                    const QRegularExpressionMatch h = handler.match(line);
                    if (h.hasMatch()) {
                        handlers.append(h.captured(1) + h.captured(2));
                    }
                }
                depth += int(line.count(QLatin1Char('{')) - line.count(QLatin1Char('}')));
            }
            if (!node.valid() || node.gadget || node.typeOnly) {
                continue;
            }
            for (const QString &handlerName : std::as_const(handlers)) {
                const QString signal = handlerName.at(0).toLower() + handlerName.mid(1);
                ++checkedMembers;
                if (node.declared.contains(signal) || hasSignal(node.metaObject, signal.toUtf8())) {
                    continue;
                }
                mismatches->append({QStringLiteral("%1:%2").arg(file.path).arg(lineOf(s, open)),
                                    QStringLiteral("Connections.on") + handlerName,
                                    className(node.metaObject) + QLatin1Char('.') + signal});
            }
        }
    }

    static bool hasSignal(const QMetaObject *metaObject, const QByteArray &name)
    {
        for (int i = 0; i < metaObject->methodCount(); ++i) {
            const QMetaMethod method = metaObject->method(i);
            if (method.methodType() == QMetaMethod::Signal && method.name() == name
                && method.access() != QMetaMethod::Private) {
                return true;
            }
        }
        return false;
    }

    QSet<QString> _resolving;
    QHash<QString, Node> _resolved;

    static QObject *objectIn(const QVariant &value)
    {
        return value.metaType().flags().testFlag(QMetaType::PointerToQObject) ? value.value<QObject *>() : nullptr;
    }

    Node nodeForType(QMetaType type, QObject *value) const
    {
        Node node;
        if (value) {
            node.metaObject = value->metaObject();
            node.live = value;
        } else if (type.flags().testFlag(QMetaType::PointerToQObject)) {
            const QMetaObject *metaObject = type.metaObject();
            // A plain QObject says nothing about the object's members.
            if (metaObject && metaObject != &QObject::staticMetaObject) {
                node.metaObject = metaObject;
                node.live = standIns.value(metaObject);
            }
        } else if (type.flags().testFlag(QMetaType::IsGadget)) {
            node.metaObject = type.metaObject();
            node.gadget = true;
        }
        return node;
    }

    // The node a name of this file stands for; `used` says how many segments of the chain it took
    // (a name bound as "outer.inner" takes two).
    Node resolveHead(const QmlFile &file, const Chain &chain, int *used)
    {
        const QString head = chain.segments.at(0).name;
        if (file.locals.contains(head)) {
            return {};
        }
        if (chain.segments.size() >= 2 && !chain.segments.at(0).called) {
            const QString pair = head + QLatin1Char('.') + chain.segments.at(1).name;
            // The root object's own property, named through its id.
            if (head == file.rootId && file.propertyValues.contains(chain.segments.at(1).name)) {
                *used = 2;
                return resolveName(file, chain.segments.at(1).name);
            }
            // A property of an object whose type is another file, declared there.
            const QmlFile *typeFile = file.locals.contains(head) ? nullptr : filesByName.value(file.idTypes.value(head));
            if (typeFile && typeFile->propertyValues.contains(chain.segments.at(1).name)) {
                *used = 2;
                return resolveName(*typeFile, chain.segments.at(1).name);
            }
            if (file.propertyValues.contains(pair)) {
                *used = 2;
                return resolveName(file, pair);
            }
            if (!file.propertyValues.contains(head) && !file.idTypes.contains(head) && windowRoot
                && windowOnlyNames.contains(head) && windowRoot->propertyValues.contains(pair)) {
                *used = 2;
                return resolveName(*windowRoot, pair);
            }
        }
        *used = 1;
        if (chain.segments.at(0).called) {
            return {};
        }
        if (file.propertyValues.contains(head) || file.idTypes.contains(head)) {
            return resolveName(file, head);
        }
        if (windowRoot && windowOnlyNames.contains(head) && &file != windowRoot) {
            return resolveName(*windowRoot, head);
        }
        // Declared by the file this one derives from.
        const QmlFile *base = filesByName.value(file.rootType);
        for (int depth = 0; base && base != &file && depth < 8; ++depth, base = filesByName.value(base->rootType)) {
            if (base->locals.contains(head)) {
                return {};
            }
            if (base->propertyValues.contains(head)) {
                return resolveName(*base, head);
            }
        }
        if (QObject *singleton = singletons.value(head)) {
            return {singleton->metaObject(), singleton, false, false};
        }
        if (const QMetaObject *type = cppTypes.value(head)) {
            return {type, nullptr, true, false};
        }
        return {};
    }

    Node resolveName(const QmlFile &file, const QString &name)
    {
        const QString key = file.path + QLatin1Char('#') + name;
        if (_resolved.contains(key)) {
            return _resolved.value(key);
        }
        if (_resolving.contains(key)) {
            return {};
        }
        _resolving.insert(key);
        Node node;
        const bool isProperty = file.propertyValues.contains(name);
        const bool isId = file.idTypes.contains(name);
        if (isProperty && !isId) {
            // Declared more than once (nested objects, functions): only where every value leads
            // to the same class.
            QStringList values = file.propertyValues.value(name);
            values.removeDuplicates();
            for (const QString &value : std::as_const(values)) {
                const QString chainText = boundChain(value);
                Node each;
                if (!chainText.isEmpty()) {
                    const Chain chain = readChain(chainText, 0);
                    int used = 0;
                    const Node head = resolveHead(file, chain, &used);
                    each = head.valid() ? walk(head, chain.segments.mid(used), nullptr) : Node();
                }
                if (!each.valid() || (node.valid() && node.metaObject != each.metaObject)) {
                    node = Node();
                    break;
                }
                if (!node.valid()) {
                    node = each;
                }
            }
            // Else what the files that declare this page hand it, where all that resolve agree.
            const QString receivedKey = QFileInfo(file.path).completeBaseName() + QLatin1Char('#') + name;
            if (!node.valid() && file.propertyValues.value(name).size() == 1 && received.contains(receivedKey)) {
                for (const auto &[from, value] : received.value(receivedKey)) {
                    const QString valueChain = boundChain(value);
                    if (valueChain.isEmpty()) {
                        continue;
                    }
                    const Chain chain = readChain(valueChain, 0);
                    int used = 0;
                    const Node head = resolveHead(*from, chain, &used);
                    const Node handed = head.valid() ? walk(head, chain.segments.mid(used), nullptr) : Node();
                    if (!handed.valid()) {
                        continue;
                    }
                    if (node.valid() && node.metaObject != handed.metaObject) {
                        node = Node();
                        break;
                    }
                    node = handed;
                }
            }
            // Else the declared type, where it is one of the application's classes: QML holds
            // nothing else in it.
            QStringList types = file.propertyTypes.value(name);
            types.removeDuplicates();
            if (!node.valid() && types.size() == 1
                && file.propertyTypes.value(name).size() == file.propertyValues.value(name).size()) {
                if (const QMetaObject *type = cppTypes.value(types.constFirst())) {
                    node.metaObject = type;
                    node.live = standIns.value(type);
                }
            }
        } else if (isId && !isProperty) {
            if (const QMetaObject *type = cppTypes.value(file.idTypes.value(name))) {
                node.metaObject = type;
                node.live = standIns.value(type);
                node.declared = file.idMembers.value(name);
            }
        }
        _resolving.remove(key);
        _resolved.insert(key, node);
        return node;
    }

    // Follows the segments from the node; the node the whole chain leads to, or an invalid one
    // where it leads to a value of no known class. A member the class lacks goes to `missing`.
    Node walk(Node node, const QList<Segment> &segments, QString *missing, bool assigned = false)
    {
        for (qsizetype index = 0; index < segments.size(); ++index) {
            const Segment &segment = segments.at(index);
            if (!node.valid()) {
                return {};
            }
            if (node.declared.contains(segment.name)) {
                return {};
            }
            const QMetaObject *metaObject = node.metaObject;
            const QByteArray name = segment.name.toUtf8();
            if (missing) {
                ++checkedMembers;
            }
            if (node.typeOnly) {
                if (!hasEnumKey(metaObject, name) && missing) {
                    *missing = className(metaObject) + QLatin1Char('.') + segment.name;
                }
                return {};
            }
            const int propertyIndex = metaObject->indexOfProperty(name.constData());
            if (propertyIndex >= 0) {
                const QMetaProperty property = metaObject->property(propertyIndex);
                if (segment.called) {
                    return {};
                }
                // A write to a property without a setter is lost (a TypeError in a handler).
                if (assigned && index == segments.size() - 1 && !property.isWritable() && missing) {
                    *missing = className(metaObject) + QLatin1Char('.') + segment.name + QStringLiteral(" (read-only)");
                    return {};
                }
                QObject *value = node.live && !node.gadget ? objectIn(property.read(node.live)) : nullptr;
                if (!value && node.live && property.metaType() == QMetaType::fromType<QVariant>()) {
                    return {};
                }
                node = nodeForType(property.metaType(), value);
                continue;
            }
            bool foundMethod = false;
            QMetaType returnType;
            for (int i = 0; i < metaObject->methodCount(); ++i) {
                const QMetaMethod method = metaObject->method(i);
                // QML sees no private method.
                if (method.name() == name && method.access() != QMetaMethod::Private
                    && method.methodType() != QMetaMethod::Constructor) {
                    foundMethod = true;
                    returnType = method.returnMetaType();
                    break;
                }
            }
            if (foundMethod) {
                if (!segment.called) {
                    return {}; // a signal's connect(), a function handed on
                }
                node = nodeForType(returnType, nullptr);
                continue;
            }
            if (hasEnumKey(metaObject, name)) {
                return {};
            }
            // What the QML engine adds to every object and value type.
            if (segment.name == QLatin1String("toString") || (!node.gadget && segment.name == QLatin1String("destroy"))) {
                return {};
            }
            if (missing) {
                *missing = className(metaObject) + QLatin1Char('.') + segment.name;
            }
            return {};
        }
        return node;
    }

    static bool hasEnumKey(const QMetaObject *metaObject, const QByteArray &key)
    {
        for (int i = 0; i < metaObject->enumeratorCount(); ++i) {
            bool ok = false;
            metaObject->enumerator(i).keyToValue(key.constData(), &ok);
            if (ok) {
                return true;
            }
        }
        return false;
    }

    static QString className(const QMetaObject *metaObject)
    {
        return QString::fromLatin1(metaObject->className());
    }
};

} // namespace QmlMemberSeam


class QmlMemberSeamTest : public QObject
{
    Q_OBJECT

public:
    explicit QmlMemberSeamTest(ZVRApplication *app)
        : _app(app)
    {
    }

private slots:
    void initTestCase();
    void readerFindsMissingMembers_data();
    void readerFindsMissingMembers();
    void readerFollowsNamesAcrossFiles();
    void qmlMembersExistOnTheirClasses();

private:
    ZVRApplication *_app;
    QmlMemberSeam::SeamChecker _checker;
};

void QmlMemberSeamTest::initTestCase()
{
    // Vehicles are listened for on a port of its own, not on the usual one other programs share.
    const quint16 vehiclePort = freeUdpPort();
    QVERIFY(vehiclePort != 0);
    QSettings().setValue(QStringLiteral("AutoConnect/udpListenPort"), vehiclePort);
    // The fly view's map asks for tiles: every request goes to a closed loopback port.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9));
    _app->init();
    QQmlApplicationEngine *engine = _app->qmlEngine();
    QVERIFY(engine);

    // Every module of the application (as its CMakeLists.txt names it) imported once, so each
    // registers its types.
    QStringList modules;
    static const QRegularExpression uri(QStringLiteral(R"(\bURI\s+([\w.]+))"));
    QDirIterator lists(zvrSourcePath(QStringLiteral("qml")), {QStringLiteral("CMakeLists.txt")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (lists.hasNext()) {
        QFile list(lists.next());
        QVERIFY(list.open(QIODevice::ReadOnly));
        for (auto it = uri.globalMatch(QString::fromUtf8(list.readAll())); it.hasNext();) {
            modules.append(it.next().captured(1));
        }
    }
    QVERIFY(modules.size() > 10);
    for (const QString &module : std::as_const(modules)) {
        QQmlComponent component(engine);
        component.setData(QStringLiteral("import QtQml\nimport %1\nQtObject {}\n").arg(module).toUtf8(), QUrl());
        QVERIFY2(component.isReady(), qPrintable(module + QLatin1Char(' ') + component.errorString()));
    }

    for (const QQmlType &type : QQmlMetaType::qmlAllTypes()) {
        const QString module = type.qmlTypeName().section(QLatin1Char('/'), 0, 0);
        if (type.isComposite() || !type.metaObject()
            || !(module == QLatin1String("ZVR") || module == QLatin1String("Zelvaro") || module.startsWith(QLatin1String("Zelvaro.")))) {
            continue;
        }
        if (type.isSingleton()) {
            if (QObject *instance = engine->singletonInstance<QObject *>(type.index())) {
                _checker.singletons.insert(type.elementName(), instance);
            }
        } else {
            _checker.cppTypes.insert(type.elementName(), type.metaObject());
        }
    }
    QVERIFY(_checker.singletons.contains(QStringLiteral("Zelvaro")));
    // With no vehicle connected the active vehicle is null: the offline-editing vehicle is one of
    // the same class, with the same fact groups behind the same properties.
    Vehicle *offline = MultiVehicleManager::instance()->offlineEditingVehicle();
    QVERIFY(offline);
    _checker.standIns.insert(offline->metaObject(), offline);
}

void QmlMemberSeamTest::readerFindsMissingMembers_data()
{
    QTest::addColumn<QString>("qml");
    QTest::addColumn<QStringList>("expected");

    const QString vehicle = QStringLiteral("Item {\n property var _activeVehicle: Zelvaro.multiVehicleManager.activeVehicle\n");
    QTest::newRow("vehicle member") << vehicle + QStringLiteral(" onClicked: _activeVehicle.notAMember(1)\n}")
                                    << QStringList{QStringLiteral("Vehicle.notAMember")};
    QTest::newRow("existing members") << vehicle + QStringLiteral(" x: _activeVehicle.armed && _activeVehicle.gps.lat.rawValue\n"
                                                                  " y: _activeVehicle.coordinate.distanceTo(Zelvaro.flightMapPosition)\n}")
                                      << QStringList{};
    QTest::newRow("comments and strings") << vehicle + QStringLiteral(" // _activeVehicle.notAMember()\n"
                                                                      " text: \"_activeVehicle.notAMember\" /* _activeVehicle.nor */\n}")
                                          << QStringList{};
    QTest::newRow("fact group fact") << vehicle + QStringLiteral(" x: _activeVehicle.gps.latitude.rawValue\n}")
                                     << QStringList{QStringLiteral("VehicleGPSFactGroup.latitude")};
    QTest::newRow("through a call") << vehicle + QStringLiteral(" x: _activeVehicle.gps.getFact(\"lat\").rawVal\n}")
                                    << QStringList{QStringLiteral("Fact.rawVal")};
    QTest::newRow("value type") << vehicle + QStringLiteral(" x: _activeVehicle.homePosition.lattitude\n}")
                                << QStringList{QStringLiteral("QGeoCoordinate.lattitude")};
    QTest::newRow("JavaScript value") << vehicle + QStringLiteral(" x: _activeVehicle.flightModes.length + _activeVehicle.flightMode.length\n}")
                                      << QStringList{};
    QTest::newRow("settings fact") << QStringLiteral("Item {\n x: Zelvaro.settingsManager.appSettings.noSuchSetting.rawValue\n}")
                                   << QStringList{QStringLiteral("AppSettings.noSuchSetting")};
    QTest::newRow("private slot") << vehicle + QStringLiteral(" Component.onCompleted: _activeVehicle._imageReady()\n}")
                                  << QStringList{QStringLiteral("Vehicle._imageReady")};
    QTest::newRow("shadowed by a parameter") << vehicle + QStringLiteral(" function f(_activeVehicle) { return _activeVehicle.notAMember }\n}")
                                             << QStringList{};
    QTest::newRow("declared twice differently") << vehicle + QStringLiteral(" Item { property var _activeVehicle: model.object }\n"
                                                                            " x: _activeVehicle.notAMember\n}")
                                                << QStringList{};
    QTest::newRow("bound through a ternary") << QStringLiteral("Item {\n property var v: Zelvaro.multiVehicleManager.activeVehicleAvailable"
                                                               " ? Zelvaro.multiVehicleManager.activeVehicle : null\n"
                                                               " x: v.armd\n}")
                                             << QStringList{QStringLiteral("Vehicle.armd")};
    QTest::newRow("controller by id") << QStringLiteral("Item {\n FactPanelController { id: controller }\n"
                                                        " x: controller.vehicle.armed + controller.notAMember\n}")
                                      << QStringList{QStringLiteral("FactPanelController.notAMember")};
    QTest::newRow("write to a read-only property") << vehicle + QStringLiteral(" onClicked: { _activeVehicle.armed = true; _activeVehicle.flying = false;"
                                                                           " _activeVehicle.flightMode == \"x\" }\n}")
                                                   << QStringList{QStringLiteral("Vehicle.flying (read-only)")};
    QTest::newRow("connections") << vehicle + QStringLiteral(" Connections {\n  target: _activeVehicle\n"
                                                             "  function onArmedChanged() { }\n  onFlyingChanged: { }\n"
                                                             "  function onLandedChanged() { }\n }\n}")
                                 << QStringList{QStringLiteral("Vehicle.landedChanged")};
    QTest::newRow("enumeration of a type") << QStringLiteral("Item {\n x: Zelvaro.AltitudeFrameRelative + Zelvaro.AltitudeFrameSideways\n}")
                                           << QStringList{QStringLiteral("ZelvaroQmlGlobal.AltitudeFrameSideways")};
}

void QmlMemberSeamTest::readerFindsMissingMembers()
{
    QFETCH(QString, qml);
    QFETCH(QStringList, expected);
    QStringList found;
    for (const QmlMemberSeam::Mismatch &mismatch : _checker.check(QmlMemberSeam::readQmlFile(QStringLiteral("snippet.qml"), qml))) {
        found.append(mismatch.member);
    }
    QCOMPARE(found, expected);
}

void QmlMemberSeamTest::readerFollowsNamesAcrossFiles()
{
    // A page receives the vehicle from the file that declares it; a file derived from the page
    // inherits the property.
    const QList<QmlMemberSeam::QmlFile> files{
        QmlMemberSeam::readQmlFile(QStringLiteral("Holder.qml"),
                                   QStringLiteral("Item {\n property var _v: Zelvaro.multiVehicleManager.activeVehicle\n"
                                                  " SeamPage { vehicle: _v }\n SeamPage { vehicle: null }\n}")),
        QmlMemberSeam::readQmlFile(QStringLiteral("SeamPage.qml"),
                                   QStringLiteral("Item {\n property var vehicle: null\n x: vehicle.armed + vehicle.notAMember\n}")),
        QmlMemberSeam::readQmlFile(QStringLiteral("SeamDerived.qml"),
                                   QStringLiteral("SeamPage {\n y: vehicle.alsoNotAMember\n}")),
    };
    QmlMemberSeam::SeamChecker checker = _checker;
    for (const QmlMemberSeam::QmlFile &file : files) {
        checker.filesByName.insert(QFileInfo(file.path).completeBaseName(), &file);
        for (auto it = file.handedOn.cbegin(); it != file.handedOn.cend(); ++it) {
            for (const QString &value : it.value()) {
                checker.received[it.key()].append({&file, value});
            }
        }
    }
    QStringList found;
    for (const QmlMemberSeam::QmlFile &file : files) {
        for (const QmlMemberSeam::Mismatch &mismatch : checker.check(file)) {
            found.append(mismatch.where + QLatin1Char(' ') + mismatch.member);
        }
    }
    QCOMPARE(found, (QStringList{QStringLiteral("SeamPage.qml:3 Vehicle.notAMember"),
                                 QStringLiteral("SeamDerived.qml:2 Vehicle.alsoNotAMember")}));
}

void QmlMemberSeamTest::qmlMembersExistOnTheirClasses()
{
    const QString top = zvrSourcePath(QString());
    QList<QmlMemberSeam::QmlFile> files;
    QDirIterator it(zvrSourcePath(QStringLiteral("qml")), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile source(path);
        QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(path));
        files.append(QmlMemberSeam::readQmlFile(QDir(top).relativeFilePath(path), QString::fromUtf8(source.readAll())));
    }
    QVERIFY(files.size() > 100);

    // The main window's root is the outer scope of every page: a name only it declares (globals)
    // reaches every file.
    QHash<QString, int> declaredIn;
    for (const QmlMemberSeam::QmlFile &file : std::as_const(files)) {
        QSet<QString> names = file.locals;
        for (auto name = file.propertyValues.keyBegin(); name != file.propertyValues.keyEnd(); ++name) {
            names.insert(name->section(QLatin1Char('.'), 0, 0));
        }
        for (auto name = file.idTypes.keyBegin(); name != file.idTypes.keyEnd(); ++name) {
            names.insert(*name);
        }
        for (const QString &name : std::as_const(names)) {
            ++declaredIn[name];
        }
        if (file.path.endsWith(QLatin1String("MainWindow/MainWindow.qml"))) {
            _checker.windowRoot = &file;
        }
    }
    QVERIFY(_checker.windowRoot);
    for (const QmlMemberSeam::QmlFile &file : std::as_const(files)) {
        _checker.filesByName.insert(QFileInfo(file.path).completeBaseName(), &file);
        for (auto it = file.handedOn.cbegin(); it != file.handedOn.cend(); ++it) {
            for (const QString &value : it.value()) {
                _checker.received[it.key()].append({&file, value});
            }
        }
    }
    for (auto name = _checker.windowRoot->propertyValues.keyBegin(); name != _checker.windowRoot->propertyValues.keyEnd(); ++name) {
        if (!name->contains(QLatin1Char('.')) && declaredIn.value(*name) == 1) {
            _checker.windowOnlyNames.insert(*name);
        }
    }

    _checker.checkedMembers = 0;
    QStringList faults;
    for (const QmlMemberSeam::QmlFile &file : std::as_const(files)) {
        for (const QmlMemberSeam::Mismatch &mismatch : _checker.check(file)) {
            faults.append(QStringLiteral("%1: %2 -> no %3").arg(mismatch.where, mismatch.chain, mismatch.member));
            qWarning("%s", qPrintable(faults.constLast()));
        }
    }
    qInfo("%d members checked", _checker.checkedMembers);
    // A reader that resolved nothing would pass everything.
    QVERIFY2(_checker.checkedMembers > 1000, qPrintable(QString::number(_checker.checkedMembers)));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("QML names %1 members its objects lack (listed above)").arg(faults.size())));

}

ZVR_TEST_MAIN_FUNCTION(QmlMemberSeamTest)
{
    ZVRCommandLineParser::CommandLineParseResult args;
    ZVRApplication app(argc, argv, args);
    zvrUseEnglish(&app);

    int result = 0;
    {
        QmlMemberSeamTest test(&app);
        result = QTest::qExec(&test, argc, argv);
    }
    app.shutdown();
    return result;
}

#include "QmlMemberSeamTest.moc"
