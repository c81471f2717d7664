#pragma once

#include <QtCore/QAbstractListModel>
#include <QtPositioning/QGeoCoordinate>

// One stream ("STR") row of a caster's source table.
struct NTRIPMountpointEntry
{
    QString mountpoint;
    QString identifier;
    QString format;
    QString formatDetails;
    int carrier = 0;
    QString navSystem;
    QString network;
    QString country;
    double latitude = 0.0;
    double longitude = 0.0;
    bool nmea = false;
    bool solution = false;
    QString generator;
    QString compression;
    QString authentication;
    bool fee = false;
    int bitrate = 0;
    double distanceKm = -1.0;
};

// The mountpoints of a caster, nearest first when a position is known.
class NTRIPSourceTableModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles {
        MountpointRole = Qt::UserRole + 1,
        IdentifierRole,
        FormatRole,
        FormatDetailsRole,
        CarrierRole,
        NavSystemRole,
        NetworkRole,
        CountryRole,
        LatitudeRole,
        LongitudeRole,
        NmeaRole,
        SolutionRole,
        GeneratorRole,
        CompressionRole,
        AuthenticationRole,
        FeeRole,
        BitrateRole,
        DistanceKmRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int count() const { return static_cast<int>(_entries.size()); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void parseSourceTable(const QString &text);
    void updateDistances(const QGeoCoordinate &position);
    void sortByDistance();
    void clear();

    const QList<NTRIPMountpointEntry> &entries() const { return _entries; }

signals:
    void countChanged();

private:
    QList<NTRIPMountpointEntry> _entries;
};
