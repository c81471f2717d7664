#pragma once

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QSize>
#include <QtCore/QSizeF>
#include <QtGui/QVector3D>
#include <QtQuick/QQuickImageProvider>

class QPainter;

// The geometry of one actuator, as the mixer derives it and the drawing shows it.
struct ActuatorGeometry
{
    enum class Type { Motor = 0, Servo = 1, Other = 2 };
    enum class SpinDirection { Unspecified = 0, ClockWise = 1, CounterClockWise = 2 };

    Type type = Type::Other;
    int index = 0;            // among the actuators of its actuator type
    int labelIndexOffset = 0; // added to index for the drawn number
    QVector3D position;       // body frame: x forward, y right, z down
    SpinDirection spinDirection = SpinDirection::Unspecified;
    bool highlight = false;
};

namespace GeometryImage {

// One clickable spot of the last drawn image.
struct MotorHitArea
{
    ActuatorGeometry::Type type = ActuatorGeometry::Type::Other;
    int index = 0;
    QPointF center;
    float radius = 0.0f;
};

// Where things go in an image of a given size; valid is false when nothing is drawn.
struct Layout
{
    bool valid = false;
    bool narrow = false;
    float availableWidth = 0;
    float availableHeight = 0;
    float leftMargin = 0;
    float diameter = 0;    // D
    float fontSize = 0;    // G
    float stackOffset = 0; // S
    float scale = 0;
    QPointF center;
    QList<bool> stacked; // per entry of the list (always false for non-motors)

    QPointF imagePoint(const QVector3D &position) const
    {
        return {center.x() + position.y() * scale, center.y() - position.x() * scale};
    }
};

Layout computeLayout(const QList<ActuatorGeometry> &actuators, const QSize &size);

// The motor layout drawing. The state (what to draw, the last image size and its hit areas)
// is process-wide and outlives any provider: an engine owns and deletes the provider it is
// given, so instance() makes a new one whenever the last one is gone.
class VehicleGeometryImageProvider : public QQuickImageProvider
{
public:
    VehicleGeometryImageProvider();
    ~VehicleGeometryImageProvider() override;

    static VehicleGeometryImageProvider *instance();

    QList<ActuatorGeometry> &actuators();
    QPixmap requestPixmap(const QString &id, QSize *size, const QSize &requestedSize) override;
    // The highlighted motor under a position of the displayed image, or -1 (none or ambiguous).
    int getHighlightedMotorIndexAtPos(const QSizeF &displaySize, const QPointF &position) const;

private:
    void drawAxisIndicator(QPainter &p, const QSize &size, const QColor &textColor);
    void drawMotor(QPainter &p, const ActuatorGeometry &geometry, const Layout &layout, bool stacked,
                   const QColor &textColor);
};

} // namespace GeometryImage
