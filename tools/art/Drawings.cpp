#include "art/Drawings.h"

#include <QConicalGradient>
#include <QFile>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QtMath>
#include <cstdio>
#include <functional>
#include <vector>

namespace art {
namespace {

// The shared palette: dark slate ink on light tiles, one blue, one green.
const QColor kInk(43, 52, 64);
const QColor kInkSoft(92, 100, 112);
const QColor kBlueLight(92, 152, 228);
const QColor kBlueDark(24, 74, 160);
const QColor kGreenLight(70, 190, 80);
const QColor kGreenDark(16, 110, 40);
const QColor kYellow(255, 222, 0);

// Spectral colour of a wavelength in nanometres, for the drawings only.
QColor Spectral(double nm) {
    double r = 0, g = 0, b = 0;
    if (nm < 440) {
        r = (440 - nm) / 60;
        b = 1;
    } else if (nm < 490) {
        g = (nm - 440) / 50;
        b = 1;
    } else if (nm < 510) {
        g = 1;
        b = (510 - nm) / 20;
    } else if (nm < 580) {
        r = (nm - 510) / 70;
        g = 1;
    } else if (nm < 645) {
        r = 1;
        g = (645 - nm) / 65;
    } else {
        r = 1;
    }
    return QColor::fromRgbF(float(r), float(g), float(b));
}

// A horizontal spectrum from violet (t = 0) to red (t = 1).
QLinearGradient SpectrumGradient(QPointF from, QPointF to) {
    QLinearGradient g(from, to);
    for (int i = 0; i <= 20; ++i) {
        g.setColorAt(i / 20.0, Spectral(400 + i * 300.0 / 20));
    }
    return g;
}

// A closed colour wheel: the spectrum around the circle, closed through magenta.
QConicalGradient ColourWheel(QPointF centre, double angle) {
    QConicalGradient g(centre, angle);
    for (int i = 0; i <= 16; ++i) {
        g.setColorAt(i / 20.0, Spectral(660 - i * 260.0 / 16));
    }
    g.setColorAt(0.90, QColor(200, 0, 220));
    g.setColorAt(1.00, Spectral(660));
    return g;
}

// Screen pixels per picture pixel of the drawings being made: each picture is drawn at 1×, 2× and
// 3× from the same drawing code, which works in picture pixels throughout.
int g_scale = 1;

// An image of w × h picture pixels at the current scale.
QImage Sized(int w, int h, QImage::Format format) {
    QImage image(w * g_scale, h * g_scale, format);
    image.setDevicePixelRatio(g_scale);
    return image;
}

QImage Blank(int w, int h) {
    QImage image = Sized(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void Smooth(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// The light face every tool-bar picture stands on: a rounded tile lit from above.
void Tile(QPainter& p, const QRectF& r) {
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0.0, QColor(252, 252, 252));
    face.setColorAt(1.0, QColor(214, 218, 223));
    p.setPen(QPen(QColor(138, 144, 152), 1));
    p.setBrush(face);
    p.drawRoundedRect(r, 6, 6);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 5, 5);
}

const QRectF kTile51(2.5, 2.5, 46, 46);

QPen InkPen(double width, const QColor& colour = kInk) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A glassy ball: a colour fill, shaded towards the lower right, lit at the upper left.
void Ball(QPainter& p, QPointF c, double radius, const QBrush& fill) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(c, radius, radius);
    QRadialGradient shade(c + QPointF(-radius * 0.35, -radius * 0.35), radius * 1.5);
    shade.setColorAt(0.0, QColor(255, 255, 255, 0));
    shade.setColorAt(0.6, QColor(0, 0, 0, 0));
    shade.setColorAt(1.0, QColor(0, 0, 0, 110));
    p.setBrush(shade);
    p.drawEllipse(c, radius, radius);
    QRadialGradient light(c + QPointF(-radius * 0.4, -radius * 0.45), radius * 0.55);
    light.setColorAt(0.0, QColor(255, 255, 255, 230));
    light.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(light);
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, radius, radius);
}

void RainbowBall(QPainter& p, QPointF c, double radius) { Ball(p, c, radius, ColourWheel(c, 90)); }

// An angle bracket "<" (pointing left when `left`), its point at x = tipX.
void Bracket(QPainter& p, double tipX, double depth, bool left) {
    const double d = left ? depth : -depth;
    const QPointF pts[] = {{tipX + d, 15.5}, {tipX, 25.5}, {tipX + d, 35.5}};
    p.setPen(InkPen(3.2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(pts, 3);
}

QImage VisibleButton() {
    QImage image = Blank(51, 51);
    QPainter p(&image);
    Smooth(p);
    Tile(p, kTile51);
    Bracket(p, 9.5, 7, true);
    Bracket(p, 41.5, 7, false);
    RainbowBall(p, {25.5, 25.5}, 8.5);
    return image;
}

QImage FullButton() {
    QImage image = Blank(51, 51);
    QPainter p(&image);
    Smooth(p);
    Tile(p, kTile51);
    Bracket(p, 6.0, 6, true);
    Bracket(p, 11.5, 6, true);
    Bracket(p, 45.0, 6, false);
    Bracket(p, 39.5, 6, false);
    RainbowBall(p, {25.5, 25.5}, 7.0);
    return image;
}

// A lever switch seen from the front: the black-and-white mark above, the colour mark
// below, the lever pointing to one of them.
QImage Lever(bool on) {
    QImage image = Blank(51, 51);
    QPainter p(&image);
    Smooth(p);
    Tile(p, kTile51);

    // Black-and-white mark: a strip of grey steps from black to white.
    const QRectF mono(13.5, 6.5, 24, 6);
    for (int i = 0; i < 4; ++i) {
        const int v = i * 255 / 3;
        p.fillRect(QRectF(mono.x() + i * 6, mono.y(), 6, mono.height()), QColor(v, v, v));
    }
    p.setPen(QPen(kInkSoft, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(mono);
    // Colour mark: a spectrum strip.
    const QRectF colour(13.5, 38.5, 24, 6);
    p.fillRect(colour, SpectrumGradient(colour.topLeft(), colour.topRight()));
    p.drawRect(colour);

    // The plate and its slot.
    QLinearGradient plate(17, 0, 34, 0);
    plate.setColorAt(0.0, QColor(170, 176, 184));
    plate.setColorAt(0.5, QColor(236, 238, 241));
    plate.setColorAt(1.0, QColor(160, 166, 174));
    p.setPen(QPen(QColor(110, 116, 124), 1));
    p.setBrush(plate);
    p.drawRoundedRect(QRectF(17.5, 15.5, 16, 20), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 44, 50));
    p.drawRoundedRect(QRectF(23, 18, 5, 15), 2.5, 2.5);

    // The lever: a chrome bar from the pivot to a black knob.
    const QPointF pivot(25.5, 25.5);
    const QPointF knob(25.5, on ? 33.0 : 18.0);
    QLinearGradient chrome(22, 0, 29, 0);
    chrome.setColorAt(0.0, QColor(120, 126, 134));
    chrome.setColorAt(0.45, QColor(250, 250, 250));
    chrome.setColorAt(1.0, QColor(110, 116, 124));
    p.setPen(QPen(QColor(70, 74, 80), 1));
    p.setBrush(chrome);
    const double top = std::min(pivot.y(), knob.y());
    p.drawRoundedRect(QRectF(23, top, 5, std::abs(knob.y() - pivot.y())), 2, 2);
    p.setBrush(QColor(90, 96, 104));
    p.drawEllipse(pivot, 2.5, 2.5);
    Ball(p, knob, 5.0, QColor(36, 40, 48));
    return image;
}

// A magnifier with a plus (zoom in) or a minus (zoom out) in its glass.
QImage Magnifier(bool plus) {
    QImage image = Blank(51, 51);
    QPainter p(&image);
    Smooth(p);
    Tile(p, kTile51);
    const QPointF lens(21.5, 21.5);
    const double r = 11.5;
    // Handle first, so the rim covers its end.
    p.setPen(QPen(QColor(60, 42, 28), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(31, 31), QPointF(41, 41));
    p.setPen(QPen(QColor(140, 96, 60), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(31.5, 31.5), QPointF(40.5, 40.5));
    QRadialGradient glass(lens + QPointF(-4, -4), r * 1.4);
    glass.setColorAt(0.0, QColor(255, 255, 255));
    glass.setColorAt(1.0, QColor(178, 214, 242));
    p.setPen(QPen(kInk, 3));
    p.setBrush(glass);
    p.drawEllipse(lens, r, r);
    p.setPen(InkPen(3.2, kBlueDark));
    p.drawLine(lens + QPointF(-6, 0), lens + QPointF(6, 0));
    if (plus) p.drawLine(lens + QPointF(0, -6), lens + QPointF(0, 6));
    return image;
}

// Two slider tracks with their knobs: the options.
QImage SettingsButton() {
    QImage image = Blank(51, 51);
    QPainter p(&image);
    Smooth(p);
    Tile(p, kTile51);
    const double rows[] = {17.5, 33.5};
    const double knobs[] = {19.5, 32.5};
    for (int i = 0; i < 2; ++i) {
        const double y = rows[i];
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 66, 74));
        p.drawRoundedRect(QRectF(9, y - 2, 33, 4), 2, 2);
        p.setBrush(kBlueLight);
        p.drawRoundedRect(QRectF(9, y - 2, knobs[i] - 9, 4), 2, 2);
        QLinearGradient face(0, y - 7, 0, y + 7);
        face.setColorAt(0.0, QColor(255, 255, 255));
        face.setColorAt(1.0, QColor(176, 184, 194));
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(face);
        p.drawRoundedRect(QRectF(knobs[i] - 4, y - 7, 8, 14), 2, 2);
        p.setPen(QPen(kInkSoft, 1));
        p.drawLine(QPointF(knobs[i] - 1.5, y - 3), QPointF(knobs[i] - 1.5, y + 3));
        p.drawLine(QPointF(knobs[i] + 1.5, y - 3), QPointF(knobs[i] + 1.5, y + 3));
    }
    return image;
}

// A small letter i in a blue circle.
QImage InfoButton() {
    QImage image = Blank(51, 51);
    QPainter p(&image);
    Smooth(p);
    Tile(p, kTile51);
    const QPointF c(25.5, 25.5);
    QRadialGradient disc(c + QPointF(-4, -5), 18);
    disc.setColorAt(0.0, kBlueLight);
    disc.setColorAt(1.0, kBlueDark);
    p.setPen(QPen(QColor(16, 50, 110), 1.2));
    p.setBrush(disc);
    p.drawEllipse(c, 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(25.5, 17.5), 2.4, 2.4);
    QPainterPath stem;
    stem.moveTo(22.5, 22.0);
    stem.lineTo(27.5, 22.0);
    stem.lineTo(27.5, 32.0);
    stem.lineTo(29.5, 32.0);
    stem.lineTo(29.5, 34.5);
    stem.lineTo(21.5, 34.5);
    stem.lineTo(21.5, 32.0);
    stem.lineTo(23.5, 32.0);
    stem.lineTo(23.5, 24.5);
    stem.lineTo(22.5, 24.5);
    stem.closeSubpath();
    p.drawPath(stem);
    return image;
}

QPainterPath CentredText(const QString& text, const QFont& font, QPointF centre) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    path.translate(centre - box.center());
    return path;
}

// A green question mark.
QImage HelpButton() {
    QImage image = Blank(51, 51);
    QPainter p(&image);
    Smooth(p);
    Tile(p, kTile51);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(38);
    const QPainterPath mark = CentredText(QStringLiteral("?"), font, {25.5, 25.5});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPath(mark.translated(1.2, 1.2));
    QLinearGradient green(0, 10, 0, 42);
    green.setColorAt(0.0, kGreenLight);
    green.setColorAt(1.0, kGreenDark);
    p.setPen(QPen(QColor(10, 80, 28), 1.2));
    p.setBrush(green);
    p.drawPath(mark);
    return image;
}

// An upright exit sign: a green plate with a running figure leaving through a door.
QImage ExitButton() {
    QImage image = Blank(27, 51);
    QPainter p(&image);
    Smooth(p);
    Tile(p, QRectF(1.5, 2.5, 24, 46));
    const QRectF plate(4.5, 5.5, 18, 40);
    QLinearGradient green(plate.topLeft(), plate.bottomLeft());
    green.setColorAt(0.0, QColor(40, 170, 80));
    green.setColorAt(1.0, QColor(10, 110, 50));
    p.setPen(QPen(QColor(8, 80, 36), 1));
    p.setBrush(green);
    p.drawRoundedRect(plate, 2.5, 2.5);
    // The door: a white frame with a dark opening.
    p.setPen(QPen(Qt::white, 1.6));
    p.setBrush(QColor(8, 80, 36));
    p.drawRect(QRectF(8.5, 9.5, 10, 17));
    // The running figure in the doorway.
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(15.2, 12.6), 1.4, 1.4);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(14.2, 15.2), QPointF(12.8, 19.8));               // body
    const QPointF arms[] = {{11.0, 17.5}, {13.9, 16.0}, {16.6, 17.8}};  // arms
    p.drawPolyline(arms, 3);
    const QPointF legs[] = {{10.6, 24.0}, {12.8, 19.8}, {15.6, 21.6}, {16.2, 24.4}};
    p.drawPolyline(legs, 4);
    // An arrow pointing out, below the door.
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(8.5, 33.5), QPointF(17.5, 33.5));
    const QPointF head[] = {{14.0, 30.0}, {17.8, 33.5}, {14.0, 37.0}};
    p.drawPolyline(head, 3);
    // "EXIT" letters would be unreadable at this size; a white stripe stands for them.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawRoundedRect(QRectF(8.5, 40, 10, 2), 1, 1);
    return image;
}

