// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick of the start-up benchmark: an empty Qt window of the editor's
// size and title, built with the same compiler flags, doing nothing else.
// With --text it shows one line of text, the least any window with words pays.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Paramètrage ORVEX firm. 3.296 (V2.0.)"));
    window.setFixedSize(457, 497);
    if (QApplication::arguments().contains(QStringLiteral("--text")))
        (new QLabel(QStringLiteral("Disque orvex trouvé :"), &window))->move(8, 176);
    window.show();
    return application.exec();
}
