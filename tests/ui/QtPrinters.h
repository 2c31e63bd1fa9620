// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// GoogleTest prints Qt's strings as their text, quoted, so that a failed
// comparison shows what the window said rather than the object's bytes.
// Every test file of the window's suite includes this, through its harness
// or directly, so that all of them print alike.
#include <ostream>

#include <QString>
#include <QStringList>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '{';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        *out << (i ? ", " : " ");
        PrintTo(texts.at(i), out);
    }
    *out << (texts.isEmpty() ? "}" : " }");
}
