#include "LogFieldData.h"

#include <QtTest/QTest>

#include <algorithm>

namespace {

// Fields decoded from a table, counting the decodes.
class CountingSource : public LogFieldData::Source
{
public:
    CountingSource(QHash<QString, QList<QPointF>> fields, int &decodes) : _fields(std::move(fields)), _decodes(decodes) {}

    bool contains(const QString &name) const override { return _fields.contains(name); }
    QStringList names() const override { return _fields.keys(); }
    QList<QPointF> decode(const QString &name) override
    {
        ++_decodes;
        return _fields.value(name);
    }

private:
    QHash<QString, QList<QPointF>> _fields;
    int &_decodes;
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
    QTest::addColumn<int>("decodes");
    // Asked for in turn: A, A, B, A.
    QTest::newRow("room for both") << 8 << 2;
    QTest::newRow("room for one") << 4 << 3;
    QTest::newRow("no room: the last asked for stays") << 0 << 3;
}

void LogFieldDataTest::decodedFieldsStayWithinBudget()
{
    QFETCH(int, budgetSamples);
    QFETCH(int, decodes);

    int counted = 0;
    LogFieldData data;
    data.setSource(std::make_unique<CountingSource>(QHash<QString, QList<QPointF>>{{"A", kA}, {"B", kB}}, counted),
                   budgetSamples * qint64(sizeof(QPointF)));
    for (const char *name : {"A", "A", "B", "A"}) {
        QCOMPARE(data.value(name), qstrcmp(name, "A") == 0 ? kA : kB);
    }
    QCOMPARE(counted, decodes);
}

QTEST_GUILESS_MAIN(LogFieldDataTest)
#include "LogFieldDataTest.moc"
