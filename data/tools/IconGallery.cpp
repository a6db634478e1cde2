// Draws the default menu icon gallery: Data/galerie/icons/<n>.ico (16 by 16) and info.ini.
// Usage: zolvi_icon_gallery <output folder>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Draw = std::function<void(QPainter &)>;

// The shared palette: most helpers outline in kInk and fill sheets with kPaper, and the other four
// colours mark badges, arrows and fills, so changing one recolours every icon that uses it.
const QColor kInk(60, 60, 60);
const QColor kPaper(255, 255, 255);
const QColor kBlue(40, 100, 200);
const QColor kGreen(40, 150, 60);
const QColor kRed(200, 50, 40);
const QColor kYellow(235, 190, 40);

// Coordinates end in .5 so that the 1-pixel pen, centred on them, covers exactly one pixel row or
// column under antialiasing instead of blurring across two. The two lines at x 10.5 draw the
// folded corner. `fill` lets the script icon tint the sheet.
void page(QPainter &p, const QColor &fill = kPaper)
{
    QPainterPath path;
    path.moveTo(3.5, 1.5);
    path.lineTo(10.5, 1.5);
    path.lineTo(13.5, 4.5);
    path.lineTo(13.5, 14.5);
    path.lineTo(3.5, 14.5);
    path.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(fill);
    p.drawPath(path);
    p.drawLine(QPointF(10.5, 1.5), QPointF(10.5, 4.5));
    p.drawLine(QPointF(10.5, 4.5), QPointF(13.5, 4.5));
}

// Four grey rules at y 6, 8, 10 and 12 from x 5 to 11 fit inside the sheet drawn by page, which
// spans x 3.5 to 13.5. They must be drawn after page so that its fill does not cover them.
void lines(QPainter &p)
{
    p.setPen(QPen(QColor(150, 150, 150), 1));
    for (int y = 6; y <= 12; y += 2)
        p.drawLine(5, y, 11, y);
}

// The tag covers the lower-right 10 by 9 area (x 6 to 16, y 7 to 16), reaching the canvas's right
// and bottom edges. It is drawn last in each icon so that it sits over part of the symbol
// underneath. The text is white, bold, 8 pixels and centred, and the callers pass one or two
// characters.
void badge(QPainter &p, const QColor &color, const QString &text)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(6, 7, 10, 9), 2, 2);
    QFont f;
    f.setPixelSize(8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(6, 7, 10, 9), Qt::AlignCenter, text);
}

// `right` mirrors the arrow around x 8. Pointing right, the shaft runs from 3 to 13 and the head
// strokes go back to x 9; pointing left, it runs from 13 to 3 and goes back to x 7. Either way the
// head is 4 pixels long.
void arrow(QPainter &p, bool right, const QColor &color)
{
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal tip = right ? 13 : 3, tail = right ? 3 : 13, back = right ? 9 : 7;
    p.drawLine(QPointF(tail, 8), QPointF(tip, 8));
    p.drawLine(QPointF(tip, 8), QPointF(back, 4));
    p.drawLine(QPointF(tip, 8), QPointF(back, 12));
}

// Undo and redo mirror each other around x 8: the curve rises from (13,12) or (3,12) and ends at
// (4,7) or (12,7), where two short strokes form the head. The brush is cleared because drawPath
// would otherwise fill the open curve as if it were closed.
void curved(QPainter &p, bool redo)
{
    p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    if (redo) {
        path.moveTo(3, 12);
        path.cubicTo(3, 5, 10, 4, 12, 7);
        p.drawPath(path);
        p.drawLine(QPointF(12, 7), QPointF(13, 3));
        p.drawLine(QPointF(12, 7), QPointF(8, 7));
    } else {
        path.moveTo(13, 12);
        path.cubicTo(13, 5, 6, 4, 4, 7);
        p.drawPath(path);
        p.drawLine(QPointF(4, 7), QPointF(3, 3));
        p.drawLine(QPointF(4, 7), QPointF(8, 7));
    }
}

void circular(QPainter &p)
{
    p.setPen(QPen(kGreen, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree. This arc starts at the top (90°) and runs 270°
    // counterclockwise to the right side, which leaves the top-right quarter open. The head's two
    // strokes meet at (8, 2.5), the circle's top point.
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 90 * 16, 270 * 16);
    p.drawLine(QPointF(8, 2.5), QPointF(11, 0.5));
    p.drawLine(QPointF(8, 2.5), QPointF(11, 5));
}

// The top edge steps from y 3.5 at x 6.5 down to y 5.5 at x 7.5, which leaves a raised tab on the
// left. `color` has a default so that open and folder share the same yellow.
void folder(QPainter &p, const QColor &color = kYellow)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(color);
    QPainterPath path;
    path.moveTo(1.5, 3.5);
    path.lineTo(6.5, 3.5);
    path.lineTo(7.5, 5.5);
    path.lineTo(14.5, 5.5);
    path.lineTo(14.5, 13.5);
    path.lineTo(1.5, 13.5);
    path.closeSubpath();
    p.drawPath(path);
}

