// Serves the tests' map tiles on a local port, for checking the maps by hand: point the
// "CustomURL Custom" map at http://127.0.0.1:<port>/{z}/{x}/{y}.png. It also answers terrain
// requests with flat ground, for the elevation service setting http://127.0.0.1:<port>.
// With --grid the tiles are plain squared paper instead of the tests' colours, calmer to look
// at by hand and in screenshots. Test code only.

#include "LoopbackHttpServer.h"

#include <QtCore/QBuffer>
#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

// Pale squared paper: a fine line every 32 px and a darker one on the tile's edges, so the
// tiles still show where they meet.
QByteArray gridTilePng(int, int, int)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(QColor(0xe9, 0xec, 0xe4));
    QPainter painter(&image);
    painter.setPen(QColor(0xdb, 0xdf, 0xd4));
    for (int i = 32; i < 256; i += 32) {
        painter.drawLine(i, 0, i, 255);
        painter.drawLine(0, i, 255, i);
    }
    painter.setPen(QColor(0xc2, 0xc8, 0xb9));
    painter.drawLine(0, 0, 255, 0);
    painter.drawLine(0, 0, 0, 255);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tile-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Map tiles on 127.0.0.1 under /{z}/{x}/{y}.png."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("TCP port (8088)."),
                                        QStringLiteral("port"), QStringLiteral("8088"));
    const QCommandLineOption delayOption(QStringLiteral("delay"), QStringLiteral("Milliseconds before each tile (0)."),
                                         QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption missingOption(QStringLiteral("missing"),
                                           QStringLiteral("A tile answered with 404, as z/x/y (repeatable)."),
                                           QStringLiteral("z/x/y"));
    const QCommandLineOption elevationOption(QStringLiteral("elevation"),
                                             QStringLiteral("Height of the flat terrain served, metres AMSL (100)."),
                                             QStringLiteral("metres"), QStringLiteral("100"));
    const QCommandLineOption gridOption(QStringLiteral("grid"),
                                        QStringLiteral("Plain squared-paper tiles instead of the tests' colours."));
    parser.addOptions({portOption, delayOption, missingOption, elevationOption, gridOption});
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port == 0 || port > 65535) {
        QTextStream(stderr) << "Invalid port: " << parser.value(portOption) << '\n';
        return 2;
    }

    LoopbackHttpServer server;
    server.serveTiles(parser.isSet(gridOption) ? LoopbackHttpServer::TilePainter(gridTilePng)
                                               : LoopbackHttpServer::TilePainter());
    server.setTileDelay(qMax(0, parser.value(delayOption).toInt()));
    for (const QString &tile : parser.values(missingOption)) {
        const QStringList zxy = tile.split(QLatin1Char('/'));
        if (zxy.size() != 3) {
            QTextStream(stderr) << "Ignoring tile " << tile << ": expected z/x/y\n";
            continue;
        }
        LoopbackHttpServer::Response notFound;
        notFound.status = 404;
        notFound.body = "not found";
        server.setTileResponse(zxy.at(0).toInt(), zxy.at(1).toInt(), zxy.at(2).toInt(), notFound);
    }
    bool elevationOk = false;
    const int elevation = parser.value(elevationOption).toInt(&elevationOk);
    if (!elevationOk || elevation < -500 || elevation > 9000) {
        QTextStream(stderr) << "Invalid elevation: " << parser.value(elevationOption) << " (-500 to 9000)\n";
        return 2;
    }
    // One height over nearly the whole globe: whatever terrain tile is asked for, this covers it.
    const QJsonObject bounds{{"sw", QJsonArray{-89.0, -179.0}}, {"ne", QJsonArray{89.0, 179.0}}};
    const QJsonObject data{{"bounds", bounds},
                           {"stats", QJsonObject{{"min", elevation}, {"max", elevation}, {"avg", elevation}}},
                           {"carpet", QJsonArray{QJsonValue(QJsonArray{elevation})}}};
    server.setBody(QStringLiteral("/api/v1/carpet"),
                   QJsonDocument(QJsonObject{{"status", "success"}, {"data", data}}).toJson(QJsonDocument::Compact));
    if (!server.start(static_cast<quint16>(port))) {
        QTextStream(stderr) << "Cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    QObject::connect(&server, &LoopbackHttpServer::requestServed, &app,
                     [](const QString &path) { QTextStream(stdout) << path << Qt::endl; });
    QTextStream(stdout) << "Tiles on http://127.0.0.1:" << port << "/{z}/{x}/{y}.png" << Qt::endl;
    QTextStream(stdout) << "Terrain at " << elevation << " m for the elevation service http://127.0.0.1:" << port
                        << Qt::endl;
    return app.exec();
}
