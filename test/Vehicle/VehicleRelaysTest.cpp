// By its path: moc for test code searches only Qt's folders, and must see the relay macros.
#include "../../src/Vehicle/Core/RelayTable.h"
#include "Vehicle.h"
#include "VehicleRelays.h"

#include <QtCore/QMetaProperty>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

// The recipe of docs/DEVELOPING.md, "Add a value the fly view shows", followed on a small owner:
// the part has the value and its signal, one row declares it, and a QML binding shows it.
class AltitudePart : public QObject
{
    Q_OBJECT

public:
    double altitude() const { return _altitude; }
    void setAltitude(double altitude)
    {
        _altitude = altitude;
        emit altitudeChanged(altitude);
    }

signals:
    void altitudeChanged(double altitude);

private:
    double _altitude = 0.0;
};

#define SAMPLE_RELAYS(KIND)                                                                                    \
    KIND##VALUE(double, altitude, _part, altitude, altitudeChanged, (double altitude), altitudeChanged)                \
    KIND##GETTER(double, missingAltitude, _missing, altitude)

class SampleOwner : public QObject
{
    Q_OBJECT
    SAMPLE_RELAYS(ZVR_RELAY_DECLARE_)

public:
    SampleOwner()
    {
        _part = new AltitudePart;
        _part->setParent(this);
        SAMPLE_RELAYS(ZVR_RELAY_CONNECT_)
    }
    AltitudePart *part() const { return _part; }

private:
    AltitudePart *_part = nullptr;
    AltitudePart *_missing = nullptr;
};

#define ZVR_RELAY_CLASS SampleOwner
SAMPLE_RELAYS(ZVR_RELAY_DEFINE_)
#undef ZVR_RELAY_CLASS

// One row of the vehicle's table as the test reads it.
struct RelayRow
{
    const char *kind;
    const char *name;
    const char *signal;
    int parameterCount;
    bool writable;
};

namespace {

constexpr int countParameters(const char *params)
{
    int commas = 0;
    bool any = false;
    for (const char *c = params; *c; ++c) {
        if (*c == ',') {
            ++commas;
        } else if (*c != '(' && *c != ')' && *c != ' ') {
            any = true;
        }
    }
    return any ? commas + 1 : 0;
}

#define ROW_VALUE(Type, name, part, getter, signal, params, partSignal, ...)                                          \
    RelayRow{"VALUE", #name, #signal, countParameters(#params), sizeof(#__VA_ARGS__) > 1},
#define ROW_ALSO(Type, name, part, getter, signal) RelayRow{"ALSO", #name, #signal, -1, false},
#define ROW_HOST ROW_ALSO
#define ROW_EVENT(signal, params, part, partSignal) RelayRow{"EVENT", "", #signal, countParameters(#params), false},
#define ROW_TRIGGER(signal, part, partSignal) RelayRow{"TRIGGER", "", #signal, -1, false},
#define ROW_FIXED(Type, name, part, getter) RelayRow{"FIXED", #name, "", -1, false},
#define ROW_GETTER(Type, name, part, getter)
#define ROW_CALL(Ret, name, part, method, params, args) RelayRow{"CALL", #name, "", countParameters(#params), false},
#define ROW_METHOD(...)
#define ROW_OVERRIDE(...)

const RelayRow kVehicleRows[] = {
ZVR_VEHICLE_RELAYS(ROW_)};

QMetaMethod signalNamed(const QMetaObject &metaObject, const QByteArray &name)
{
    for (int i = 0; i < metaObject.methodCount(); ++i) {
        const QMetaMethod method = metaObject.method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name() == name) {
            return method;
        }
    }
    return {};
}

bool hasInvokable(const QMetaObject &metaObject, const QByteArray &name, int parameterCount)
{
    for (int i = 0; i < metaObject.methodCount(); ++i) {
        const QMetaMethod method = metaObject.method(i);
        if (method.methodType() == QMetaMethod::Method && method.name() == name
            && method.parameterCount() == parameterCount) {
            return true;
        }
    }
    return false;
}

} // namespace

class VehicleRelaysTest : public QObject
{
    Q_OBJECT

private slots:
    void recipeShowsTheValueInQml();
    void vehicleTableReachesTheMetaObject();
};

void VehicleRelaysTest::recipeShowsTheValueInQml()
{
    SampleOwner owner;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("owner"), &owner);
    QQmlComponent component(&engine);
    component.setData("import QtQml\nQtObject { property string shown: owner.altitude.toFixed(1) + \" m\" }",
                      QUrl());
    std::unique_ptr<QObject> page(component.create());
    QVERIFY2(page, qPrintable(component.errorString()));
    QCOMPARE(page->property("shown").toString(), QStringLiteral("0.0 m"));

    QSignalSpy changed(&owner, &SampleOwner::altitudeChanged);
    owner.part()->setAltitude(12.5);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toDouble(), 12.5);
    QCOMPARE(page->property("shown").toString(), QStringLiteral("12.5 m"));

    // A part the owner does not have reads as the type's default.
    QCOMPARE(owner.missingAltitude(), 0.0);
}

// Each row reaches moc as the row says: QML finds the property, its signal and its parameters, and
// each invokable with its parameters.
void VehicleRelaysTest::vehicleTableReachesTheMetaObject()
{
    const QMetaObject &metaObject = Vehicle::staticMetaObject;
    for (const RelayRow &row : kVehicleRows) {
        const QByteArray kind(row.kind);
        const QByteArray what = kind + " " + row.name + " " + row.signal;
        if (*row.signal) {
            const QMetaMethod signal = signalNamed(metaObject, row.signal);
            QVERIFY2(signal.isValid(), what.constData());
            if (row.parameterCount >= 0) {
                QVERIFY2(signal.parameterCount() == row.parameterCount, what.constData());
            }
        }
        if (kind == "CALL") {
            QVERIFY2(hasInvokable(metaObject, row.name, row.parameterCount), what.constData());
            continue;
        }
        if (!*row.name) {
            continue;
        }
        const int index = metaObject.indexOfProperty(row.name);
        QVERIFY2(index >= 0, what.constData());
        const QMetaProperty property = metaObject.property(index);
        QVERIFY2(property.isReadable(), what.constData());
        QVERIFY2(property.isWritable() == row.writable, what.constData());
        if (kind == "FIXED") {
            QVERIFY2(property.isConstant(), what.constData());
        } else {
            QVERIFY2(property.notifySignal().name() == row.signal, what.constData());
        }
    }
}

QTEST_GUILESS_MAIN(VehicleRelaysTest)
#include "VehicleRelaysTest.moc"
