#include "ColoredSvgImageProvider.h"
#include "ZVRImageProvider.h"

#include <QtGui/QGuiApplication>
#include <QtTest/QTest>

class QmlImageProviderTest : public QObject
{
    Q_OBJECT

private slots:
    void pathForms_data();
    void pathForms();
    void sizes_data();
    void sizes();
    void tint();
    void badIds_data();
    void badIds();
    void vehicleImages();
    void vehicleIds_data();
    void vehicleIds();
};

void QmlImageProviderTest::pathForms_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("qrc prefix") << "qrc:/test/tall.svg?color=ff0000";
    QTest::newRow("leading slash") << "/test/tall.svg?color=ff0000";
    QTest::newRow("bare") << "test/tall.svg?color=ff0000";
    QTest::newRow("extra pieces") << "test/tall.svg?&foo=1&color=ff0000";
}

void QmlImageProviderTest::pathForms()
{
    QFETCH(QString, id);
    ColoredSvgImageProvider provider;
    QSize size;
    const QImage image = provider.requestImage(id, &size, QSize());
    QCOMPARE(image.size(), QSize(24, 48));
    QCOMPARE(size, QSize(24, 48));
    QCOMPARE(image.pixelColor(12, 24), QColor(255, 0, 0));
}

void QmlImageProviderTest::sizes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("svg width only") << "tall.svg" << QSize(64, 0) << QSize(64, 128);
    QTest::newRow("svg height only") << "tall.svg" << QSize(-1, 24) << QSize(12, 24);
    QTest::newRow("svg default") << "tall.svg" << QSize(0, 0) << QSize(24, 48);
    QTest::newRow("svg both") << "tall.svg" << QSize(10, 10) << QSize(10, 10);
    QTest::newRow("svg huge request is bounded") << "tall.svg" << QSize(100000, 0) << QSize(2048, 4096);
    QTest::newRow("raster unscaled") << "raster.png" << QSize() << QSize(40, 20);
    QTest::newRow("raster width only") << "raster.png" << QSize(20, 0) << QSize(20, 10);
    QTest::newRow("raster fits inside") << "raster.png" << QSize(20, 20) << QSize(20, 10);
}

void QmlImageProviderTest::sizes()
{
    QFETCH(QString, file);
    QFETCH(QSize, requested);
    QFETCH(QSize, expected);

    ColoredSvgImageProvider provider;
    QSize size;
    const QImage image = provider.requestImage("/test/" + file + "?color=00ff00", &size, requested);
    QCOMPARE(image.size(), expected);
    QCOMPARE(size, expected);
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
}

void QmlImageProviderTest::tint()
{
    ColoredSvgImageProvider provider;

    // Alpha first in eight digits; the tint keeps the icon's own alpha.
    QImage image = provider.requestImage("/test/raster.png?color=800000ff", nullptr, QSize());
    QCOMPARE(image.pixelColor(5, 5).alpha(), 128);
    QCOMPARE(image.pixelColor(5, 5).blue(), 255);
    QCOMPARE(image.pixelColor(5, 5).red(), 0);
    QCOMPARE(image.pixelColor(30, 5).alpha(), 0);

    image = provider.requestImage("/test/raster.png?color=ffffff", nullptr, QSize());
    QCOMPARE(image.pixelColor(5, 5), QColor(255, 255, 255));
}

void QmlImageProviderTest::badIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("warning");

    QTest::newRow("no query") << "/test/tall.svg" << "missing ?color= in id:";
    QTest::newRow("no color piece") << "/test/tall.svg?size=3" << "invalid color in id:";
    QTest::newRow("bad color") << "/test/tall.svg?color=zzzzzz" << "invalid color in id:";
    QTest::newRow("empty color") << "/test/tall.svg?color=" << "invalid color in id:";
    QTest::newRow("missing svg") << "/test/none.svg?color=ff0000" << "QSvgRenderer rejected:";
    QTest::newRow("missing raster") << "/test/none.png?color=ff0000" << "failed to load:";
    QTest::newRow("not an image") << "/test/tall.png?color=ff0000" << "failed to load:";
}

void QmlImageProviderTest::badIds()
{
    QFETCH(QString, id);
    QFETCH(QString, warning);

    ColoredSvgImageProvider provider;
    QSize size(7, 7);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(warning)));
    if (warning.startsWith("QSvgRenderer")) {
        // Qt's SVG module reports the unreadable file itself as well.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot open file"));
    }
    const QImage image = provider.requestImage(id, &size, QSize(16, 16));
    QVERIFY(image.isNull());
    QCOMPARE(size, QSize(7, 7));
}

void QmlImageProviderTest::vehicleImages()
{
    ZVRImageProvider provider(QQmlImageProviderBase::Image);

    const QImage placeholder = provider.requestImage("5/17", nullptr, QSize());
    QCOMPARE(placeholder.size(), QSize(320, 240));
    QCOMPARE(placeholder.format(), QImage::Format_RGBA8888);
    QCOMPARE(placeholder.pixelColor(0, 0), QColor(Qt::black));
    bool hasWhite = false;
    for (int x = 100; x < 220 && !hasWhite; x++) {
        for (int y = 100; y < 140 && !hasWhite; y++) {
            hasWhite = placeholder.pixelColor(x, y).lightness() > 128;
        }
    }
    QVERIFY(hasWhite); // the "Waiting..." text sits in the middle

    QImage frame(8, 4, QImage::Format_RGB32);
    frame.fill(Qt::red);
    provider.storeImage(5, frame);
    QSize size;
    QCOMPARE(provider.requestImage("5/17", &size, QSize()), frame);
    QCOMPARE(size, QSize(8, 4));
    QCOMPARE(provider.requestImage("5/99", nullptr, QSize()), frame);
    // Ids are the low 8 bits.
    QCOMPARE(provider.requestImage("261/1", nullptr, QSize()), frame);
}

void QmlImageProviderTest::vehicleIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("empty") << "";
    QTest::newRow("no slash") << "5";
    QTest::newRow("one piece") << "5/";
    QTest::newRow("three pieces") << "5/1/2";
    QTest::newRow("non numeric") << "five/1";
    QTest::newRow("negative") << "-5/1";
    QTest::newRow("vehicle zero") << "0/3";
    QTest::newRow("unknown vehicle") << "9/3";
}

void QmlImageProviderTest::vehicleIds()
{
    QFETCH(QString, id);
    ZVRImageProvider provider;
    QImage frame(8, 4, QImage::Format_RGB32);
    frame.fill(Qt::red);
    provider.storeImage(5, frame);

    const QImage image = provider.requestImage(id, nullptr, QSize());
    QCOMPARE(image.size(), QSize(320, 240));
}

QTEST_MAIN(QmlImageProviderTest)
#include "QmlImageProviderTest.moc"
