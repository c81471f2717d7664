#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cstring>

#include "StatusTextHandler.h"
#include "StatusTextListModel.h"

namespace {

mavlink_message_t statusText(uint8_t compId, uint16_t id, uint8_t chunkSeq, const QByteArray &text,
                             uint8_t severity = MAV_SEVERITY_INFO)
{
    // The text field is not NUL-terminated when the text fills all 50 bytes.
    char field[MAVLINK_MSG_STATUSTEXT_FIELD_TEXT_LEN] = {};
    std::memcpy(field, text.constData(), qMin<qsizetype>(text.size(), sizeof(field)));
    mavlink_message_t message;
    mavlink_msg_statustext_pack(1, compId, &message, severity, field, id, chunkSeq);
    return message;
}

QByteArray fill(char c, int n = 50)
{
    return QByteArray(n, c);
}

// Completes what is pending for a component as its chunk timer would.
bool fireChunkTimer(StatusTextHandler &handler, int compId)
{
    auto *timer = handler.findChild<QTimer *>(QStringLiteral("chunkTimer:%1").arg(compId));
    if (!timer || !timer->isActive()) {
        return false;
    }
    timer->stop();
    return QMetaObject::invokeMethod(timer, "timeout");
}

bool timerActive(StatusTextHandler &handler, int compId)
{
    auto *timer = handler.findChild<QTimer *>(QStringLiteral("chunkTimer:%1").arg(compId));
    return timer && timer->isActive();
}

} // namespace

class StatusTextHandlerTest : public QObject
{
    Q_OBJECT

private slots:
    void reassembly_data();
    void reassembly();
    void lostLastChunkShownAfterTimeout();
    void lostLastChunkNotHeldBackByOtherComponents();
    void newIdFinishesPendingText();
    void fullUtf8ChunkIsNotLast();
    void characterSplitAcrossChunks();
    void componentColumn();
    void descriptionIsEscaped();
    void severityClasses_data();
    void severityClasses();
    void countersAndReset();
    void newestFirst();
    void historyIsCapped();
};

void StatusTextHandlerTest::reassembly_data()
{
    QTest::addColumn<QList<int>>("sequence");
    QTest::addColumn<QString>("expected");

    // Chunk n holds 50 copies of 'a'+n, except chunk 3 which holds "end".
    const QString a = QString(50, 'a'), b = QString(50, 'b'), c = QString(50, 'c');
    QTest::newRow("in order") << QList<int>{0, 1, 2, 3} << a + b + c + "end";
    QTest::newRow("out of order") << QList<int>{0, 2, 1, 3} << a + b + c + "end";
    QTest::newRow("missing middle") << QList<int>{0, 2, 3} << a + " ... " + c + "end";
    QTest::newRow("duplicate chunk") << QList<int>{0, 1, 1, 2, 3} << a + b + c + "end";
    QTest::newRow("first chunk lost") << QList<int>{1, 2, 3} << b + c + "end";
    QTest::newRow("two chunks lost") << QList<int>{0, 3} << a + " ...  ... end";
}

void StatusTextHandlerTest::reassembly()
{
    QFETCH(QList<int>, sequence);
    QFETCH(QString, expected);

    StatusTextHandler handler;
    QSignalSpy received(&handler, &StatusTextHandler::textMessageReceived);
    for (int seq : sequence) {
        const QByteArray text = seq == 3 ? QByteArray("end") : fill(char('a' + seq));
        handler._handleStatusText(statusText(1, 7, static_cast<uint8_t>(seq), text, MAV_SEVERITY_WARNING));
    }
    QCOMPARE(received.size(), 1);
    QCOMPARE(received[0][0].value<MAV_COMPONENT>(), MAV_COMPONENT(1));
    QCOMPARE(received[0][1].value<MAV_SEVERITY>(), MAV_SEVERITY_WARNING);
    QCOMPARE(received[0][2].toString(), expected);
    QVERIFY(received[0][3].toString().isEmpty());
    QVERIFY(!timerActive(handler, 1));
}

