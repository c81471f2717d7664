#include "Fact.h"
#include "ParameterTableModel.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

// The editor's table of parameter Facts.
class ParameterTableModelTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cellsAndRoles();
    void headers_data();
    void headers();
    void insertClampsOutOfRangeRows();
    void nestedResetsAnnounceOnce();
    void factAtOutOfRange();

private:
    // Five Facts, "F0" .. "F4", with short descriptions.
    void _fill(ParameterTableModel &model);

    QList<std::shared_ptr<Fact>> _facts;
};

void ParameterTableModelTest::init()
{
    _facts.clear();
    for (int i = 0; i < 7; ++i) {
        auto fact = std::make_shared<Fact>(1, QStringLiteral("F%1").arg(i), FactMetaData::valueTypeFloat);
        fact->metaData()->setShortDescription(QStringLiteral("Description %1").arg(i));
        _facts.append(fact);
    }
}

void ParameterTableModelTest::_fill(ParameterTableModel &model)
{
    for (int i = 0; i < 5; ++i) {
        model.append(_facts.at(i).get());
    }
}

void ParameterTableModelTest::cellsAndRoles()
{
    ParameterTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    _fill(model);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.property("rowCount").toInt(), 5);
    QCOMPARE(model.roleNames().value(Qt::DisplayRole), QByteArray("display"));
    QCOMPARE(model.roleNames().value(257), QByteArray("fact"));

    Fact *fact = _facts.at(2).get();
    QCOMPARE(model.data(model.index(2, 0)).toString(), QString());
    QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("F2"));
    // The value column is the Fact itself, not its text.
    QCOMPARE(model.data(model.index(2, 2)).value<Fact *>(), fact);
    QCOMPARE(model.data(model.index(2, 3)).toString(), QStringLiteral("Description 2"));
    for (int column = 0; column < 4; ++column) {
        QCOMPARE(model.data(model.index(2, column), 257).value<Fact *>(), fact);
    }
    QVERIFY(!model.data(model.index(2, 1), Qt::EditRole).isValid());
    QVERIFY(!model.data(model.index(5, 1)).isValid());
    QVERIFY(!model.data(QModelIndex()).isValid());
    ParameterTableModel other;
    other.append(fact);
    QVERIFY(!model.data(other.index(0, 1)).isValid());
}

void ParameterTableModelTest::headers_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("fav") << 0 << int(Qt::Horizontal) << 0 << QVariant(QStringLiteral("Fav"));
    QTest::newRow("name") << 1 << int(Qt::Horizontal) << 0 << QVariant(QStringLiteral("Name"));
    QTest::newRow("value") << 2 << int(Qt::Horizontal) << 0 << QVariant(QStringLiteral("Value"));
    QTest::newRow("description") << 3 << int(Qt::Horizontal) << 0 << QVariant(QStringLiteral("Description"));
    QTest::newRow("past the columns") << 4 << int(Qt::Horizontal) << 0 << QVariant();
    QTest::newRow("vertical") << 1 << int(Qt::Vertical) << 0 << QVariant();
    QTest::newRow("fact role") << 1 << int(Qt::Horizontal) << 257 << QVariant();
}

void ParameterTableModelTest::headers()
{
    QFETCH(int, section);
    QFETCH(int, orientation);
    QFETCH(int, role);
    QFETCH(QVariant, expected);

    ParameterTableModel model;
    QCOMPARE(model.headerData(section, static_cast<Qt::Orientation>(orientation), role), expected);
}

void ParameterTableModelTest::insertClampsOutOfRangeRows()
{
    ParameterTableModel model;
    _fill(model);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy counts(&model, &ParameterTableModel::rowCountChanged);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Invalid row row:rowCount -3 5$")));
    model.insert(-3, _facts.at(5).get());
    QCOMPARE(model.factAt(0), _facts.at(5).get());
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.constLast().at(1).toInt(), 0);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Invalid row row:rowCount 9 6$")));
    model.insert(9, _facts.at(6).get());
    QCOMPARE(model.factAt(6), _facts.at(6).get());
    QCOMPARE(counts.count(), 2);
    QCOMPARE(counts.constLast().constFirst().toInt(), 7);
}

void ParameterTableModelTest::nestedResetsAnnounceOnce()
{
    ParameterTableModel model;
    _fill(model);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy counts(&model, &ParameterTableModel::rowCountChanged);

    model.beginReset();
    model.clear();
    model.append(_facts.at(0).get());
    model.beginReset();
    model.append(_facts.at(1).get());
    model.endReset();
    QCOMPARE(resets.count(), 0);
    QCOMPARE(counts.count(), 0);
    model.endReset();
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(counts.count(), 1);
    QCOMPARE(counts.constFirst().constFirst().toInt(), 2);
    QCOMPARE(model.rowCount(), 2);

    // An unmatched end changes nothing, and the next reset still pairs up.
    QTest::ignoreMessage(QtWarningMsg, "ParameterTableModel::endReset called without prior beginReset");
    model.endReset();
    QCOMPARE(resets.count(), 1);
    model.clear();
    QCOMPARE(resets.count(), 2);
    QCOMPARE(model.rowCount(), 0);
}

void ParameterTableModelTest::factAtOutOfRange()
{
    ParameterTableModel model;
    _fill(model);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Invalid row row:rowCount 5 5$")));
    QCOMPARE(model.factAt(model.rowCount()), nullptr);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Invalid row row:rowCount -1 5$")));
    QCOMPARE(model.factAt(-1), nullptr);
}

QTEST_GUILESS_MAIN(ParameterTableModelTest)
#include "ParameterTableModelTest.moc"
