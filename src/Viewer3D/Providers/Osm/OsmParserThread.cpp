#include "OsmParserThread.h"

#include "ZVRGeo.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

// XML input only: no other reader (PBF, O5M, compressed files) is compiled in.
#include <osmium/handler.hpp>
#include <osmium/io/reader.hpp>
#include <osmium/io/xml_input.hpp>
#include <osmium/osm/node.hpp>
#include <osmium/osm/relation.hpp>
#include <osmium/osm/way.hpp>
#include <osmium/visitor.hpp>

#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <limits>
#include <string>
#include <unordered_map>

#ifdef __linux__
#include <sys/prctl.h>
#endif

ZVR_LOGGING_CATEGORY(OsmParserThreadLog, "Viewer3d.OsmParserThread")

namespace {

// Thrown out of the handler when a newer request or the destructor stops the parse.
struct ParseCancelled
{
};

// A tag value as a number; anything else, including a value that is not finite, counts as
// not given.
float tagNumber(const char *value)
{
    const float number = QString::fromUtf8(value).toFloat();
    return std::isfinite(number) ? number : 0.0f;
}

// Building kinds whose height is one storey rather than the usual two, and leisure places
// that stand two storeys high.
const QStringList &singleStoreyBuildings()
{
    static const QStringList kinds{QStringLiteral("bungalow"), QStringLiteral("shed"), QStringLiteral("kiosk"),
                                   QStringLiteral("cabin")};
    return kinds;
}

const QStringList &doubleStoreyLeisure()
{
    static const QStringList kinds{QStringLiteral("stadium"), QStringLiteral("sports_hall"), QStringLiteral("sauna")};
    return kinds;
}

// Receives the objects of one file, in file order.
class OsmBuildingHandler : public osmium::handler::Handler
{
public:
    OsmBuildingHandler(double minLat, double minLon, double maxLat, double maxLon, std::function<bool()> cancelled)
        : minLat(minLat)
        , minLon(minLon)
        , maxLat(maxLat)
        , maxLon(maxLon)
        , _cancelled(std::move(cancelled))
    {
    }

    void node(const osmium::Node &node)
    {
        _checkCancelled();
        if (node.id() <= 0) {
            return;
        }
        // An invalid location throws osmium::invalid_location, which ends the parse.
        const osmium::Location location = node.location();
        nodes[quint64(node.id())] = {location.lat(), location.lon()};
    }

    void way(const osmium::Way &way)
    {
        _checkCancelled();
        if (way.id() == 0) {
            return;
        }
        OsmBuilding building;
        double wayMinLat = std::numeric_limits<double>::quiet_NaN();
        double wayMinLon = wayMinLat;
        double wayMaxLat = wayMinLat;
        double wayMaxLon = wayMinLat;
        for (const osmium::NodeRef &ref : way.nodes()) {
            if (ref.ref() <= 0) {
                continue;
            }
            const auto found = nodes.find(quint64(ref.ref()));
            if (found == nodes.end()) {
                continue;
            }
            const auto [lat, lon] = found->second;
            building.coordinates.append(QGeoCoordinate(lat, lon, 0));
            wayMinLat = std::fmin(wayMinLat, lat);
            wayMinLon = std::fmin(wayMinLon, lon);
            wayMaxLat = std::fmax(wayMaxLat, lat);
            wayMaxLon = std::fmax(wayMaxLon, lon);
        }
        for (const osmium::Tag &tag : way.tags()) {
            const char *key = tag.key();
            if (std::strcmp(key, "height") == 0) {
                building.height = tagNumber(tag.value());
            } else if (std::strcmp(key, "building:levels") == 0) {
                building.levels = tagNumber(tag.value());
            } else if (std::strcmp(key, "building") == 0) {
                if (building.levels == 0 && building.height == 0) {
                    building.levels = singleStoreyBuildings().contains(QString::fromUtf8(tag.value())) ? 1 : 2;
                }
            } else if (std::strcmp(key, "leisure") == 0) {
                if (building.levels == 0 && building.height == 0
                    && doubleStoreyLeisure().contains(QString::fromUtf8(tag.value()))) {
                    building.levels = 2;
                }
            }
        }
        if (building.coordinates.size() < 3) {
            return;
        }
        if (building.levels > 0 || building.height > 0) {
            minLat = std::fmin(minLat, wayMinLat);
            minLon = std::fmin(minLon, wayMinLon);
            maxLat = std::fmax(maxLat, wayMaxLat);
            maxLon = std::fmax(maxLon, wayMaxLon);
        }
        buildings.insert(quint64(way.id()), building);
    }

