#include "ConnectedSimulatedVehicle.h"

#include "SendMessageMultipleList.h"

#include <QtTest/QTest>

#include <memory>

using namespace ConnectedSimulatedVehicle;

class SendMessageMultipleListTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void roundRobin();
    void ticksWithoutLinkUseUpCounts();

private:
    static MAVLinkMessageEncoder streamRequest(uint8_t streamId)
    {
        return [streamId](uint8_t systemId, uint8_t componentId, uint8_t channel, mavlink_message_t *message) {
            mavlink_msg_request_data_stream_pack_chan(systemId, componentId, channel, message, 1, 1, streamId, 4, 1);
        };
    }
    // Stream ids of the REQUEST_DATA_STREAM frames the simulator received, in order.
    QList<int> receivedStreams() const
    {
        QList<int> streams;
        for (const mavlink_message_t &message : _connection->sim.received()) {
            if (message.msgid == MAVLINK_MSG_ID_REQUEST_DATA_STREAM) {
                mavlink_request_data_stream_t request;
                mavlink_msg_request_data_stream_decode(&message, &request);
                streams.append(request.req_stream_id);
            }
        }
        return streams;
    }

    std::unique_ptr<Connection> _connection;
};

void SendMessageMultipleListTest::initTestCase()
{
    _connection = std::make_unique<Connection>();
    QVERIFY(_connection->connect());
}

void SendMessageMultipleListTest::cleanupTestCase()
{
    _connection.reset();
}

void SendMessageMultipleListTest::roundRobin()
{
    SendMessageMultipleList list;
    list.append(streamRequest(90));
    list.append(streamRequest(91));
    for (int tick = 0; tick < 7; tick++) {
        list.sendNext(_connection->vehicle);
    }
    // Joins the rotation at the end of the list.
    list.append(streamRequest(92));
    for (int tick = 0; tick < 8; tick++) {
        list.sendNext(_connection->vehicle);
    }
    QCOMPARE(list.count(), 0);
    list.sendNext(_connection->vehicle);

    const QList<int> expected({90, 91, 90, 91, 90, 91, 90, 91, 92, 90, 91, 92, 92, 92, 92});
    QTRY_COMPARE(receivedStreams().count(), expected.count());
    QCOMPARE(receivedStreams(), expected);
}

void SendMessageMultipleListTest::ticksWithoutLinkUseUpCounts()
{
    SendMessageMultipleList list;
    list.append(streamRequest(90), 2);
    list.sendNext(nullptr);
    QCOMPARE(list.count(), 1);
    list.sendNext(nullptr);
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.nextIndex(), 0);
}

ZVR_VEHICLE_TEST_MAIN(SendMessageMultipleListTest)
#include "SendMessageMultipleListTest.moc"
