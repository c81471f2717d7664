#include "LogFieldData.h"

#include <QtTest/QTest>

#include <algorithm>
#include <utility>

namespace {

// Fields decoded from a table, counting the decodes and, at each, the samples of earlier ones
// the owner still holds.
class CountingSource : public LogFieldData::Source
{
public:
    CountingSource(QHash<QString, QList<QPointF>> fields, int &decodes, bool tellsSizes = false, int *heldWhileDecoding = nullptr)
        : _fields(std::move(fields)), _decodes(decodes), _tellsSizes(tellsSizes), _held(heldWhileDecoding) {}

    bool contains(const QString &name) const override { return _fields.contains(name); }
    QStringList names() const override { return _fields.keys(); }
    qsizetype sampleCount(const QString &name) const override { return _tellsSizes ? _fields.value(name).size() : 0; }
    QList<QPointF> decode(const QString &name) override
    {
        ++_decodes;
        if (_held) {
            int held = 0;
            for (const QList<QPointF> &given : std::as_const(_given)) {
                held += given.isDetached() ? 0 : int(given.size());
            }
            *_held = std::max(*_held, held);
        }
        const QList<QPointF> &table = _fields[name];
        _given[name] = QList<QPointF>(table.cbegin(), table.cend()); // a list of its own, shared only with the owner
        return _given[name];
    }

private:
    QHash<QString, QList<QPointF>> _fields;
    QHash<QString, QList<QPointF>> _given;
    int &_decodes;
    bool _tellsSizes;
    int *_held;
};

const QList<QPointF> kA{{1.0, 10.0}, {2.0, 11.0}, {3.0, 12.0}, {4.0, 13.0}};
const QList<QPointF> kB{{1.0, -1.0}, {2.0, -2.0}, {3.0, -3.0}, {4.0, -4.0}};

} // namespace

class LogFieldDataTest : public QObject
{
    Q_OBJECT

private slots:
    void storedAndDecodedFieldsTogether();
    void decodedFieldsStayWithinBudget_data();
    void decodedFieldsStayWithinBudget();
};

void LogFieldDataTest::storedAndDecodedFieldsTogether()
{
    LogFieldData data;
    QVERIFY(data.isEmpty());
    data.insert("U", {{0.0, 1.0}});
    int decodes = 0;
    data.setSource(std::make_unique<CountingSource>(QHash<QString, QList<QPointF>>{{"A", kA}, {"B", kB}}, decodes), 0);

    QStringList keys = data.keys();
    std::sort(keys.begin(), keys.end());
    QCOMPARE(keys, QStringList({"A", "B", "U"}));
    QVERIFY(data.contains("A") && data.contains("U") && !data.contains("C"));
    QCOMPARE(data.value("U"), QList<QPointF>({{0.0, 1.0}}));
    QVERIFY(data.value("C").isEmpty());
    QCOMPARE(decodes, 0); // nothing is decoded before it is asked for

    // A copy shares what was decoded; a field stored later stays with the one that stored it.
    const LogFieldData copy = data;
    QCOMPARE(data.value("A"), kA);
    QCOMPARE(copy.value("A"), kA);
    QCOMPARE(decodes, 1);
    data.insert("V", {{5.0, 5.0}});
    QVERIFY(data.contains("V") && !copy.contains("V"));
}

void LogFieldDataTest::decodedFieldsStayWithinBudget_data()
{
    QTest::addColumn<int>("budgetSamples");
    QTest::addColumn<bool>("tellsSizes");
    QTest::addColumn<int>("decodes");
    QTest::addColumn<int>("heldWhileDecoding");
    // Asked for in turn: A, A, B, A; four samples each.
    QTest::newRow("room for both") << 8 << false << 2 << 4;
    QTest::newRow("room for one") << 4 << false << 3 << 4;
    QTest::newRow("no room: the last asked for stays") << 0 << false << 3 << 4;
    QTest::newRow("room for both, sizes told") << 8 << true << 2 << 4;
    QTest::newRow("room for one, sizes told: made before decoding") << 4 << true << 3 << 0;
}

void LogFieldDataTest::decodedFieldsStayWithinBudget()
{
    QFETCH(int, budgetSamples);
    QFETCH(bool, tellsSizes);
    QFETCH(int, decodes);
    QFETCH(int, heldWhileDecoding);

    int counted = 0;
    int held = 0;
    LogFieldData data;
    data.setSource(std::make_unique<CountingSource>(QHash<QString, QList<QPointF>>{{"A", kA}, {"B", kB}}, counted, tellsSizes, &held),
                   budgetSamples * qint64(sizeof(QPointF)));
    for (const char *name : {"A", "A", "B", "A"}) {
        QCOMPARE(data.value(name), qstrcmp(name, "A") == 0 ? kA : kB);
    }
    QCOMPARE(counted, decodes);
    QCOMPARE(held, heldWhileDecoding);
}

QTEST_GUILESS_MAIN(LogFieldDataTest)
#include "LogFieldDataTest.moc"
