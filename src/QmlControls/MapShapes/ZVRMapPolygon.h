#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtPositioning/QGeoCoordinate>

// A polygon on the map: its vertices in order, and whether it is being edited.
class ZVRMapPolygon : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QVariantList path READ path NOTIFY pathChanged)
    Q_PROPERTY(bool dirty READ dirty WRITE setDirty NOTIFY dirtyChanged)
    Q_PROPERTY(bool interactive READ interactive WRITE setInteractive NOTIFY interactiveChanged)

public:
    explicit ZVRMapPolygon(QObject *parent = nullptr);
    ZVRMapPolygon(const ZVRMapPolygon &other, QObject *parent = nullptr);
    const ZVRMapPolygon &operator=(const ZVRMapPolygon &other);

    Q_INVOKABLE void appendVertex(const QGeoCoordinate &coordinate);
    Q_INVOKABLE void clear();
    Q_INVOKABLE QGeoCoordinate vertexCoordinate(int vertex) const;

    int count() const { return int(_path.count()); }
    QVariantList path() const { return _path; }
    QList<QGeoCoordinate> coordinateList() const;

    bool dirty() const { return _dirty; }
    void setDirty(bool dirty);
    bool interactive() const { return _interactive; }
    void setInteractive(bool interactive);

signals:
    void countChanged(int count);
    void pathChanged();
    void dirtyChanged(bool dirty);
    void interactiveChanged(bool interactive);

private:
    QVariantList _path;
    bool _dirty = false;
    bool _interactive = false;
};
