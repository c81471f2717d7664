#include "MavlinkActionManager.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>

// Reading a MAVLink actions file's root: all actions or none, with the file's values.
class MavlinkActionManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

void MavlinkActionManagerTest::parse_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("error");

    QTest::newRow("values and defaults")
        << QByteArray(R"({"actions": [{"label": "Lights", "description": "d", "mavCmd": 183, "param1": 9, "param2": 1900.5},
                                      {"label": "Beep", "description": "d", "mavCmd": 16.5, "compId": 2.5}]})")
        << "Lights 183 1 9,1900.5,0,0,0,0,0|Beep 0 1 0,0,0,0,0,0,0" << "";
    QTest::newRow("second action without label")
        << QByteArray(R"({"actions": [{"label": "A", "description": "d", "mavCmd": 1}, {"description": "d", "mavCmd": 2}]})")
        << "" << "Custom actions file - incorrect format: ";
    QTest::newRow("element not an object")
        << QByteArray(R"({"actions": [{"label": "A", "description": "d", "mavCmd": 1}, 7]})")
        << "" << "Custom actions file - incorrect format: JsonValue not an object";
    QTest::newRow("wrong type") << QByteArray(R"({"actions": [{"label": "A", "description": "d", "mavCmd": "1"}]})")
                                << "" << "Custom actions file - incorrect format: ";
    QTest::newRow("no actions") << QByteArray(R"({"other": []})") << "" << "Custom actions file - incorrect format: ";
}

void MavlinkActionManagerTest::parse()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    QFETCH(QString, error);

    QList<MavlinkAction::Data> actions;
    QString errorString;
    const bool ok = MavlinkActionManager::parseActions(QJsonDocument::fromJson(json).object(), actions, errorString);
    QCOMPARE(ok, error.isEmpty());
    QVERIFY2(error.isEmpty() ? errorString.isEmpty() : errorString.startsWith(error), qPrintable(errorString));
    QStringList described;
    for (const MavlinkAction::Data &action : std::as_const(actions)) {
        QStringList params;
        for (float param : action.params) {
            params << QString::number(param);
        }
        described << QStringLiteral("%1 %2 %3 %4").arg(action.label).arg(action.command).arg(action.componentId).arg(params.join(QLatin1Char(',')));
    }
    QCOMPARE(described.join(QLatin1Char('|')), expected);
}

QTEST_MAIN(MavlinkActionManagerTest)
#include "MavlinkActionManagerTest.moc"
