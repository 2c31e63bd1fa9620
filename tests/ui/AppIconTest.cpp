// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The icon at every size the icon theme gets: square, sharp (no pixel mixes
// two colours of the drawing) and, as SVG, the same picture as the PNGs.
#include <gtest/gtest.h>

#include <set>

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QXmlStreamReader>

#include "ui/AppIcon.h"
#include "QtPrinters.h"

namespace {

using orvex::ui::appIconImage;

// Checks the icon drawing by comparing images pixel for pixel. A helper reduces an image to the
// set of its distinct pixel values, and the colours of the 32 pixel drawing serve as the palette
// the other sizes must stay within. Larger sizes are shrunk back to the small drawings, the SVG is
// painted by a small reader written here, and the images of the .ico are decoded one by one; each
// result must equal what appIconImage returns for that size.
std::set<QRgb> coloursOf(const QImage &image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

TEST(AppIcon, EveryInstalledSizeIsDrawnWithTheDrawingsOwnColoursOnly)
{
    const std::set<QRgb> palette = coloursOf(appIconImage(32));
    ASSERT_GE(palette.size(), 10u);
    for (const int size : { 16, 24, 32, 48, 64, 128, 256 }) {
        SCOPED_TRACE(size);
        const QImage image = appIconImage(size);
        ASSERT_EQ(image.size(), QSize(size, size));
        for (const QRgb colour : coloursOf(image)) {
            // A blended edge would show as partial alpha, so a pixel is either absent or fully
            // opaque. Only opaque pixels are looked up in the palette.
            EXPECT_TRUE(qAlpha(colour) == 0 || qAlpha(colour) == 255) << std::hex << colour;
            if (qAlpha(colour) == 255) {
                EXPECT_TRUE(palette.count(colour)) << "a blended colour " << std::hex << colour;
            }
        }
    }
}

TEST(AppIcon, LargeSizesAreTheSmallDrawingsWithWholePixelSquares)
{
    // The fast transformation copies source pixels without mixing them, so shrinking 48 to 24
    // takes one pixel from each 2 by 2 square.
    EXPECT_EQ(appIconImage(48).scaled(24, 24, Qt::IgnoreAspectRatio, Qt::FastTransformation),
              appIconImage(24));
    EXPECT_EQ(appIconImage(256).scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation),
              appIconImage(32));
    // A size with no drawing of its own gives a null image, not a scaled one.
    EXPECT_TRUE(appIconImage(20).isNull());
}

TEST(AppIcon, TheSvgPaintsTheSamePixelsAsThe32PixelDrawing)
{
    // QImage equality also compares the format, so this one has to match that of appIconImage.
    QImage painted(32, 32, QImage::Format_ARGB32);
    painted.fill(Qt::transparent);
    QPainter painter(&painted);
    QXmlStreamReader svg(orvex::ui::appIconSvg());
    int rects = 0;
    while (!svg.atEnd()) {
        svg.readNext();
        if (svg.isStartElement() && svg.name() == QStringLiteral("rect")) {
            const auto a = svg.attributes();
            painter.fillRect(a.value("x").toInt(), a.value("y").toInt(), a.value("width").toInt(),
                             a.value("height").toInt(), QColor(a.value("fill").toString()));
            ++rects;
        } else if (svg.isStartElement() && svg.name() != QStringLiteral("svg")) {
            // An element this loop cannot paint would otherwise be dropped in silence.
            ADD_FAILURE() << "unexpected element " << svg.name().toString().toStdString();
        }
    }
    painter.end();
    // atEnd() also becomes true on malformed XML, so the error has to be asked for separately.
    ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_GT(rects, 0);
    EXPECT_EQ(painted, appIconImage(32));
}

} // namespace

TEST(AppIcon, TheWindowsIconHoldsEachSizeAsTheWindowDrawsIt)
{
    // The .ico in the tree, made by scripts/make-windows-icon.sh: a drawing
    // changed without it made again shows here.
    QImageReader reader(QStringLiteral(ORVEX_WINDOWS_ICON), "ico");
    if (!QImageReader::supportedImageFormats().contains("ico") || !reader.canRead())
        GTEST_SKIP() << "no ICO reader or no icon file here (a static Qt under Wine)";
    QList<int> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage stored = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(stored.isNull()) << i;
        sizes << stored.width();
        EXPECT_EQ(stored, appIconImage(stored.width())) << stored.width() << " pixels";
    }
    // The .ico carries neither 64 nor 128, though both are drawn.
    EXPECT_EQ(sizes, (QList<int> { 16, 24, 32, 48, 256 }));
}
