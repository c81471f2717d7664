#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QMetaProperty>
#include <QtCore/QObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <algorithm>

// A QML fake may carry only members its real class has: a page that calls a member only the
// fake knows passes its test and does nothing in the program. Each fake is compared, member
// by member, with the real meta-object; objects a fake nests (vehicle.supports, a fact) are
// compared with the class the real property holds.
namespace QmlFakeSeam {

// A meta-object made from QML (a file's type, an inline component or an object that declares
// members) rather than C++: moc gives every C++ class a static metacall, QML's meta-objects
// are built at run time without one.
inline bool isQmlLevel(const QMetaObject *meta)
{
    return meta->d.static_metacall == nullptr;
}

inline const QMetaObject *cppBase(const QMetaObject *meta)
{
    while (meta && isQmlLevel(meta)) {
        meta = meta->superClass();
    }
    return meta;
}

// What a page can do with a property's value: a fake's typed property must hold the same kind
// as the real one (a number where the real class hands out a Fact fails only in the program).
// Empty for types that say nothing (var) or that QML converts freely.
inline QString valueKind(const QMetaType &type)
{
    if (type.flags().testFlag(QMetaType::PointerToQObject)) {
        return QStringLiteral("object");
    }
    if (type.flags().testFlag(QMetaType::IsEnumeration)) {
        return QStringLiteral("number");
    }
    switch (type.id()) {
    case QMetaType::Bool:
        return QStringLiteral("bool");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return QStringLiteral("number");
    case QMetaType::QString:
        return QStringLiteral("string");
    case QMetaType::QPoint:
    case QMetaType::QPointF:
        return QStringLiteral("point");
    case QMetaType::QRect:
    case QMetaType::QRectF:
        return QStringLiteral("rect");
    case QMetaType::QSize:
    case QMetaType::QSizeF:
        return QStringLiteral("size");
    default:
        return {};
    }
}

inline bool hasPublicMethod(const QMetaObject *meta, const QByteArray &name, bool signalOnly)
{
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() == name && method.access() == QMetaMethod::Public
            && (!signalOnly || method.methodType() == QMetaMethod::Signal)) {
            return true;
        }
    }
    return false;
}

// Compares one fake, and the fakes it nests, with the real class. A fault names the fake's
// file, the member's path and the real class.
class SeamCheck
{
public:
    SeamCheck(const QString &file, const QStringList &instruments)
        : _file(file)
        , _instruments(instruments)
    {}

    void check(const QObject *fake, const QMetaObject *realMeta, const QObject *realInstance, const QString &path)
    {
        if (!fake || !realMeta) {
            faults.append(QStringLiteral("%1: %2 has no fake or no real class to compare")
                              .arg(_file, path.isEmpty() ? QStringLiteral("the root") : path));
            return;
        }
        if (_seen.contains({fake, realMeta})) {
            return;
        }
        _seen.insert({fake, realMeta});
        if (realInstance) {
            realMeta = realInstance->metaObject();
        }
        const QMetaObject *meta = fake->metaObject();
        const QMetaObject *base = cppBase(meta);
        const QString realClass = QString::fromLatin1(realMeta->className());

        QSet<int> notifySignals;
        for (int i = base->propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            notifySignals.insert(property.notifySignalIndex());
            const QString name = QString::fromLatin1(property.name());
            if (_isInstrument(path + name)) {
                continue;
            }
            const int realIndex = realMeta->indexOfProperty(property.name());
            if (realIndex < 0) {
                _fault(path + name, QStringLiteral("property"), realClass);
                continue;
            }
            const QString fakeKind = valueKind(property.metaType());
            const QString realKind = valueKind(realMeta->property(realIndex).metaType());
            if (!fakeKind.isEmpty() && !realKind.isEmpty() && fakeKind != realKind) {
                faults.append(QStringLiteral("%1: %2 is a %3 in the fake but a %4 in %5")
                                  .arg(_file, path + name, QString::fromLatin1(property.typeName()),
                                       QString::fromLatin1(realMeta->property(realIndex).typeName()), realClass));
                continue;
            }
            const QObject *nested = property.read(fake).value<QObject *>();
            if (!nested || !isQmlLevel(nested->metaObject())) {
                continue;
            }
            const QObject *realNested = realInstance ? realInstance->property(property.name()).value<QObject *>() : nullptr;
            const QMetaObject *nestedMeta = realNested ? realNested->metaObject()
                                                       : realMeta->property(realIndex).metaType().metaObject();
            if (nestedMeta == &QObject::staticMetaObject) {
                faults.append(QStringLiteral("%1: %2 holds a fake, but %3 hands out a bare QObject there: compare "
                                             "it with a real instance or with its own class")
                                  .arg(_file, path + name, realClass));
                continue;
            }
            if (!nestedMeta) {
                faults.append(QStringLiteral("%1: %2 is an object in the fake but a %3 in %4")
                                  .arg(_file, path + name,
                                       QString::fromLatin1(realMeta->property(realIndex).typeName()), realClass));
                continue;
            }
            check(nested, nestedMeta, realNested, path + name + QLatin1Char('.'));
        }
        for (int i = base->methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (notifySignals.contains(i)) {
                continue;
            }
            const QString name = QString::fromLatin1(method.name());
            if (_isInstrument(path + name)) {
                continue;
            }
            const bool isSignal = method.methodType() == QMetaMethod::Signal;
            if (!hasPublicMethod(realMeta, method.name(), isSignal)) {
                _fault(path + name, isSignal ? QStringLiteral("signal") : QStringLiteral("method"), realClass);
            }
        }
    }