void StatusTextHandlerTest::lostLastChunkShownAfterTimeout()
{
    StatusTextHandler handler;
    QSignalSpy received(&handler, &StatusTextHandler::textMessageReceived);
    handler._handleStatusText(statusText(1, 7, 0, fill('x')));
    QCOMPARE(received.size(), 0);
    QCOMPARE(handler.findChild<QTimer *>(QStringLiteral("chunkTimer:1"))->interval(), 1000);

    QVERIFY(fireChunkTimer(handler, 1));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received[0][2].toString(), QString(50, 'x') + " ... ");
}

void StatusTextHandlerTest::lostLastChunkNotHeldBackByOtherComponents()
{
    StatusTextHandler handler;
    QSignalSpy received(&handler, &StatusTextHandler::textMessageReceived);

    handler._handleStatusText(statusText(1, 7, 0, fill('x')));
    // Another component completes texts and keeps chunking meanwhile.
    handler._handleStatusText(statusText(25, 0, 0, "single"));
    handler._handleStatusText(statusText(25, 9, 0, fill('y')));
    handler._handleStatusText(statusText(25, 9, 1, "tail"));
    QCOMPARE(received.size(), 2);
    QVERIFY(timerActive(handler, 1));

    QVERIFY(fireChunkTimer(handler, 1));
    QCOMPARE(received.size(), 3);
    QCOMPARE(received[2][0].value<MAV_COMPONENT>(), MAV_COMPONENT(1));
    QCOMPARE(received[2][2].toString(), QString(50, 'x') + " ... ");
}

void StatusTextHandlerTest::newIdFinishesPendingText()
{
    StatusTextHandler handler;
    QSignalSpy received(&handler, &StatusTextHandler::textMessageReceived);
    handler._handleStatusText(statusText(1, 7, 0, fill('x')));
    handler._handleStatusText(statusText(1, 8, 0, fill('y')));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received[0][2].toString(), QString(50, 'x') + " ... ");
    handler._handleStatusText(statusText(1, 8, 1, "done"));
    QCOMPARE(received.size(), 2);
    QCOMPARE(received[1][2].toString(), QString(50, 'y') + "done");
}

void StatusTextHandlerTest::fullUtf8ChunkIsNotLast()
{
    StatusTextHandler handler;
    QSignalSpy received(&handler, &StatusTextHandler::textMessageReceived);
    const QByteArray umlauts = QString(25, QChar(0x00FC)).toUtf8(); // 50 bytes, no NUL
    QCOMPARE(umlauts.size(), 50);
    handler._handleStatusText(statusText(1, 7, 0, umlauts));
    QCOMPARE(received.size(), 0);
    handler._handleStatusText(statusText(1, 7, 1, "!"));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received[0][2].toString(), QString(25, QChar(0x00FC)) + "!");
}

void StatusTextHandlerTest::characterSplitAcrossChunks()
{
    // A vehicle cuts a long text every 50 bytes, here inside the two bytes of a Cyrillic
    // letter: the letter is whole once the chunks are joined.
    const QString whole = QStringLiteral("Повідомлення кирилицею, перша частина і друга");
    const QByteArray bytes = whole.toUtf8();
    QVERIFY(bytes.size() > 50 && bytes.size() < 100);
    QVERIFY((uchar(bytes.at(50)) & 0xC0) == 0x80); // the cut is inside a letter
    StatusTextHandler handler;
    QSignalSpy received(&handler, &StatusTextHandler::textMessageReceived);
    handler._handleStatusText(statusText(1, 20, 0, bytes.left(50)));
    handler._handleStatusText(statusText(1, 20, 1, bytes.mid(50)));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received[0][2].toString(), whole);
}

