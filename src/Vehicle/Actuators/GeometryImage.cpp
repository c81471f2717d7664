#include "GeometryImage.h"

#include "ZVRLoggingCategory.h"
#include "ZVRPalette.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <array>
#include <cmath>

ZVR_LOGGING_CATEGORY(GeometryImageLog, "Vehicle.Actuators.GeometryImage")

namespace GeometryImage {

namespace {

const QColor kFrameGrey(150, 150, 150, 255);
const QColor kMarkRed(255, 68, 43, 200);
const QColor kClockwiseGreen(21, 158, 31, 200);
const QColor kCounterClockwiseBlue(78, 195, 232, 200);

// Outlives every provider; the engine owns providers, not this.
struct DrawingState
{
    QList<ActuatorGeometry> actuators;
    QSize imageSize{-1, -1};
    QList<MotorHitArea> hitAreas;
};

DrawingState &state()
{
    static DrawingState drawing;
    return drawing;
}

VehicleGeometryImageProvider *s_instance = nullptr;

QPen solidPen(const QColor &color, float width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

Layout computeLayout(const QList<ActuatorGeometry> &actuators, const QSize &size)
{
    Layout layout;
    if (actuators.size() < 2) {
        return layout;
    }
    float minX = 1e10f, maxX = -1e10f, minY = 1e10f, maxY = -1e10f;
    for (const ActuatorGeometry &geometry : actuators) {
        minX = std::min(minX, geometry.position.x());
        maxX = std::max(maxX, geometry.position.x());
        minY = std::min(minY, geometry.position.y());
        maxY = std::max(maxY, geometry.position.y());
    }
    if (maxX - minX < 1e-4f || maxY - minY < 1e-4f) {
        return layout;
    }

    // Of a coaxial pair, the first in the list is on top.
    bool anyStacked = false;
    layout.stacked.resize(actuators.size());
    for (int i = 0; i < actuators.size(); ++i) {
        if (actuators[i].type != ActuatorGeometry::Type::Motor) {
            continue;
        }
        for (int j = 0; j < i; ++j) {
            if (actuators[j].type != ActuatorGeometry::Type::Motor) {
                continue;
            }
            const float dx = actuators[i].position.x() - actuators[j].position.x();
            const float dy = actuators[i].position.y() - actuators[j].position.y();
            if (std::hypot(dx, dy) < 0.03f) {
                layout.stacked[i] = true;
                anyStacked = true;
                break;
            }
        }
    }

    const float w = size.width();
    const float h = size.height();
    layout.narrow = h + 60.0f > w;
    layout.availableHeight = h - 10.0f - (layout.narrow ? 15.0f : 0.0f);
    layout.availableWidth = w - 10.0f - (layout.narrow ? 15.0f : 0.0f);
    layout.leftMargin = layout.narrow ? 20.0f : 5.0f;
    layout.diameter = std::min(layout.availableHeight, layout.availableWidth) * (actuators.size() < 7 ? 0.31f : 0.25f);
    layout.fontSize = 0.4f * layout.diameter;
    layout.stackOffset = anyStacked ? 1.1f * layout.fontSize : 0.0f;
    layout.scale = std::min((layout.availableHeight - layout.stackOffset - layout.diameter) / (maxX - minX),
                            (layout.availableWidth - layout.diameter) / (maxY - minY));
    const float cx = layout.leftMargin + layout.availableWidth / 2.0f - (minY + maxY) / 2.0f * layout.scale;
    const float cy = 5.0f + (layout.availableHeight - layout.stackOffset) / 2.0f + (minX + maxX) / 2.0f * layout.scale;
    layout.center = QPointF(cx, cy);
    layout.valid = true;
    return layout;
}

VehicleGeometryImageProvider::VehicleGeometryImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Pixmap)
{
    s_instance = this;
}

VehicleGeometryImageProvider::~VehicleGeometryImageProvider()
{
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

VehicleGeometryImageProvider *VehicleGeometryImageProvider::instance()
{
    if (!s_instance) {
        new VehicleGeometryImageProvider(); // sets s_instance; the engine it is added to owns it
    }
    return s_instance;
}

QList<ActuatorGeometry> &VehicleGeometryImageProvider::actuators()
{
    return state().actuators;
}

QPixmap VehicleGeometryImageProvider::requestPixmap(const QString &id, QSize *size, const QSize &requestedSize)
{
    Q_UNUSED(id);
    DrawingState &drawing = state();
    drawing.imageSize = requestedSize;
    if (size) {
        *size = requestedSize;
    }
    QPixmap pixmap(std::max(requestedSize.width(), 1), std::max(requestedSize.height(), 1));
    pixmap.fill(Qt::transparent);
    drawing.hitAreas.clear();

    const Layout layout = computeLayout(drawing.actuators, requestedSize);
    if (!layout.valid) {
        return pixmap;
    }

    ZVRPalette palette;
    const QColor textColor = palette.text();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const float d = layout.diameter;
    const QPointF c = layout.center;

    p.setPen(solidPen(kFrameGrey, 6.0f));
    for (int i = 0; i < drawing.actuators.size(); ++i) {
        const ActuatorGeometry &geometry = drawing.actuators[i];
        if (geometry.type == ActuatorGeometry::Type::Motor && !layout.stacked[i]) {
            p.drawLine(c, layout.imagePoint(geometry.position));
        }
    }

    p.setPen(kFrameGrey);
    p.setBrush(kFrameGrey);
    const float body = 0.8f * d;
    p.drawRoundedRect(QRectF(c.x() - body / 2, c.y() - body / 2, body, body), 6, 6, Qt::AbsoluteSize);

    p.setPen(kMarkRed);
    p.setBrush(kMarkRed);
    const QPointF forward[3] = {{c.x() - d / 8, c.y() + d / 4}, {c.x(), c.y() - d / 4}, {c.x() + d / 8, c.y() + d / 4}};
    p.drawPolygon(forward, 3);

    drawAxisIndicator(p, requestedSize, textColor);

    for (bool stackedPass : {true, false}) {
        for (int i = 0; i < drawing.actuators.size(); ++i) {
            const ActuatorGeometry &geometry = drawing.actuators[i];
            if (geometry.type == ActuatorGeometry::Type::Motor && layout.stacked[i] == stackedPass) {
                drawMotor(p, geometry, layout, stackedPass, textColor);
            }
        }
    }
    return pixmap;
}

void VehicleGeometryImageProvider::drawAxisIndicator(QPainter &p, const QSize &size, const QColor &textColor)
{
    const float h = size.height();
    p.setPen(solidPen(textColor, 1.5f));
    p.setBrush(textColor);
    QFont font = p.font();
    font.setPixelSize(15);
    p.setFont(font);

    const QPointF origin(7.5, h - 7.5);
    const QPointF xTip(7.5, h - 37.5);
    const QPointF yTip(37.5, h - 7.5);
    for (const QPointF &tip : {xTip, yTip}) {
        const QPointF delta = tip - origin;
        const double length = std::hypot(delta.x(), delta.y());
        p.save();
        p.translate(tip);
        p.rotate(std::atan2(delta.y(), delta.x()) * 180.0 / M_PI + 90.0);
        p.drawLine(QPointF(0, 4), QPointF(0, length));
        const QPointF head[3] = {{-3, 8}, {0, 0}, {3, 8}};
        p.drawPolygon(head, 3);
        p.restore();
    }
    p.save();
    p.translate(xTip);
    p.drawText(QRectF(-30, -30, 60, 30), Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("x"));
    p.restore();
    p.save();
    p.translate(yTip);
    p.drawText(QRectF(0, -15, 30, 30), Qt::AlignLeft | Qt::AlignBaseline, QStringLiteral(" y"));
    p.restore();
}

void VehicleGeometryImageProvider::drawMotor(QPainter &p, const ActuatorGeometry &geometry, const Layout &layout,
                                             bool stacked, const QColor &textColor)
{
    const float d = layout.diameter;
    const float g = layout.fontSize;
    const float offset = stacked ? layout.stackOffset : 0.0f;
    const QPointF point = layout.imagePoint(geometry.position);
    const QPointF discCenter(point.x(), point.y() + offset);
    const bool clockwise = geometry.spinDirection == ActuatorGeometry::SpinDirection::ClockWise;

    const QColor discColor = clockwise ? kClockwiseGreen : kCounterClockwiseBlue;
    QColor arrowColor = discColor;
    arrowColor.setAlpha(255);
    arrowColor = ZVRPalette::globalTheme() == ZVRPalette::Dark ? arrowColor.lighter(130) : arrowColor.darker(200);

    p.setPen(Qt::NoPen);
    p.setBrush(discColor);
    p.drawEllipse(discCenter, d / 2, d / 2);

    const QRectF numberBox = stacked ? QRectF(point.x() - d / 2, point.y() + d / 2, d, layout.stackOffset)
                                     : QRectF(point.x() - d / 2, point.y() - d / 2, d, d);
    if (geometry.highlight) {
        const float radius = stacked ? g / 2 : d / 2;
        p.setPen(kMarkRed);
        p.setBrush(kMarkRed);
        p.drawEllipse(numberBox.center(), radius, radius);
        state().hitAreas.append({geometry.type, geometry.index, numberBox.center(), radius});
    }

    p.setPen(textColor);
    QFont font = p.font();
    font.setPixelSize(std::max(1, static_cast<int>(g)));
    p.setFont(font);
    p.drawText(numberBox, Qt::AlignCenter, QString::number(geometry.index + geometry.labelIndexOffset));

    p.setPen(solidPen(arrowColor, 2.5f));
    p.setBrush(arrowColor);
    const float s = clockwise ? -1.0f : 1.0f;
    const std::array<float, 2> bases = stacked ? std::array<float, 2>{30.0f, 150.0f} : std::array<float, 2>{0.0f, 180.0f};
    for (float base : bases) {
        p.save();
        p.translate(discCenter);
        p.rotate(clockwise ? base + 25.0f : base - 25.0f);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(-d / 2, -d / 2, d, d), 0, static_cast<int>(s * -800));
        p.setBrush(arrowColor);
        const QPointF head[3] = {{d / 2 - 3, 3.75 * s}, {d / 2, -3.75 * s}, {d / 2 + 3, 3.75 * s}};
        p.drawPolygon(head, 3);
        p.restore();
    }
}

int VehicleGeometryImageProvider::getHighlightedMotorIndexAtPos(const QSizeF &displaySize,
                                                                const QPointF &position) const
{
    const DrawingState &drawing = state();
    if (drawing.imageSize.width() < 1 || drawing.imageSize.height() < 1) {
        qWarning() << "Image size is not set, cannot scale position";
        return -1;
    }
    if (drawing.hitAreas.isEmpty()) {
        return -1;
    }
    const float ratioX = static_cast<float>(displaySize.width()) / drawing.imageSize.width();
    const float ratioY = static_cast<float>(displaySize.height()) / drawing.imageSize.height();
    const QPointF imagePosition(position.x() / ratioX, position.y() / ratioY);

    const MotorHitArea *found = nullptr;
    for (const MotorHitArea &area : drawing.hitAreas) {
        if (area.type != ActuatorGeometry::Type::Motor) {
            continue;
        }
        const QPointF delta = area.center - imagePosition;
        if (std::hypot(delta.x(), delta.y()) < area.radius) {
            if (found) {
                return -1;
            }
            found = &area;
        }
    }
    return found ? found->index : -1;
}

} // namespace GeometryImage