    // QML enums are not in a QML type's meta-object: they are read from the file's text.
    void checkEnums(const QString &text, const QMetaObject *realMeta)
    {
        static const QRegularExpression enumPattern(QStringLiteral(R"(enum\s+(\w+)\s*\{([^}]*)\})"));
        static const QRegularExpression keyPattern(QStringLiteral(R"((\w+)\s*(?:=\s*(-?\d+))?)"));
        const QString realClass = QString::fromLatin1(realMeta->className());
        for (auto match = enumPattern.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const QString enumName = found.captured(1);
            const int index = realMeta->indexOfEnumerator(enumName.toLatin1().constData());
            if (index < 0) {
                _fault(enumName, QStringLiteral("enum"), realClass);
                continue;
            }
            const QMetaEnum realEnum = realMeta->enumerator(index);
            int next = 0;
            for (auto key = keyPattern.globalMatch(found.captured(2)); key.hasNext();) {
                const QRegularExpressionMatch k = key.next();
                const int value = k.captured(2).isEmpty() ? next : k.captured(2).toInt();
                next = value + 1;
                bool known = false;
                const int realValue = realEnum.keyToValue(k.captured(1).toLatin1().constData(), &known);
                if (!known || realValue != value) {
                    _fault(enumName + QLatin1Char('.') + k.captured(1) + QLatin1Char('=') + QString::number(value),
                           QStringLiteral("enum key"), realClass);
                }
            }
        }
    }

    bool visited(const QObject *fake) const
    {
        return std::any_of(_seen.cbegin(), _seen.cend(), [fake](const auto &seen) { return seen.first == fake; });
    }

    QStringList faults;

private:
    // "a.b" names one member; "*.b" names b wherever it is in the file.
    bool _isInstrument(const QString &path) const
    {
        const QString last = path.section(QLatin1Char('.'), -1);
        return _instruments.contains(path) || _instruments.contains(QStringLiteral("*.") + last);
    }

    void _fault(const QString &member, const QString &kind, const QString &realClass)
    {
        faults.append(QStringLiteral("%1: %2 (%3) is not a member of %4").arg(_file, member, kind, realClass));
    }

    QString _file;
    QStringList _instruments;
    QSet<QPair<const QObject *, const QMetaObject *>> _seen;
};


// The faults of one fake, named with `label` (its file, or the test that declares it).
inline QStringList faults(const QObject *fake, const QMetaObject *realMeta, const QObject *realInstance,
                          const QString &label, const QStringList &instruments = {})
{
    SeamCheck check(label, instruments);
    check.check(fake, realMeta, realInstance, QString());
    return check.faults;
}

} // namespace QmlFakeSeam