// The body is drawn first, then the white shutter at the top and the label at the bottom, so that
// the white parts cover the body.
void floppy(QPainter &p, const QColor &color = kBlue)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(color);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
}

// The 2-pixel pen is used for both the lens outline and the handle, which runs from just outside
// the lens at (9,9) to the corner.
void magnifier(QPainter &p)
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(200, 225, 255));
    p.drawEllipse(QRectF(2, 2, 8, 8));
    p.drawLine(QPointF(9, 9), QPointF(14, 14));
}

// The order matters: the paper tray, then the grey body over its lower part, then the output sheet
// over the body's bottom edge.
void printer(QPainter &p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(1.5, 6.5, 13, 6));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
}

// Red ellipses at the blade ends form the handles; the blades use a 1.5-pixel ink pen.
void scissors(QPainter &p)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(4, 2), QPointF(11, 11));
    p.drawLine(QPointF(12, 2), QPointF(5, 11));
    p.setPen(QPen(kRed, 1.5));
    p.drawEllipse(QRectF(1.5, 10.5, 4, 4));
    p.drawEllipse(QRectF(10.5, 10.5, 4, 4));
}

void clipboard(QPainter &p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(190, 140, 80));
    p.drawRect(QRectF(2.5, 2.5, 11, 12));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 5.5, 7, 8));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(5.5, 1.5, 5, 3));
}

// The second sheet is drawn after the first and filled white, so it hides the first sheet's
// lower-right corner and reads as lying on top.
void twoPages(QPainter &p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 1.5, 8, 10));
    p.drawRect(QRectF(6.5, 4.5, 8, 10));
}

// Works like badge, but fills a full 14-pixel circle and uses an 11-pixel font so that one letter
// fills the icon.
void circleText(QPainter &p, const QColor &color, const QString &text)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    QFont f;
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, text);
}

// Four 3-pixel strokes through the centre, at 0°, 45°, 90° and 135°, make eight teeth. save and
// restore make each rotation start from the unrotated painter; without them the angles would add
// up to 0, 45, 135 and 270, and the translation would shift everything drawn later. The grey disc
// then covers the strokes' middles, so only their ends show.
void gear(QPainter &p)
{
    p.setPen(QPen(kInk, 3));
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(8, 8);
        p.rotate(45 * i);
        p.drawLine(QPointF(-7, 0), QPointF(7, 0));
        p.restore();
    }
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(170, 170, 170));
    p.drawEllipse(QRectF(3, 3, 10, 10));
    p.setBrush(kPaper);
    p.drawEllipse(QRectF(6, 6, 4, 4));
}

// The outer circle, then a narrow ellipse for the meridian and a line for the equator. The brush
// is cleared first so that the inner ellipse does not refill the globe.
void globe(QPainter &p)
{
    p.setPen(QPen(kBlue, 1));
    p.setBrush(QColor(200, 225, 255));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
}

// Two quadratic curves with control points (8,1) and (8,15) meet at (1,8) and (15,8), giving an
// almond outline. The blue iris is drawn last so that it lies on top.
void eye(QPainter &p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    QPainterPath path;
    path.moveTo(1, 8);
    path.quadTo(8, 1, 15, 8);
    path.quadTo(8, 15, 1, 8);
    p.drawPath(path);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
}

// Round caps keep the 2.5-pixel strokes from ending in square corners at the icon's edges.
void cross(QPainter &p)
{
    p.setPen(QPen(kRed, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

// The hill polygon runs along the frame's bottom (y 13) and stops at x 14, inside the frame's
// right edge at 14.5, so it covers the sky and not the border.
void picture(QPainter &p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(200, 230, 255));
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    QPolygonF hill{{2, 13}, {7, 7}, {11, 11}, {14, 8}, {14, 13}};
    p.drawPolygon(hill);
    p.setBrush(kYellow);
    p.drawEllipse(QRectF(10, 4, 3, 3));
}

// A grey panel with two white fields at y 3.5 and 8.5, each 9 by 3.
void form(QPainter &p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(230, 230, 230));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3.5, 3.5, 9, 3));
    p.drawRect(QRectF(3.5, 8.5, 9, 3));
}

// An entry of the gallery: `name` is written to info.ini, and `draw` paints onto the icon's fresh
// 16 by 16 painter.
struct Icon
{
    const char *name;
    Draw draw;
};

