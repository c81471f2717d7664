#include "Viewer3DInstancing.h"

#include <cmath>
#include <limits>

ZVR_LOGGING_CATEGORY(Viewer3DInstancingLog, "Viewer3d.Viewer3DInstancing")

Viewer3DInstancing::Viewer3DInstancing(QQuick3DObject *parent)
    : QQuick3DInstancing(parent)
{
}

void Viewer3DInstancing::_changed()
{
    _dirty = true;
    markDirty();
}

void Viewer3DInstancing::setSelectedIndex(int index)
{
    if (index == _selectedIndex) {
        return;
    }
    _selectedIndex = index;
    _changed();
    emit selectedIndexChanged();
}

void Viewer3DInstancing::clear()
{
    qCDebug(Viewer3DInstancingLog) << "Clearing" << _entries.size() << "entries";
    _entries.clear();
    _changed();
    emit countChanged();
}

void Viewer3DInstancing::addEntry(QVector3D position, QVector3D scale, QQuaternion rotation, QColor color)
{
    _entries.append(Entry{position, scale, rotation, color});
    _changed();
    emit countChanged();
}

void Viewer3DInstancing::addLineSegment(QVector3D p1, QVector3D p2, float lineWidth, QColor color)
{
    const QVector3D along = p2 - p1;
    const float length = along.length();
    if (length < 1e-6f) {
        qCDebug(Viewer3DInstancingLog) << "Skipping degenerate line segment (length < 1e-6)";
        return;
    }
    // The built-in cylinder runs along y, 100 units long and 100 across.
    const QQuaternion rotation = QQuaternion::rotationTo(QVector3D(0, 1, 0), along / length);
    const float across = lineWidth * 0.1f / 50;
    addEntry((p1 + p2) / 2, QVector3D(across, length / 100, across), rotation, color);
}

int Viewer3DInstancing::pickInstance(QVector3D origin, QVector3D direction) const
{
    const float directionLength = direction.length();
    if (!(directionLength > 0)) {
        return -1;
    }
    const QVector3D d = direction / directionLength;
    int nearest = -1;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < _entries.size(); ++i) {
        const Entry &entry = _entries.at(i);
        const float radius = 50 * std::max({std::abs(entry.scale.x()), std::abs(entry.scale.y()), std::abs(entry.scale.z())});
        const QVector3D toCentre = entry.position - origin;
        const float along = QVector3D::dotProduct(toCentre, d);
        const float missSquared = toCentre.lengthSquared() - along * along;
        if (missSquared > radius * radius) {
            continue;
        }
        const float hit = along - std::sqrt(std::max(0.0f, radius * radius - missSquared));
        const float distance = hit >= 0 ? hit : along + std::sqrt(std::max(0.0f, radius * radius - missSquared));
        if (distance >= 0 && distance < nearestDistance) {
            nearestDistance = distance;
            nearest = i;
        }
    }
    return nearest;
}

QByteArray Viewer3DInstancing::getInstanceBuffer(int *instanceCount)
{
    if (_dirty) {
        _table.clear();
        _table.reserve(_entries.size() * qsizetype(sizeof(InstanceTableEntry)));
        for (int i = 0; i < _entries.size(); ++i) {
            const Entry &entry = _entries.at(i);
            const QColor color = i == _selectedIndex ? kHighlightColor : entry.color;
            const InstanceTableEntry record =
                calculateTableEntry(entry.position, entry.scale, entry.rotation.toEulerAngles(), color);
            _table.append(reinterpret_cast<const char *>(&record), sizeof(record));
        }
        _dirty = false;
    }
    if (instanceCount) {
        *instanceCount = int(_entries.size());
    }
    return _table;
}

#include "moc_Viewer3DInstancing.cpp"