    void relation(const osmium::Relation &relation)
    {
        _checkCancelled();
        if (relation.id() == 0) {
            return;
        }
        OsmBuilding merged;
        QList<quint64> members;
        for (const osmium::RelationMember &member : relation.members()) {
            if (member.type() != osmium::item_type::way) {
                continue;
            }
            const quint64 id = quint64(member.ref());
            const auto found = buildings.constFind(id);
            if (found == buildings.cend()) {
                continue;
            }
            if (std::strcmp(member.role(), "inner") == 0) {
                merged.innerCoordinates.append(found->coordinates);
            } else {
                merged.coordinates.append(found->coordinates);
            }
            merged.height = std::max(merged.height, found->height);
            merged.levels = std::max(merged.levels, found->levels);
            members.append(id);
        }
        bool hasBuilding = false;
        bool multipolygon = false;
        for (const osmium::Tag &tag : relation.tags()) {
            if (std::strcmp(tag.key(), "building") == 0) {
                hasBuilding = true;
            } else if (std::strcmp(tag.key(), "type") == 0 && std::strcmp(tag.value(), "multipolygon") == 0) {
                multipolygon = true;
            }
        }
        if (merged.height == 0 && hasBuilding && merged.levels == 0) {
            merged.levels = 2;
        }
        // Without an outline of its own (its outer ways are not in the file, as in a clipped
        // extract) the courtyard would stand as walls alone: the member ways stay as they were.
        if (members.isEmpty() || !multipolygon || merged.coordinates.size() < 3) {
            return;
        }
        for (quint64 id : std::as_const(members)) {
            buildings.remove(id);
        }
        buildings.insert(members.first(), merged);
    }