QPainterPath Star(QPointF c, double outer, double inner, int points) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = -M_PI / 2 + i * M_PI / points;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// Brightness: a small star and a wedge widening from dim to bright. The drawing keeps to the
// upper 25 rows, the part of the picture its place on the tool bar shows.
QImage BrightnessSymbol() {
    QImage image = Blank(134, 28);
    QPainter p(&image);
    Smooth(p);
    p.setPen(QPen(QColor(170, 100, 0), 1));
    p.setBrush(QColor(255, 210, 40));
    p.drawPath(Star({10.5, 12.5}, 9, 3.8, 5));
    QPainterPath wedge;
    wedge.moveTo(24.5, 11.5);
    wedge.lineTo(131.5, 1.5);
    wedge.lineTo(131.5, 23.5);
    wedge.lineTo(24.5, 13.5);
    wedge.closeSubpath();
    QLinearGradient fill(24, 0, 132, 0);
    fill.setColorAt(0.0, QColor(40, 40, 44));
    fill.setColorAt(0.6, QColor(200, 190, 150));
    fill.setColorAt(1.0, QColor(255, 250, 215));
    p.setPen(QPen(QColor(70, 70, 76), 1));
    p.setBrush(fill);
    p.drawPath(wedge);
    return image;
}

// A white triangle in a blue ball, pointing left or right.
QImage ScrollArrow(bool left) {
    QImage image = Blank(20, 20);
    QPainter p(&image);
    Smooth(p);
    const QPointF c(10, 10);
    QRadialGradient disc(c + QPointF(-3, -3), 12);
    disc.setColorAt(0.0, kBlueLight);
    disc.setColorAt(1.0, kBlueDark);
    p.setPen(QPen(QColor(16, 50, 110), 1));
    p.setBrush(disc);
    p.drawEllipse(c, 9, 9);
    const double d = left ? 1 : -1;
    const QPointF tri[] = {{10 - 4.5 * d, 10}, {10 + 3 * d, 5}, {10 + 3 * d, 15}};
    p.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPolygon(tri, 3);
    return image;
}