void StatusTextHandlerTest::componentColumn()
{
    StatusTextHandler handler;
    handler.handleHTMLEscapedTextMessage(MAV_COMPONENT(1), MAV_SEVERITY_INFO, "one", QString());
    const QString first = handler.formattedMessages();
    QVERIFY(first.contains(QRegularExpression(R"(^<font style="<#N>">\[\d\d:\d\d:\d\d\.\d\d\d \] Info: one</font><br/>$)")));

    handler.handleHTMLEscapedTextMessage(MAV_COMPONENT(25), MAV_SEVERITY_INFO, "two", QString());
    handler.handleHTMLEscapedTextMessage(MAV_COMPONENT(1), MAV_SEVERITY_INFO, "three", QString());
    const QString all = handler.formattedMessages();
    QVERIFY(all.contains(QRegularExpression(R"(\d COMP:25\] Info: two)")));
    QVERIFY(all.contains(QRegularExpression(R"(\d COMP:1\] Info: three)")));
    QVERIFY(all.endsWith(first));
}

void StatusTextHandlerTest::descriptionIsEscaped()
{
    // Text and description both arrive escaped (event texts by the events' own escape
    // hook); escaping the description again would show "&amp;lt;" to the user.
    StatusTextHandler handler;
    QSignalSpy lines(&handler, &StatusTextHandler::newFormattedMessage);
    handler.handleHTMLEscapedTextMessage(MAV_COMPONENT(1), MAV_SEVERITY_WARNING, "Arming &amp; checks\nfailed",
                                         "See <a href=\"param://COM_ARM\">COM_ARM</a>\n&lt;img src=x&gt;");
    QCOMPARE(lines.size(), 1);
    const QString line = lines[0][0].toString();
    QVERIFY2(line.contains("Arming &amp; checks<br/>failed<br/><small><small>See <a href=\"param://COM_ARM\">COM_ARM</a>"
                           "<br/>&lt;img src=x&gt;</small></small>"),
             qPrintable(line));
    QVERIFY(!line.contains("<img"));
}

void StatusTextHandlerTest::severityClasses_data()
{
    QTest::addColumn<int>("severity");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("isError");
    QTest::newRow("emergency") << 0 << "<#E>" << "EMERGENCY" << int(StatusTextHandler::MessageError) << true;
    QTest::newRow("error") << 3 << "<#E>" << "Error" << int(StatusTextHandler::MessageError) << true;
    QTest::newRow("warning") << 4 << "<#I>" << "Warning" << int(StatusTextHandler::MessageWarning) << false;
    QTest::newRow("notice") << 5 << "<#I>" << "Notice" << int(StatusTextHandler::MessageWarning) << false;
    QTest::newRow("info") << 6 << "<#N>" << "Info" << int(StatusTextHandler::MessageNormal) << false;
    QTest::newRow("debug") << 7 << "<#N>" << "Debug" << int(StatusTextHandler::MessageNormal) << false;
    QTest::newRow("invalid") << 9 << "<#N>" << "" << int(StatusTextHandler::MessageNormal) << false;
}

void StatusTextHandlerTest::severityClasses()
{
    QFETCH(int, severity);
    QFETCH(QString, style);
    QFETCH(QString, label);
    QFETCH(int, type);
    QFETCH(bool, isError);

    StatusTextHandler handler;
    QSignalSpy errors(&handler, &StatusTextHandler::newErrorMessage);
    if (severity > 7) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid MAV_SEVERITY"));
    }
    handler.handleHTMLEscapedTextMessage(MAV_COMPONENT(1), static_cast<MAV_SEVERITY>(severity), "text", QString());
    const QString line = handler.formattedMessages();
    QVERIFY(line.startsWith(QStringLiteral("<font style=\"%1\">").arg(style)));
    QVERIFY(line.endsWith(QStringLiteral("] %1: text</font><br/>").arg(label)));
    QCOMPARE(int(handler.messageType()), type);
    QCOMPARE(handler.messageCount(), 1u);
    QCOMPARE(errors.size(), isError ? 1 : 0);
}

void StatusTextHandlerTest::countersAndReset()
{
    StatusTextHandler handler;
    QSignalSpy count(&handler, &StatusTextHandler::messageCountChanged);
    QSignalSpy type(&handler, &StatusTextHandler::messageTypeChanged);
    handler.handleHTMLEscapedTextMessage(MAV_COMPONENT(1), MAV_SEVERITY_ERROR, "e1", QString());
    handler.handleHTMLEscapedTextMessage(MAV_COMPONENT(1), MAV_SEVERITY_ERROR, "e2", QString());
    handler.handleHTMLEscapedTextMessage(MAV_COMPONENT(1), MAV_SEVERITY_WARNING, "w", QString());
    QCOMPARE(handler.messageCount(), 3u);
    QCOMPARE(handler.messageType(), StatusTextHandler::MessageError);
    count.clear();
    type.clear();

    handler.resetErrorLevelMessages();
    QCOMPARE(count.size(), 1);
    QCOMPARE(count[0][0].value<uint32_t>(), 1u);
    QCOMPARE(type.size(), 1);
    QCOMPARE(handler.messageType(), StatusTextHandler::MessageWarning);

    handler.clearMessages();
    QCOMPARE(handler.messageCount(), 0u);
    QCOMPARE(handler.messageType(), StatusTextHandler::MessageNone);
    QVERIFY(handler.formattedMessages().isEmpty());
    QCOMPARE(count.size(), 2);
    QCOMPARE(type.size(), 2);

    handler.resetAllMessages();
    QCOMPARE(count.size(), 2);
    QCOMPARE(type.size(), 2);
}

void StatusTextHandlerTest::newestFirst()
{
    StatusTextHandler handler;
    QSignalSpy lines(&handler, &StatusTextHandler::newFormattedMessage);
    handler.handleHTMLEscapedTextMessage(MAV_COMPONENT(1), MAV_SEVERITY_INFO, "A", QString());
    handler.handleHTMLEscapedTextMessage(MAV_COMPONENT(1), MAV_SEVERITY_INFO, "B", QString());
    QCOMPARE(handler.formattedMessages(), lines[1][0].toString() + lines[0][0].toString());
}

void StatusTextHandlerTest::historyIsCapped()
{
    // A chatty vehicle must not grow the list without end: the newest are kept, the rest counted.
    StatusTextHandler handler;
    StatusTextListModel *model = handler.messageListModel();
    QSignalSpy removed(model, &QAbstractItemModel::rowsAboutToBeRemoved);
    const int extra = 5;
    for (int i = 0; i < StatusTextHandler::MaxStoredMessages + extra; ++i) {
        handler.handleHTMLEscapedTextMessage(MAV_COMPONENT(1), MAV_SEVERITY_INFO, QStringLiteral("m%1").arg(i), QString());
    }
    QCOMPARE(model->rowCount(), StatusTextHandler::MaxStoredMessages);
    QCOMPARE(handler.droppedMessageCount(), extra);
    QCOMPARE(removed.size(), extra);
    // Every message is still counted as unread.
    QCOMPARE(handler.messageCount(), uint32_t(StatusTextHandler::MaxStoredMessages + extra));
    const QString newest = QStringLiteral("m%1").arg(StatusTextHandler::MaxStoredMessages + extra - 1);
    QCOMPARE(model->data(model->index(0), StatusTextListModel::TextRole).toString(), newest);
    QCOMPARE(model->data(model->index(model->rowCount() - 1), StatusTextListModel::TextRole).toString(),
             QStringLiteral("m%1").arg(extra));
    QVERIFY(handler.formattedMessages().contains(newest));
    QVERIFY(!handler.formattedMessages().contains(QStringLiteral(": m%1<").arg(extra - 1)));

    handler.clearMessages();
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(handler.droppedMessageCount(), 0);
}

QTEST_GUILESS_MAIN(StatusTextHandlerTest)
#include "StatusTextHandlerTest.moc"