    std::unordered_map<quint64, std::pair<double, double>> nodes;
    QMap<quint64, OsmBuilding> buildings;

private:
    void _checkCancelled() const
    {
        if (_cancelled && _cancelled()) {
            throw ParseCancelled{};
        }
    }

public:
    // The map area: the header's box grown by every building with a height or levels.
    double minLat;
    double minLon;
    double maxLat;
    double maxLon;

private:
    std::function<bool()> _cancelled;
};

// OSM XML bytes parsed on the calling thread into the file's header and its objects' buffers.
// osmium's reader would start a reading and a parsing thread for every file, which costs
// more than the parse of a small one. Throws what the reader would on a bad file.
osmium::io::Header parseXmlBuffers(std::string content, osmium::osm_entity_bits::type entities,
                                   std::deque<osmium::memory::Buffer> &buffers)
{
    namespace detail = osmium::io::detail;
    detail::future_string_queue_type input;
    detail::future_buffer_queue_type output;
    detail::add_to_queue(input, std::move(content));
    detail::add_end_of_data_to_queue(input);
    std::promise<osmium::io::Header> headerPromise;
    std::future<osmium::io::Header> headerFuture = headerPromise.get_future();
    // The XML parser hands the pool no work: one idle thread is the fewest a pool has, where
    // the pool every reader shares would start a thread for nearly every core.
    static osmium::thread::Pool pool{1};
    detail::parser_arguments arguments{pool, -1, input, output, headerPromise,
                                       nullptr, entities, osmium::io::read_meta::yes, osmium::io::buffers_type::any,
                                       false};
#ifdef __linux__
    // The parser names the thread it runs on after itself; the thread keeps its own name.
    char threadName[16] = {};
    (void) prctl(PR_GET_NAME, threadName, 0, 0, 0);
#endif
    {
        detail::XMLParser parser{arguments};
        parser.parse();
    }
#ifdef __linux__
    (void) prctl(PR_SET_NAME, threadName, 0, 0, 0);
#endif

    osmium::io::Header header = headerFuture.get();
    while (true) {
        std::future<osmium::memory::Buffer> next;
        output.wait_and_pop(next);
        osmium::memory::Buffer buffer = next.get();
        if (!buffer) {
            break;
        }
        buffers.push_back(std::move(buffer));
    }
    return header;
}

QList<QVector2D> toLocal(const QList<QGeoCoordinate> &coordinates, const QGeoCoordinate &ref)
{
    QList<QVector2D> points;
    points.reserve(coordinates.size());
    for (const QGeoCoordinate &coordinate : coordinates) {
        const QVector3D enu = ZVRGeo::convertGpsToEnu(coordinate, ref);
        points.append(QVector2D(enu.x(), enu.y()));
    }
    return points;
}

constexpr osmium::osm_entity_bits::type kEntities =
    osmium::osm_entity_bits::node | osmium::osm_entity_bits::way | osmium::osm_entity_bits::relation;

// The result of one file from its header and a walk of its objects through the handler
// (readObjects); null when the file has neither a box nor a node. Throws ParseCancelled and
// what osmium throws on a bad file.
OsmParseResultPtr buildResult(const osmium::io::Header &header, const std::function<bool()> &cancelled,
                              const std::function<void(OsmBuildingHandler &)> &readObjects)
{
    auto result = std::make_shared<OsmParseResult>();
    const bool hasBox = !header.boxes().empty();
    double minLat = std::numeric_limits<double>::quiet_NaN();
    double minLon = minLat;
    double maxLat = minLat;
    double maxLon = minLat;
    if (hasBox) {
        const osmium::Box &box = header.boxes().front();
        minLat = box.bottom_left().lat();
        minLon = box.bottom_left().lon();
        maxLat = box.top_right().lat();
        maxLon = box.top_right().lon();
        result->gpsRef = QGeoCoordinate((minLat + maxLat) / 2, (minLon + maxLon) / 2, 0);
    }

    OsmBuildingHandler handler(minLat, minLon, maxLat, maxLon, cancelled);
    readObjects(handler);

    if (hasBox) {
        result->bboxMin = QGeoCoordinate(handler.minLat, handler.minLon, 0);
        result->bboxMax = QGeoCoordinate(handler.maxLat, handler.maxLon, 0);
    } else {
        if (handler.nodes.empty()) {
            return nullptr;
        }
        double lowLat = std::numeric_limits<double>::max();
        double lowLon = lowLat;
        double highLat = -lowLat;
        double highLon = -lowLat;
        for (const auto &[id, position] : handler.nodes) {
            lowLat = std::fmin(lowLat, position.first);
            lowLon = std::fmin(lowLon, position.second);
            highLat = std::fmax(highLat, position.first);
            highLon = std::fmax(highLon, position.second);
        }
        result->bboxMin = QGeoCoordinate(lowLat, lowLon, 0);
        result->bboxMax = QGeoCoordinate(highLat, highLon, 0);
        result->gpsRef = QGeoCoordinate((lowLat + highLat) / 2, (lowLon + highLon) / 2, 0);
    }
    handler.nodes = {};

    // Footprints in the local frame of this file's reference.
    for (OsmBuilding &building : handler.buildings) {
        building.points = toLocal(building.coordinates, result->gpsRef);
        building.innerPoints = toLocal(building.innerCoordinates, result->gpsRef);
    }
    result->buildings = std::move(handler.buildings);
    return result;
}

} // namespace

OsmParserThread::OsmParserThread(QObject *parent)
    : QObject(nullptr)
{
    Q_UNUSED(parent);
    qRegisterMetaType<OsmParseResultPtr>();
    _thread = new QThread;
    _thread->setObjectName(QStringLiteral("OsmParser"));
    (void) connect(this, &OsmParserThread::startThread, this, &OsmParserThread::_parseOsmFile);
    moveToThread(_thread);
    _thread->start(QThread::InheritPriority);
}

OsmParserThread::~OsmParserThread()
{
    // A parse in progress stops at its next object instead of reading the whole file.
    _stopping.store(true);
    _thread->quit();
    _thread->wait();
    delete _thread;
}

void OsmParserThread::requestParse(quint64 request, const QString &filePath)
{
    _latestRequest.store(request);
    emit startThread(request, filePath);
}

bool OsmParserThread::_cancelled(quint64 request) const
{
    return _stopping.load(std::memory_order_relaxed) || _latestRequest.load(std::memory_order_relaxed) != request;
}