// A few emission lines on black: the small spectrum icon of the Start picture and the
// program's icon.
void EmissionStrip(QPainter& p, const QRectF& r, double lineWidth) {
    p.fillRect(r, Qt::black);
    const double lines[] = {410, 434, 486, 589, 656};
    for (double nm : lines) {
        const double x = r.left() + (nm - 390) / (680 - 390) * r.width();
        p.fillRect(QRectF(x - lineWidth / 2, r.top(), lineWidth, r.height()), Spectral(nm));
    }
}

QImage StartPicture() {
    QImage image = Blank(111, 50);
    QPainter p(&image);
    Smooth(p);
    const QRectF strip(5.5, 11.5, 30, 27);
    EmissionStrip(p, strip, 2.2);
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(strip.adjusted(-0.5, -0.5, 0.5, 0.5));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(24);
    const QPainterPath word = CentredText(QStringLiteral("Start"), font, {73, 25});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawPath(word.translated(1, 1));
    p.setBrush(kInk);
    p.drawPath(word);
    return image;
}

// Yellow letters outlined in dark brown, with a soft shadow, legible on any colour.
void YellowTitle(QPainter& p, const QString& text, int pixelSize, QPointF centre) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(pixelSize);
    const QPainterPath path = CentredText(text, font, centre);
    p.setPen(QPen(QColor(0, 0, 0, 90), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawPath(path.translated(1.5, 1.5));
    p.setPen(QPen(QColor(70, 36, 0), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(kYellow);
    p.drawPath(path);
}

QImage Logo() {
    QImage image = Sized(192, 39, QImage::Format_RGB32);
    QPainter p(&image);
    Smooth(p);
    p.fillRect(image.rect(), SpectrumGradient({0, 0}, {192, 0}));
    // Deepen the ground towards the top and bottom so the letters stand out.
    QLinearGradient veil(0, 0, 0, 39);
    veil.setColorAt(0.0, QColor(20, 0, 40, 150));
    veil.setColorAt(0.5, QColor(20, 0, 40, 40));
    veil.setColorAt(1.0, QColor(20, 0, 40, 150));
    p.fillRect(image.rect(), veil);
    YellowTitle(p, QStringLiteral("Tarnevik 1.0"), 24, {96, 19.5});
    return image;
}

QPointF Polar(double radius, double degrees) {
    const double a = qDegreesToRadians(degrees);
    return {radius * std::cos(a), -radius * std::sin(a)};
}

// A pinwheel of five blades in the colours of the rainbow, turned by `angle` degrees
// (counter-clockwise), centred on the origin. Five blades, not six: a frame of the
// animation turns the wheel by 360/11 degrees, which must stay below half the angle
// between blades or the eye sees the blades turn backwards.
void Pinwheel(QPainter& p, double angle, double radius) {
    constexpr int kBlades = 5;
    constexpr double kSpan = 360.0 / kBlades;
    const QColor blades[kBlades] = {QColor(235, 30, 30), QColor(255, 215, 0), QColor(40, 190, 60),
                                    QColor(30, 110, 240), QColor(150, 50, 220)};
    for (int i = 0; i < kBlades; ++i) {
        const double a = angle + i * kSpan;
        QPainterPath blade;
        blade.moveTo(0, 0);
        blade.lineTo(Polar(radius, a));
        blade.quadTo(Polar(radius * 1.02, a + kSpan * 0.5), Polar(radius * 0.78, a + kSpan * 0.87));
        blade.quadTo(Polar(radius * 0.30, a + kSpan * 0.8), QPointF(0, 0));
        QRadialGradient fill(QPointF(0, 0), radius);
        fill.setColorAt(0.0, blades[i].darker(150));
        fill.setColorAt(0.55, blades[i]);
        fill.setColorAt(1.0, blades[i].lighter(125));
        p.setPen(QPen(QColor(30, 0, 50, 160), 0.8));
        p.setBrush(fill);
        p.drawPath(blade);
    }
}

// One frame of the rainbow emblem on a dark violet ground. `blur` leaves faint copies of
// the blades behind the turn, for the frames of the animation.
void EmblemFrame(QPainter& p, QPointF origin, double angle, bool blur) {
    const QRectF cell(origin, QSizeF(39, 39));
    QLinearGradient ground(cell.topLeft(), cell.bottomLeft());
    ground.setColorAt(0.0, QColor(60, 0, 90));
    ground.setColorAt(1.0, QColor(110, 20, 150));
    p.fillRect(cell, ground);
    QRadialGradient halo(cell.center(), 19);
    halo.setColorAt(0.0, QColor(255, 255, 255, 70));
    halo.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(cell, halo);
    p.save();
    p.translate(cell.center());
    constexpr double kRadius = 17;
    if (blur) {
        for (int i = 2; i >= 1; --i) {
            p.setOpacity(0.18 * (3 - i));
            Pinwheel(p, angle - i * 9, kRadius);
        }
        p.setOpacity(1.0);
    }
    Pinwheel(p, angle, kRadius);
    // The pin.
    QRadialGradient pin(QPointF(-0.8, -0.8), 3.2);
    pin.setColorAt(0.0, Qt::white);
    pin.setColorAt(1.0, QColor(170, 170, 180));
    p.setPen(QPen(QColor(40, 40, 50), 0.8));
    p.setBrush(pin);
    p.drawEllipse(QPointF(0, 0), 2.6, 2.6);
    p.restore();
}

QImage Emblem() {
    constexpr int kFrames = 12;
    QImage image = Sized(39 * kFrames, 39, QImage::Format_RGB32);
    QPainter p(&image);
    Smooth(p);
    p.setClipping(true);
    // Frame 0 is the rest frame; frames 1 to 11 make one full turn and loop.
    for (int f = 0; f < kFrames; ++f) {
        p.setClipRect(QRectF(39 * f, 0, 39, 39));
        const double angle = f == 0 ? 0 : (f - 1) * 360.0 / (kFrames - 1);
        EmblemFrame(p, QPointF(39 * f, 0), angle, f != 0);
    }
    return image;
}

// The program's icon: a rainbow over a dark violet ground, as on the title picture. Its shapes,
// for a square of `size` pixels; small icons get four broader bands instead of six.
struct IconShapes {
    explicit IconShapes(double side) : size(side) {
        const double s = size / 32.0;
        face = QRectF(0.5 * s, 0.5 * s, size - 1.0 * s, size - 1.0 * s);
        corner = 4 * s;
        const QColor bands[] = {QColor(255, 30, 30), QColor(255, 150, 0),  QColor(255, 240, 0),
                                QColor(40, 210, 60), QColor(30, 120, 255), QColor(150, 40, 230)};
        const bool large = size >= 32;
        const int count = large ? 6 : 4;
        bandWidth = large ? 2.5 * s : 3.0 * s;
        centre = QPointF(size / 2.0, size * 0.92);
        const double outer = size * 0.7;
        for (int i = 0; i < count; ++i) {
            const QColor colour = large ? bands[i] : bands[i == 0 ? 0 : i + 1];
            arcs.push_back({colour, outer - (i + 0.5) * bandWidth});
        }
    }
    struct Arc {
        QColor colour;
        double radius;
    };
    double size;
    QRectF face;
    double corner;
    double bandWidth;
    QPointF centre;
    std::vector<Arc> arcs;
    const QColor groundTop{60, 0, 90};
    const QColor groundBottom{120, 20, 160};
    const QColor outline{30, 0, 50};
};

QImage Icon(int size) {
    const IconShapes shapes(size);
    QImage image = Blank(size, size);
    QPainter p(&image);
    Smooth(p);
    QLinearGradient ground(shapes.face.topLeft(), shapes.face.bottomLeft());
    ground.setColorAt(0.0, shapes.groundTop);
    ground.setColorAt(1.0, shapes.groundBottom);
    p.setPen(QPen(shapes.outline, 1));
    p.setBrush(ground);
    p.drawRoundedRect(shapes.face, shapes.corner, shapes.corner);
    p.setClipRect(shapes.face.adjusted(1, 1, -1, -1));
    for (const IconShapes::Arc& arc : shapes.arcs) {
        p.setPen(QPen(arc.colour, shapes.bandWidth, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(shapes.centre, arc.radius, arc.radius);
    }
    return image;
}

// The same icon as a scalable drawing, as it is drawn at 256 pixels.
QByteArray IconSvg() {
    const IconShapes shapes(256);
    const auto number = [](double v) { return QByteArray::number(v, 'g', 6); };
    const QRectF clip = shapes.face.adjusted(1, 1, -1, -1);
    QByteArray svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg +=
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 256 256\">\n";
    svg += "  <title>Tarnevik</title>\n  <defs>\n";
    svg += "    <linearGradient id=\"ground\" x1=\"0\" y1=\"" + number(shapes.face.top()) +
           "\" x2=\"0\" y2=\"" + number(shapes.face.bottom()) +
           "\" gradientUnits=\"userSpaceOnUse\">\n";
    svg += "      <stop offset=\"0\" stop-color=\"" + shapes.groundTop.name().toLatin1() + "\"/>\n";
    svg += "      <stop offset=\"1\" stop-color=\"" + shapes.groundBottom.name().toLatin1() +
           "\"/>\n    </linearGradient>\n";
    svg += "    <clipPath id=\"face\"><rect x=\"" + number(clip.x()) + "\" y=\"" +
           number(clip.y()) + "\" width=\"" + number(clip.width()) + "\" height=\"" +
           number(clip.height()) + "\"/></clipPath>\n  </defs>\n";
    svg += "  <rect x=\"" + number(shapes.face.x()) + "\" y=\"" + number(shapes.face.y()) +
           "\" width=\"" + number(shapes.face.width()) + "\" height=\"" +
           number(shapes.face.height()) + "\" rx=\"" + number(shapes.corner) +
           "\" fill=\"url(#ground)\" stroke=\"" + shapes.outline.name().toLatin1() +
           "\" stroke-width=\"1\"/>\n";
    svg += "  <g clip-path=\"url(#face)\" fill=\"none\" stroke-width=\"" +
           number(shapes.bandWidth) + "\">\n";
    for (const IconShapes::Arc& arc : shapes.arcs) {
        svg += "    <circle cx=\"" + number(shapes.centre.x()) + "\" cy=\"" +
               number(shapes.centre.y()) + "\" r=\"" + number(arc.radius) + "\" stroke=\"" +
               arc.colour.name().toLatin1() + "\"/>\n";
    }
    svg += "  </g>\n</svg>\n";
    return svg;
}

// Saves under the picture's name, with "@2x" or "@3x" before the extension at those scales.
bool Save(const QImage& image, const QDir& out, const char* name, const char* format,
          int quality = -1) {
    QString file = QString::fromLatin1(name);
    if (g_scale > 1)
        file.insert(file.lastIndexOf(QLatin1Char('.')), QStringLiteral("@%1x").arg(g_scale));
    const QString path = out.filePath(file);
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

QImage TitlePicture() {
    QImage image = Sized(320, 200, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient ground(0, 0, 0, 200);
    ground.setColorAt(0.0, QColor(60, 0, 90));
    ground.setColorAt(1.0, QColor(120, 20, 160));
    p.fillRect(image.rect(), ground);

    // The rainbow: an arc of spectral bands under the title. Its inner edge stays above the
    // lower middle, where the splash and About windows write their texts on the plain ground.
    const QPointF centre(160, 262);
    for (int i = 0; i < 40; ++i) {
        const double nm = 780 - i * (400.0 / 40);
        QColor c = Spectral(nm);
        c.setAlphaF(0.9f);
        p.setPen(QPen(c, 1.6));
        const double radius = 178 - i * 1.0;
        p.drawEllipse(centre, radius, radius);
    }

    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(44);
    QPainterPath text;
    text.addText(0, 0, font, QStringLiteral("Tarnevik 1.0"));
    const QRectF box = text.boundingRect();
    text.translate(160 - box.center().x(), 58 - box.center().y());
    p.setPen(QPen(QColor(80, 40, 0), 3));
    p.drawPath(text.translated(2, 2));
    p.setPen(QPen(QColor(255, 240, 120), 1));
    p.setBrush(QColor(255, 220, 0));
    p.drawPath(text);
    p.end();
    return image;
}

bool DrawIcons(const QDir& out, const QString& name) {
    bool ok = true;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        if (!out.mkpath(folder)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(out.filePath(folder)));
            return false;
        }
        const QString path =
            out.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        ok = Save(Icon(size), QDir(), path.toLocal8Bit().constData(), "png") && ok;
    }
    const QString scalable = QStringLiteral("hicolor/scalable/apps");
    QFile svg(out.filePath(scalable + QLatin1Char('/') + name + QStringLiteral(".svg")));
    if (!out.mkpath(scalable) || !svg.open(QIODevice::WriteOnly) || svg.write(IconSvg()) < 0 ||
        !svg.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(svg.fileName()));
        return false;
    }
    return ok;
}

bool DrawAll(const QDir& out) {
    struct Picture {
        const char* name;
        std::function<QImage()> draw;
    };
    const Picture pictures[] = {
        {"btn_visible.png", VisibleButton},
        {"btn_full.png", FullButton},
        {"lever_on.png", [] { return Lever(true); }},
        {"lever_off.png", [] { return Lever(false); }},
        {"zoom_in.png", [] { return Magnifier(true); }},
        {"zoom_out.png", [] { return Magnifier(false); }},
        {"btn_options.png", SettingsButton},
        {"btn_about.png", InfoButton},
        {"btn_help.png", HelpButton},
        {"btn_exit.png", ExitButton},
        {"brightness.png", BrightnessSymbol},
        {"scroll_left.png", [] { return ScrollArrow(true); }},
        {"scroll_right.png", [] { return ScrollArrow(false); }},
        {"start.png", StartPicture},
        {"logo.png", Logo},
        {"emblem.png", Emblem},
        {"icon32.png", [] { return Icon(32); }},
        {"icon16.png", [] { return Icon(16); }},
    };
    bool ok = true;
    for (const int scale : {1, 2, 3}) {
        g_scale = scale;
        ok = Save(TitlePicture(), out, "title.jpg", "jpeg", 92) && ok;
        for (const Picture& picture : pictures) {
            ok = Save(picture.draw(), out, picture.name, "png") && ok;
        }
    }
    g_scale = 1;
    return ok;
}

}  // namespace art
