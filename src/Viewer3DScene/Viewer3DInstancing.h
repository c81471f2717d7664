#pragma once

#include "ZVRLoggingCategory.h"

#include <QtGui/QColor>
#include <QtGui/QQuaternion>
#include <QtGui/QVector3D>
#include <QtQuick3D/QQuick3DInstancing>

ZVR_DECLARE_LOGGING_CATEGORY(Viewer3DInstancingLog)

// One instance per waypoint marker or path segment of a mission in the 3D scene, with one
// entry shown highlighted.
class Viewer3DInstancing : public QQuick3DInstancing
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)

public:
    struct Entry
    {
        QVector3D position;
        QVector3D scale;
        QQuaternion rotation;
        QColor color;
    };

    static inline const QColor kHighlightColor{255, 255, 0, 255};

    explicit Viewer3DInstancing(QQuick3DObject *parent = nullptr);

    int count() const { return int(_entries.size()); }
    int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index);
    const QList<Entry> &entries() const { return _entries; }

    Q_INVOKABLE void clear();
    Q_INVOKABLE void addEntry(QVector3D position, QVector3D scale, QQuaternion rotation, QColor color);
    Q_INVOKABLE void addLineSegment(QVector3D p1, QVector3D p2, float lineWidth, QColor color);
    // The entry a ray from origin along direction meets first (each taken as the sphere
    // around its mesh of 100 units scaled), or -1. Qt 6.4's picking gives no instance index.
    Q_INVOKABLE int pickInstance(QVector3D origin, QVector3D direction) const;

    // Public for tests; the renderer calls it during synchronisation.
    QByteArray getInstanceBuffer(int *instanceCount) override;

signals:
    void countChanged();
    void selectedIndexChanged();

private:
    void _changed();

    QList<Entry> _entries;
    QByteArray _table;
    bool _dirty = false;
    int _selectedIndex = -1;
};