void OsmParserThread::_parseOsmFile(quint64 request, const QString &filePath)
{
    Q_ASSERT(QThread::currentThread() == thread());
    if (_cancelled(request)) {
        return;
    }
    if (filePath.isEmpty()) {
        qCDebug(OsmParserThreadLog) << (_mapLoaded ? "The 3D View has been cleared!" : "No OSM File is selected!");
        _mapLoaded = false;
        return;
    }
    _mapLoaded = false;

    QString path = filePath;
    if (QDir::isRelativePath(path)) {
        path.prepend(QLatin1Char('/'));
    }
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        qCDebug(OsmParserThreadLog) << "OSM file does not exist:" << path;
        emit fileParsed(request, false, nullptr, tr("The OSM file %1 does not exist.").arg(path));
        return;
    }
    const QString suffix = info.suffix().toLower();
    if (suffix != QLatin1String("osm") && suffix != QLatin1String("xml")) {
        qCDebug(OsmParserThreadLog) << "Invalid file extension:" << suffix;
        emit fileParsed(request, false, nullptr,
                        tr("%1 is not an OSM XML file: only .osm and .xml files are read.").arg(path));
        return;
    }

    // A file of the usual extract size is read whole and parsed as bytes (parseXml): osmium's
    // own reader fills a fresh 1 MiB buffer for every read and starts two threads, which cost
    // more than parsing a small file. A bigger one streams from disk through the reader
    // rather than being held twice in memory.
    constexpr qint64 kReadWholeBytes = 16 * 1024 * 1024;
    const auto cancelled = [this, request] { return _cancelled(request); };
    OsmParseResultPtr result;
    QString reason;
    if (info.size() <= kReadWholeBytes) {
        QFile input(path);
        if (!input.open(QIODevice::ReadOnly)) {
            qCDebug(OsmParserThreadLog) << "OSM file cannot be read:" << path << input.errorString();
            emit fileParsed(request, false, nullptr,
                            tr("The OSM file %1 cannot be read: %2").arg(path, input.errorString()));
            return;
        }
        const QByteArray bytes = input.readAll();
        input.close();
        result = parseXml(std::string(bytes.constData(), size_t(bytes.size())), cancelled, &reason);
    } else {
        try {
            // The format is named rather than guessed from the name, so ".OSM" reads as XML too.
            osmium::io::Reader reader(osmium::io::File(path.toUtf8().toStdString(), "osm"), kEntities);
            const osmium::io::Header header = reader.header();
            result = buildResult(header, cancelled, [&reader](OsmBuildingHandler &handler) {
                osmium::apply(reader, handler);
                reader.close();
            });
        } catch (const ParseCancelled &) {
        } catch (const std::exception &error) {
            qCDebug(OsmParserThreadLog) << "OSM parse error:" << error.what();
            reason = QString::fromUtf8(error.what());
        }
    }
    if (!result && _cancelled(request)) {
        qCDebug(OsmParserThreadLog) << "OSM parse stopped:" << path;
        return;
    }
    _mapLoaded = result != nullptr;
    QString error;
    if (!result) {
        error = reason.isEmpty() ? tr("The OSM file %1 holds no map: neither bounds nor nodes.").arg(path)
                                 : tr("The OSM file %1 cannot be read: %2").arg(path, reason);
    }
    emit fileParsed(request, result != nullptr, std::move(result), error);
}

OsmParseResultPtr OsmParserThread::parseXml(std::string bytes, const std::function<bool()> &cancelled, QString *error)
{
    try {
        std::deque<osmium::memory::Buffer> buffers;
        const osmium::io::Header header = parseXmlBuffers(std::move(bytes), kEntities, buffers);
        return buildResult(header, cancelled, [&buffers](OsmBuildingHandler &handler) {
            for (osmium::memory::Buffer &buffer : buffers) {
                osmium::apply(buffer, handler);
            }
            buffers.clear();
        });
    } catch (const ParseCancelled &) {
        return nullptr;
    } catch (const std::exception &failure) {
        qCDebug(OsmParserThreadLog) << "OSM parse error:" << failure.what();
        if (error) {
            *error = QString::fromUtf8(failure.what());
        }
        return nullptr;
    }
}

#include "moc_OsmParserThread.cpp"
