/*
 * Paints weather icons and keeps them as PNG bytes. png checks the code, looks in the cache and
 * calls draw only on a miss; draw composes each picture from the small helpers above it, on a
 * transparent 50 by 50 canvas. Later shapes cover earlier ones, so the order of the helper calls
 * matters.
 */
#include "icon_painter.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

namespace {

void sun(QPainter& p, QPointF centre, double r)
{
    p.setPen(QPen(QColor(250, 190, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
    // Eight rays, 45 degrees apart. With r = 11 each runs from 14 to 18 pixels off the centre. The
    // painter state is saved and restored around each, or the shifts and rotations would add up.
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(centre);
        p.rotate(45.0 * i);
        p.drawLine(QPointF(0, r + 3), QPointF(0, r + 7));
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 205, 60));
    p.drawEllipse(centre, r, r);
}

void moon(QPainter& p, QPointF centre, double r)
{
    QPainterPath disc, bite;
    disc.addEllipse(centre, r, r);
    // The circle cut away sits up and to the right, as y grows downwards, which leaves a crescent
    // open to the upper right.
    bite.addEllipse(centre + QPointF(r * 0.55, -r * 0.35), r * 0.85, r * 0.85);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 235, 200));
    p.drawPath(disc.subtracted(bite));
}

// The point at is near the base of the cloud, not its middle: at scale 1 the shape reaches 19
// pixels above it and 6 below.
void cloud(QPainter& p, QPointF at, double scale, QColor colour)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill); // overlapping puffs make one shape
    path.addEllipse(at + QPointF(-12, -2) * scale, 9 * scale, 8 * scale);
    path.addEllipse(at + QPointF(0, -8) * scale, 11 * scale, 11 * scale);
    path.addEllipse(at + QPointF(12, -2) * scale, 9 * scale, 8 * scale);
    path.addRoundedRect(QRectF(at + QPointF(-20, -4) * scale, at + QPointF(20, 6) * scale),
                        5 * scale, 5 * scale);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path.simplified());
}

void drops(QPainter& p, int count, QColor colour)
{
    // Three drops start at x = 15, 25 and 35, each slanting 3 pixels to the left on its way down.
    p.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < count; ++i) {
        const double x = 15 + i * 10;
        p.drawLine(QPointF(x, 36), QPointF(x - 3, 44));
    }
}

} // namespace

// Accepts 01 to 04, 09, 10, 11, 13 and 50, followed by d for day or n for night.
bool IconPainter::known_code(const QString& code)
{
    static const QRegularExpression known(QStringLiteral("^(0[1-4]|09|1[013]|50)[dn]$"));
    return known.match(code).hasMatch();
}

QByteArray IconPainter::png(const QString& code)
{
    // Tested before the lookup, so unknown codes never take up room in the cache.
    if (!known_code(code))
        return {};
    auto found = cache_.find(code);
    if (found == cache_.end())
        found = cache_.emplace(code, draw(code)).first;
    return found->second;
}

QByteArray IconPainter::draw(const QString& code)
{
    QImage image(k_size, k_size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const bool day = code.endsWith('d');
        const int kind = code.left(2).toInt();
        const QColor grey(170, 178, 190), dark(110, 118, 132), white(235, 238, 243);
        // Picks sun or moon by the last letter. Kinds that do not call it look the same by day and
        // by night.
        auto sky = [&](QPointF at, double r) { day ? sun(p, at, r) : moon(p, at, r); };
        switch (kind) {
        case 1: sky({25, 25}, 11); break;
        case 2: sky({18, 18}, 8); cloud(p, {29, 32}, 0.8, white); break;
        case 3: cloud(p, {25, 30}, 1.0, white); break;
        case 4: cloud(p, {20, 24}, 0.8, grey); cloud(p, {29, 32}, 0.9, white); break;
        case 9: cloud(p, {25, 24}, 1.0, grey); drops(p, 3, QColor(90, 150, 230)); break;
        case 10: sky({15, 14}, 7); cloud(p, {27, 26}, 0.9, grey); drops(p, 3, QColor(60, 120, 220)); break;
        case 11: {
            cloud(p, {25, 22}, 1.0, dark);
            // The bolt starts at y = 26, inside the cloud that reaches down to 28, so the two
            // shapes join.
            QPolygonF bolt({{27, 26}, {19, 38}, {25, 38}, {21, 48}, {33, 33}, {27, 33}, {31, 26}});
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 210, 40));
            p.drawPolygon(bolt);
            break;
        }
        case 13:
            cloud(p, {25, 22}, 1.0, grey);
            p.setPen(QPen(QColor(200, 225, 255), 2, Qt::SolidLine, Qt::RoundCap));
            for (double x : {15.0, 25.0, 35.0})
                for (int a = 0; a < 3; ++a) {
                    p.save();
                    p.translate(x, 40);
                    p.rotate(60.0 * a);
                    p.drawLine(QPointF(-4, 0), QPointF(4, 0));
                    p.restore();
                }
            break;
        default: // 50: mist
            p.setPen(QPen(grey, 3, Qt::SolidLine, Qt::RoundCap));
            // Lines at y = 14, 21, 28 and 35, alternately from x = 10 to 40 and from 14 to 36.
            for (int i = 0; i < 4; ++i)
                p.drawLine(QPointF(10 + (i % 2) * 4, 14 + i * 7), QPointF(40 - (i % 2) * 4, 14 + i * 7));
            break;
        }
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}
