// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/AppIcon.h"

#include <QColor>
#include <QPixmap>
#include <QTextStream>

namespace orvex::ui {

namespace {

// Our own drawing of the player: a dark body, a green screen showing a
// waveform, a silver control wheel and the earphone cord. Ten colours, drawn
// pixel by pixel at 32, and again at 16 and 24 where halving or scaling the
// 32 would blur it.
const char *const kPlayer32[] = { "32 32 10 1",
                                  ". c None",
                                  "b c #1C2F5E",
                                  "k c #000000",
                                  "g c #90E890",
                                  "d c #1E6B1E",
                                  "s c #C0C0C0",
                                  "a c #808080",
                                  "w c #FFFFFF",
                                  "r c #C03030",
                                  "o c #FF8000",
                                  "...................rrrrrrr......",
                                  "...................r.....rooo...",
                                  ".........kkkkkkkkkkrkkk...ooo...",
                                  "........kbbbbbbbbbbbbbbk..ooo...",
                                  "........kbddddddddddddbk...r....",
                                  "........kbdgggggggggggbk........",
                                  "........kbdgggggggggggbk........",
                                  "........kbdgddggggggdgbk........",
                                  "........kbddggdggggdgdbk........",
                                  "........kbdgggggggggggbk........",
                                  "........kbdggggdggdgggbk........",
                                  "........kbdgggggddggggbk........",
                                  "........kbdddddddgggggbk........",
                                  "........kbdgggggggggggbk........",
                                  "........kbbbbbbbbbbbbbbk........",
                                  "........kbbbbbbbbbbbbbbk........",
                                  "........kbbbbbbbbbbbbbbk........",
                                  "........kbbbbaakkaabbbbk........",
                                  "........kbbbaassssaabbbk........",
                                  "........kbbaassssssaabbk........",
                                  "........kbbassswwsssabbk........",
                                  "........kbbksswwwwsskbbk........",
                                  "........kbbksswwwwsskbbk........",
                                  "........kbbassswwsssabbk........",
                                  "........kbbaassssssaabbk........",
                                  "........kbbbaassssaabbbk........",
                                  "........kbbbbaakkaabbbbk........",
                                  "........kbbbbbbbbbbbbbbk........",
                                  "........kbbbbbbbbbbbbbbk........",
                                  ".........kkkkkkkkkkkkkk.........",
                                  "................................",
                                  "................................" };

// In an XPM the first string gives width, height, number of colours and characters per pixel: here
// 24 by 24, ten colours, one character each. Ten colour lines and 24 rows of 24 characters must
// follow. The compiler checks none of this, so the header has to change together with the rows.
const char *const kPlayer24[] = { "24 24 10 1",
                                  ". c None",
                                  "b c #1C2F5E",
                                  "k c #000000",
                                  "g c #90E890",
                                  "d c #1E6B1E",
                                  "s c #C0C0C0",
                                  "a c #808080",
                                  "w c #FFFFFF",
                                  "r c #C03030",
                                  "o c #FF8000",
                                  "..............rrrrr.....",
                                  ".......kkkkkkkrkk.rooo..",
                                  "......kbbbbbbbbbbk.ooo..",
                                  "......kbddddddddbk.ooo..",
                                  "......kbdgggggggbk..r...",
                                  "......kbdgdgggdgbk......",
                                  "......kbddgdgdggbk......",
                                  "......kbdgggdgggbk......",
                                  "......kbdgggggggbk......",
                                  "......kbdddddgggbk......",
                                  "......kbbbbbbbbbbk......",
                                  "......kbbbbbbbbbbk......",
                                  "......kbbbakkabbbk......",
                                  "......kbbassssabbk......",
                                  "......kbasswwssabk......",
                                  "......kbkswwwwskbk......",
                                  "......kbkswwwwskbk......",
                                  "......kbasswwssabk......",
                                  "......kbbassssabbk......",
                                  "......kbbbakkabbbk......",
                                  "......kbbbbbbbbbbk......",
                                  ".......kkkkkkkkkk.......",
                                  "........................",
                                  "........................" };

// The strings stand three to a source line, so the rows read across before down; the first row of
// pixels follows the colour "o". All three drawings give the same letters the same colours, so a
// changed colour has to be changed in each of them.
const char *const kPlayer16[] = { "16 16 10 1",       ". c None",         "b c #1C2F5E",
                                  "k c #000000",      "g c #90E890",      "d c #1E6B1E",
                                  "s c #C0C0C0",      "a c #808080",      "w c #FFFFFF",
                                  "r c #C03030",      "o c #FF8000",      "..........rrrr..",
                                  ".....kkkkrk..oo.", "....kbbbbbbk.oo.", "....kbddddbk..r.",
                                  "....kbdgggbk....", "....kbdgdgbk....", "....kbddgdbk....",
                                  "....kbddddbk....", "....kbbbbbbk....", "....kbassabk....",
                                  "....kbswwsbk....", "....kbswwsbk....", "....kbassabk....",
                                  "....kbbbbbbk....", ".....kkkkkk.....", "................" };

// Pairs a drawing with its side in pixels, so that appIconImage() can choose one without parsing
// the XPM.
struct Drawing
{
    // Must equal the width and height in the XPM's own header: the scaling below counts on the
    // factor between this and the requested size being a whole number.
    int size;
    // Points to the first string of a static array. No length is kept, since the XPM header tells
    // the reader how many strings follow.
    const char *const *xpm;
};

// Largest first: a size is drawn from the largest drawing it is a multiple of.
const Drawing kDrawings[] = { { 32, kPlayer32 }, { 24, kPlayer24 }, { 16, kPlayer16 } };

} // namespace

// The first drawing whose size divides `size` wins. 96 is a multiple of all three and takes the
// 32, three times enlarged; 48 leaves 16 over from 32 and takes the 24 doubled; 80 fits neither 32
// nor 24 and takes the 16 five times; 20 fits none.
QImage appIconImage(int size)
{
    for (const Drawing &drawing : kDrawings) {
        // The sign has to be tested as well, since the remainder is also zero for a size of 0 or
        // -32.
        if (size > 0 && size % drawing.size == 0) {
            // ARGB32 gives each pixel its own alpha, so the XPM colour "None" becomes alpha 0,
            // which appIconSvg() tests for.
            const QImage image = QImage(drawing.xpm).convertToFormat(QImage::Format_ARGB32);
            // Every pixel becomes a square of whole pixels: no blending, no blur.
            return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        }
    }
    // Callers can tell this case by isNull().
    return {};
}

// Works on a QImage and text alone, so unlike appIcon() it needs no running GUI application.
QString appIconSvg()
{
    // The 32 x 32 drawing as squares on a 32-unit grid; each run of one
    // colour along a row is one rectangle.
    const QImage image = appIconImage(32);
    QString svg;
    QTextStream out(&svg);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 "
           "32\""
        << " shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < image.height(); ++y) {
        // The loop has no step of its own: x jumps to the end of each run. In the top row, 19
        // transparent pixels are passed over, then seven red ones become one rectangle at x 19
        // with width 7, and the last six are passed over again.
        for (int x = 0; x < image.width();) {
            const QRgb colour = image.pixel(x, y);
            int end = x + 1;
            // The width is tested first, so pixel() is never asked for a column beyond the row.
            while (end < image.width() && image.pixel(end, y) == colour)
                ++end;
            // Transparent runs are measured but not written, which leaves the background open.
            // Every other colour of the drawing is opaque, so name(), which gives only red, green
            // and blue, loses nothing.
            if (qAlpha(colour) != 0)
                out << "  <rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
                    << "\" height=\"1\" fill=\"" << QColor(colour).name() << "\"/>\n";
            // `end` is at least x + 1, so each pass moves on and the loop ends, even where a run
            // is one pixel long.
            x = end;
        }
    }
    out << "</svg>\n";
    return svg;
}

// QPixmap needs a QGuiApplication, so call this only once the application object exists.
QIcon appIcon()
{
    QIcon icon;
    // Each size asked for here is a drawing's own, and no larger drawing divides it, so all three
    // go in unscaled: 24 leaves a remainder with 32, and 16 does with both 32 and 24. A drawing
    // added to the table is picked up here as well.
    for (const Drawing &drawing : kDrawings)
        icon.addPixmap(QPixmap::fromImage(appIconImage(drawing.size)));
    return icon;
}

} // namespace orvex::ui
