// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>

// Widget tests need one QApplication; they run without a display, unless
// ORVEX_TEST_PLATFORM names the platform to draw on: under Wine (which hides
// QT_ variables from Windows programs) "windows" draws with the real
// Windows platform, its fonts and the program's carried font.
int main(int argc, char **argv)
{
    if (const QByteArray platform = qgetenv("ORVEX_TEST_PLATFORM"); !platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
