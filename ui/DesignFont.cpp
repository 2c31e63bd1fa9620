// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/DesignFont.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace orvex::ui {

namespace {

// The design's 8-point MS Sans Serif: the captions were laid out for its
// narrow letters, so where it is missing a sans serif of the same widths
// stands in, the first of these that is installed.
const QString kDesignFamily = QStringLiteral("MS Sans Serif");
const QStringList kStandIns { QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                              QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                              QStringLiteral("DejaVu Sans Condensed") };

// The resource files of the carried font, when the program is built with them.
const char *const kCarriedFiles[] = { ":/orvex-fonts/LiberationSans-Regular.ttf",
                                      ":/orvex-fonts/LiberationSans-Bold.ttf" };

QString systemStandIn()
{
    static const bool substituted = [] {
        QFont::insertSubstitutions(kDesignFamily, kStandIns);
        return true;
    }();
    (void)substituted;
    // The font Qt's substitution would end on, named at once: a missing family
    // makes every font load ask the system for its nearest fonts first.
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : QStringList { kDesignFamily } + kStandIns) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return kDesignFamily;
}

} // namespace

QString carriedFontFamily()
{
    static const QString family = [] {
        QString loaded;
        for (const char *file : kCarriedFiles) {
            if (!QFile::exists(QString::fromLatin1(file)))
                return QString();
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (id < 0 || families.isEmpty())
                return QString();
            loaded = families.front();
        }
        return loaded;
    }();
    return family;
}

QFont designFont()
{
    QString family;
#ifdef Q_OS_WIN
    family = carriedFontFamily();
#endif
    if (family.isEmpty())
        family = systemStandIn();
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

} // namespace orvex::ui
