#include "NTRIPSourceTableModel.h"

#include "NTRIPHttpTransport.h"

#include <algorithm>
#include <cmath>

namespace {

int sourceTableInt(const QString &field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok);
    return ok ? value : 0;
}

double sourceTableAngle(const QString &field, double limit)
{
    bool ok = false;
    const double value = field.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && std::fabs(value) <= limit ? value : 0.0;
}

// Table fields are shown as plain text.
QString sourceTableText(const QString &field)
{
    return NTRIPHttpTransport::plainCasterText(field);
}

} // namespace

int NTRIPSourceTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant NTRIPSourceTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) {
        return {};
    }
    const NTRIPMountpointEntry &e = _entries.at(index.row());
    switch (role) {
    case MountpointRole: return e.mountpoint;
    case IdentifierRole: return e.identifier;
    case FormatRole: return e.format;
    case FormatDetailsRole: return e.formatDetails;
    case CarrierRole: return e.carrier;
    case NavSystemRole: return e.navSystem;
    case NetworkRole: return e.network;
    case CountryRole: return e.country;
    case LatitudeRole: return e.latitude;
    case LongitudeRole: return e.longitude;
    case NmeaRole: return e.nmea;
    case SolutionRole: return e.solution;
    case GeneratorRole: return e.generator;
    case CompressionRole: return e.compression;
    case AuthenticationRole: return e.authentication;
    case FeeRole: return e.fee;
    case BitrateRole: return e.bitrate;
    case DistanceKmRole: return e.distanceKm;
    default: return {};
    }
}

QHash<int, QByteArray> NTRIPSourceTableModel::roleNames() const
{
    return {
        {MountpointRole, "mountpoint"},   {IdentifierRole, "identifier"},       {FormatRole, "format"},
        {FormatDetailsRole, "formatDetails"}, {CarrierRole, "carrier"},      {NavSystemRole, "navSystem"},
        {NetworkRole, "network"},         {CountryRole, "country"},             {LatitudeRole, "latitude"},
        {LongitudeRole, "longitude"},     {NmeaRole, "nmea"},                   {SolutionRole, "solution"},
        {GeneratorRole, "generator"},     {CompressionRole, "compression"},     {AuthenticationRole, "authentication"},
        {FeeRole, "fee"},                 {BitrateRole, "bitrate"},             {DistanceKmRole, "distanceKm"},
    };
}

void NTRIPSourceTableModel::parseSourceTable(const QString &text)
{
    beginResetModel();
    _entries.clear();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QStringLiteral("ENDSOURCETABLE"))) {
            continue;
        }
        const QStringList f = line.split(QLatin1Char(';'));
        if (f.size() < 18 || f.at(0).trimmed().toUpper() != QStringLiteral("STR")) {
            continue;
        }
        NTRIPMountpointEntry e;
        e.mountpoint = sourceTableText(f.at(1));
        e.identifier = sourceTableText(f.at(2));
        e.format = sourceTableText(f.at(3));
        e.formatDetails = sourceTableText(f.at(4));
        e.carrier = sourceTableInt(f.at(5));
        e.navSystem = sourceTableText(f.at(6));
        e.network = sourceTableText(f.at(7));
        e.country = sourceTableText(f.at(8));
        e.latitude = sourceTableAngle(f.at(9), 90.0);
        e.longitude = sourceTableAngle(f.at(10), 180.0);
        e.nmea = f.at(11) == QStringLiteral("1");
        e.solution = f.at(12) == QStringLiteral("1");
        e.generator = sourceTableText(f.at(13));
        e.compression = sourceTableText(f.at(14));
        e.authentication = sourceTableText(f.at(15));
        e.fee = f.at(16) == QStringLiteral("Y");
        e.bitrate = sourceTableInt(f.at(17));
        _entries.append(e);
    }
    endResetModel();
    emit countChanged();
}

void NTRIPSourceTableModel::updateDistances(const QGeoCoordinate &position)
{
    for (NTRIPMountpointEntry &e : _entries) {
        if (position.isValid() && (e.latitude != 0.0 || e.longitude != 0.0)) {
            e.distanceKm = position.distanceTo(QGeoCoordinate(e.latitude, e.longitude)) / 1000.0;
        }
    }
    sortByDistance();
}

void NTRIPSourceTableModel::sortByDistance()
{
    if (_entries.size() < 2) {
        return;
    }
    beginResetModel();
    std::stable_sort(_entries.begin(), _entries.end(), [](const NTRIPMountpointEntry &a, const NTRIPMountpointEntry &b) {
        if (std::min(a.distanceKm, b.distanceKm) < 0.0) {
            return a.distanceKm >= 0.0;
        }
        return a.distanceKm < b.distanceKm;
    });
    endResetModel();
}

void NTRIPSourceTableModel::clear()
{
    if (_entries.isEmpty()) {
        return;
    }
    beginResetModel();
    _entries.clear();
    endResetModel();
    emit countChanged();
}

#include "moc_NTRIPSourceTableModel.cpp"
