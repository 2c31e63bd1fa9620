// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the program's icon into an icon theme folder: the SVG in
// scalable/apps and a PNG of every installed size in NxN/apps, all from the
// drawings the window itself uses.
#include <iostream>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include "ui/AppIcon.h"

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: orvex-export-icons THEME_FOLDER ICON_NAME\n";
        return 2;
    }
    const QString theme = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (const int size : { 16, 24, 32, 48, 64, 128, 256 }) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(theme).arg(size);
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!QDir().mkpath(folder) || !orvex::ui::appIconImage(size).save(path, "PNG")) {
            std::cerr << "orvex-export-icons: cannot write " << path.toStdString() << '\n';
            return 1;
        }
    }
    const QString folder = theme + QStringLiteral("/scalable/apps");
    QFile svg(folder + QLatin1Char('/') + name + QStringLiteral(".svg"));
    if (!QDir().mkpath(folder) || !svg.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || svg.write(orvex::ui::appIconSvg().toUtf8()) < 0 || !svg.flush()) {
        std::cerr << "orvex-export-icons: cannot write " << svg.fileName().toStdString() << '\n';
        return 1;
    }
    return 0;
}