// The order gives the indexes the menu and toolbar files use.
std::vector<Icon> gallery()
{
    // main numbers the icons from 0 in this order, so inserting or removing an entry renumbers
    // every later icon in both the .ico file names and info.ini. In saveall, the first floppy is
    // drawn shifted by (-1,-1) and the second by (+1,+1). The shifts cannot leak into other icons
    // because each icon gets a new painter.
    return {
        {"new", [](QPainter &p) { page(p); }},
        {"open", [](QPainter &p) { folder(p); arrow(p, true, kGreen); }},
        {"save", [](QPainter &p) { floppy(p); }},
        {"saveas", [](QPainter &p) { floppy(p); badge(p, kGreen, "?"); }},
        {"saveall", [](QPainter &p) { p.translate(-1, -1); floppy(p); p.translate(2, 2); floppy(p, kGreen); }},
        {"close", [](QPainter &p) { page(p); cross(p); }},
        {"print", [](QPainter &p) { printer(p); }},
        {"undo", [](QPainter &p) { curved(p, false); }},
        {"redo", [](QPainter &p) { curved(p, true); }},
        {"cut", [](QPainter &p) { scissors(p); }},
        {"copy", [](QPainter &p) { twoPages(p); }},
        {"paste", [](QPainter &p) { clipboard(p); }},
        {"find", [](QPainter &p) { magnifier(p); }},
        {"findnext", [](QPainter &p) { magnifier(p); badge(p, kGreen, ">"); }},
        {"replace", [](QPainter &p) { magnifier(p); badge(p, kRed, "ab"); }},
        {"preview", [](QPainter &p) { page(p); eye(p); }},
        {"browser", [](QPainter &p) { globe(p); }},
        {"config", [](QPainter &p) { gear(p); }},
        {"about", [](QPainter &p) { circleText(p, kBlue, "i"); }},
        {"quit", [](QPainter &p) { circleText(p, kRed, "x"); }},
        {"refresh", [](QPainter &p) { circular(p); }},
        {"next", [](QPainter &p) { arrow(p, true, kBlue); }},
        {"prev", [](QPainter &p) { arrow(p, false, kBlue); }},
        {"script", [](QPainter &p) { page(p, QColor(255, 250, 220)); badge(p, kGreen, "P"); }},
        {"megacopy", [](QPainter &p) { twoPages(p); badge(p, kBlue, "M"); }},
        {"megapaste", [](QPainter &p) { clipboard(p); badge(p, kBlue, "M"); }},
        {"picture", [](QPainter &p) { picture(p); }},
        {"form", [](QPainter &p) { form(p); }},
        {"folder", [](QPainter &p) { folder(p); }},
        {"html", [](QPainter &p) { page(p); badge(p, QColor(220, 110, 30), "<>"); }},
        {"text", [](QPainter &p) { page(p); lines(p); }},
        {"code", [](QPainter &p) { page(p); badge(p, kBlue, "{}"); }},
        {"selectall", [](QPainter &p) { page(p); p.fillRect(QRectF(4, 5, 9, 8), QColor(120, 160, 230)); }},
        {"reload", [](QPainter &p) { gear(p); badge(p, kGreen, "R"); }},
        {"exec", [](QPainter &p) { page(p); arrow(p, true, kGreen); }},
        {"css", [](QPainter &p) { page(p); badge(p, QColor(30, 130, 130), "#"); }},
        {"js", [](QPainter &p) { page(p); badge(p, QColor(200, 160, 0), "JS"); }},
        {"php", [](QPainter &p) { page(p); badge(p, QColor(110, 80, 160), "P"); }},
    };
}

} // namespace

// Exits with 2 on a wrong argument count and with 1 on any folder, icon or info.ini failure.
int main(int argc, char **argv)
{
    // drawText needs a GUI application for its fonts. The offscreen platform lets that application
    // start with no display; it is set unconditionally, so it overrides any platform in the
    // environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // mkpath also succeeds when the folder already exists, so a second run overwrites the earlier
    // icons.
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const std::vector<Icon> icons = gallery();
    for (size_t i = 0; i < icons.size(); ++i) {
        // An alpha format filled with transparent pixels keeps every pixel that no shape touches
        // transparent in the .ico.
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        // Antialiasing is what makes the .5 coordinates used by the helpers land on single pixels.
        p.setRenderHint(QPainter::Antialiasing);
        icons[i].draw(p);
        // Painting is ended before the image is handed to the writer.
        p.end();
        // The vector index is the file name: "new" goes to 0.ico, "open" to 1.ico, and so on.
        QImageWriter writer(out + QStringLiteral("/%1.ico").arg(i), "ico");
        if (!writer.write(image)) {
            // Stops at the first failed icon; the icons written before it stay in the folder and
            // no info.ini is written.
            std::fprintf(stderr, "cannot write icon %zu: %s\n", i, qPrintable(writer.errorString()));
            return 1;
        }
    }
    // Truncate removes the tail of a longer info.ini written earlier.
    QFile info(out + QStringLiteral("/info.ini"));
    if (!info.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write info.ini\n");
        return 1;
    }
    // Lines end in CR LF: first the count, then one "index=name" line per icon, such as "0=new".
    info.write(QStringLiteral("[IMAGES]\r\ncount=%1\r\n").arg(icons.size()).toLatin1());
    for (size_t i = 0; i < icons.size(); ++i)
        info.write(QStringLiteral("%1=%2\r\n").arg(i).arg(QLatin1String(icons[i].name)).toLatin1());
    // Fails with 1 when buffered data cannot be written.
    return info.flush() ? 0 : 1;
}
