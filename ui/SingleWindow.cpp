// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SingleWindow.h"

#include <QCryptographicHash>
#include <QDir>
#include <QWidget>
#ifdef Q_OS_WIN
#include <QWinEventNotifier>
#else
#include <QSocketNotifier>
#endif

#include "platform/SingleInstance.h"

namespace orvex::ui {

// Keeps one window per user and player, and brings it forward when a later program asks. claim()
// tries to take the name built by userAndPlayer(): if another holds it, that holder is woken and
// the caller gets false; otherwise the instance is kept and a notifier on its wake-ups leads to
// bringForward().
SingleWindow::SingleWindow(QWidget &window) : m_window(window) { }

SingleWindow::~SingleWindow() = default;

QString SingleWindow::userAndPlayer(const std::string &playerKey)
{
    // The home folder tells the users apart; the name stays short.
    const QByteArray who = QDir::homePath().toUtf8() + '\n' + QByteArray::fromStdString(playerKey);
    // 24 hex digits keep 96 of the hash's 256 bits, the same length for any home path or key.
    return QString::fromLatin1(
            QCryptographicHash::hash(who, QCryptographicHash::Sha256).toHex().left(24));
}

bool SingleWindow::claim(const std::string &playerKey)
{
    m_instance = std::make_unique<SingleInstance>(userAndPlayer(playerKey).toStdString());
    if (!m_instance->held()) {
        m_instance->wakeHolder();
        return false;
    }
#ifdef Q_OS_WIN
    if (m_instance->wakeHandle()) {
        m_notifier = std::make_unique<QWinEventNotifier>(m_instance->wakeHandle());
        connect(m_notifier.get(), &QWinEventNotifier::activated, this, &SingleWindow::bringForward);
    }
#else
    // Without a descriptor the claim still succeeds; the window just gets no wake-ups.
    if (m_instance->wakeDescriptor() >= 0) {
        m_notifier = std::make_unique<QSocketNotifier>(m_instance->wakeDescriptor(),
                                                       QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
            if (m_instance->takeWakeUps() > 0)
                bringForward();
        });
    }
#endif
    return true;
}

void SingleWindow::bringForward()
{
    // Brings back a minimized window, which raise() alone would not do.
    m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
}

} // namespace orvex::ui
