// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/HelpBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "ui/CommandLineTexts.h"

namespace orvex::ui {

// Builds the usage line, the description and a table of options as HTML, then shows them in a
// modal box and returns once it is closed.
void showHelpBox(const QString &description)
{
    namespace cli = text::commandLine;
    // Plain text is escaped before it enters the HTML; otherwise a value written in angle brackets
    // would vanish as an unknown tag.
    const auto cell = [](const char *text) { return QString::fromUtf8(text).toHtmlEscaped(); };
    QString rows;
    const struct
    {
        // Already HTML when stored here, while help stays plain until its row is built.
        QString option;
        const char *help;
    } options[] = {
        { QStringLiteral("--device ") + cell(cli::kDeviceValue), cli::kDeviceHelp },
        { QStringLiteral("--demo"), cli::kDemoHelp },
        { QStringLiteral("-h, --help"), cli::kHelpHelp },
        { QStringLiteral("-v, --version"), cli::kVersionHelp },
    };
    for (const auto &row : options)
        rows += QStringLiteral("<tr><td style=\"white-space: nowrap; padding-right: 12px\">%1</td>"
                               "<td>%2</td></tr>")
                        .arg(row.option, cell(row.help));
    QString text = description.toHtmlEscaped();
    // Done after escaping, which would otherwise turn the tags into visible text.
    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), QString(),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::RichText);
    // One arg() call fills all three places in a single pass, so a "%2" inside the description
    // stays as it is.
    box.setText(
            QStringLiteral("<p>%1</p><p>%2</p><br><table>%3</table>")
                    .arg(QString::fromUtf8(cli::kUsage).arg(program).toHtmlEscaped(), text, rows));
    box.exec();
}

} // namespace orvex::ui
