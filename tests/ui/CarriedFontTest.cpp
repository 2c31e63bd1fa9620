// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The font the Windows program carries in its resources: it loads, and each
// letter any caption of the window uses has the same width in it as in the
// system's Liberation Sans, the font in which the caption tests measure on
// Linux. So what those tests measure is what Windows users get.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QRawFont>
#include <QSet>

#include "ui/DesignFont.h"
#include "WindowHarness.h"

namespace orvex::windowtest {
namespace {

// Every character of every caption of the five pages.
QString captionCharacters()
{
    Machine machine;
    machine.plugPlayer();
    EXPECT_TRUE(machine.start());
    machine.makeEveryPage();
    QSet<QChar> seen;
    for (QWidget *control : machine.window().findChildren<QWidget *>()) {
        QString caption;
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            caption = button->text();
        else if (auto *frame = qobject_cast<QGroupBox *>(control))
            caption = frame->title();
        else if (auto *label = qobject_cast<QLabel *>(control))
            caption = label->text();
        for (QChar c : caption)
            seen.insert(c);
    }
    QString characters;
    for (QChar c : seen)
        characters += c;
    return characters;
}

TEST(CarriedFont, LoadsFromTheProgramsOwnResources)
{
    const QString family = ui::carriedFontFamily();
    if (family.isEmpty()
        && !QFile::exists(QStringLiteral(":/orvex-fonts/LiberationSans-Regular.ttf")))
        FAIL() << "the program's resources hold no carried font";
    if (family.isEmpty())
        GTEST_SKIP() << "this platform takes no application font (Qt's offscreen one on Windows)";
    EXPECT_EQ(family, QStringLiteral("Liberation Sans"));
}

// The width of each character of `characters` in `font`, in design units,
// unhinted: equal advances there are equal widths at every size and hinting.
QList<qreal> designWidths(const QRawFont &font, const QString &characters)
{
    QList<qreal> widths;
    for (QChar c : characters) {
        const auto glyphs = font.glyphIndexesForString(QString(c));
        if (glyphs.size() != 1 || glyphs.front() == 0) {
            widths << -1; // no glyph for this character
            continue;
        }
        widths << font.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics).front().x();
    }
    return widths;
}

TEST(CarriedFont, EveryCaptionLetterIsAsWideAsInTheFontsTheLinuxTestsMeasure)
{
    const QString characters = captionCharacters();
    ASSERT_GT(characters.size(), 40);
    constexpr qreal kSize = 2048;
    // What the caption tests measure in here, and what the Debian package
    // depends on (fonts-liberation, the older Liberation Sans).
    const QString debianFolder = QStringLiteral("/usr/share/fonts/truetype/liberation/");
    const struct
    {
        const char *carried;
        const char *debian;
        bool bold;
    } faces[] = { { "LiberationSans-Regular.ttf", "LiberationSans-Regular.ttf", false },
                  { "LiberationSans-Bold.ttf", "LiberationSans-Bold.ttf", true } };
    int compared = 0;
    for (const auto &face : faces) {
        QFile file(QStringLiteral(":/orvex-fonts/") + QString::fromLatin1(face.carried));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << face.carried;
        const QRawFont carried(file.readAll(), kSize);
        ASSERT_TRUE(carried.isValid()) << face.carried;
        const QList<qreal> carriedWidths = designWidths(carried, characters);
        EXPECT_FALSE(carriedWidths.contains(-1))
                << "a caption letter missing from " << face.carried;

        QList<QRawFont> others;
        QFont measured = ui::designFont();
        measured.setBold(face.bold);
        measured.setPixelSize(static_cast<int>(kSize));
        if (QFontInfo(measured).family() == QStringLiteral("Liberation Sans"))
            others << QRawFont::fromFont(measured);
        const QString debianFile = debianFolder + QString::fromLatin1(face.debian);
        if (QFile::exists(debianFile))
            others << QRawFont(debianFile, kSize);
        for (const QRawFont &other : others) {
            ASSERT_TRUE(other.isValid());
            const QList<qreal> widths = designWidths(other, characters);
            for (qsizetype i = 0; i < characters.size(); ++i)
                EXPECT_NEAR(carriedWidths[i], widths[i], 0.5)
                        << face.carried << " against " << other.familyName().toStdString() << " "
                        << other.styleName().toStdString() << ": '"
                        << QString(characters[i]).toStdString() << "'";
            ++compared;
        }
    }
    if (compared == 0)
        GTEST_SKIP() << "no system Liberation Sans to compare with here";
}

TEST(CarriedFont, TheLetterOfEveryFmSlotIsDrawnWithInk)
{
    // Without the carried font Wine drew no upper-case I: "France  nter", and
    // slot I without its letter.
    Machine machine;
    machine.plugPlayer();
    ASSERT_TRUE(machine.start());
    machine.window().showPage(ui::MainWindow::Page::FmPresets);
    auto *fmPage = machine.window().findChild<QWidget *>(QStringLiteral("Freq_FM"));
    ASSERT_NE(fmPage, nullptr);
    QWidget &page = *fmPage;
    if (!QFontDatabase::hasFamily(QFontInfo(page.font()).family()))
        GTEST_SKIP() << "no installed font here (Qt's offscreen platform under Wine)";
    const QColor background = page.palette().color(QPalette::Window);
    for (char letter = 'A'; letter <= 'T'; ++letter) {
        QLabel *label = nullptr;
        for (QLabel *candidate : page.findChildren<QLabel *>())
            if (candidate->text() == QString(QLatin1Char(letter)))
                label = candidate;
        ASSERT_NE(label, nullptr) << letter;
        const QImage image = label->grab().toImage();
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += QColor(image.pixel(x, y)) != background;
        EXPECT_GT(ink, 4) << "slot " << letter << " shows no letter";
    }
}

} // namespace
} // namespace orvex::windowtest
