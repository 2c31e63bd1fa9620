// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SingleWindow.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>
#include <QWidget>

#ifdef ORVEX_LOCAL_SOCKETS
#include <QLocalServer>
#include <QLocalSocket>
#endif
#ifdef Q_OS_WIN
#include <QWinEventNotifier>

#include "platform/SingleInstance.h"
#endif

namespace orvex::ui {

namespace {

[[maybe_unused]] constexpr int kAnswerMilliseconds = 1000;

} // namespace

SingleWindow::SingleWindow(QWidget &window) : m_window(window) { }

SingleWindow::~SingleWindow() = default;

QString SingleWindow::userAndPlayer(const std::string &playerKey)
{
    // The home folder tells the users apart; the name stays short for the
    // socket's path.
    const QByteArray who = QDir::homePath().toUtf8() + '\n' + QByteArray::fromStdString(playerKey);
    return QString::fromLatin1(
            QCryptographicHash::hash(who, QCryptographicHash::Sha256).toHex().left(24));
}

QString SingleWindow::serverName(const std::string &playerKey)
{
    // The socket lies in the user's own runtime folder rather than in the
    // temporary one, which may differ from one start to the next and is no
    // place to leave a socket in.
    const QString name = QStringLiteral("orvex-settings-") + userAndPlayer(playerKey);
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? name : QDir(runtime).filePath(name);
}

bool SingleWindow::claim(const std::string &playerKey)
{
#ifdef ORVEX_LOCAL_SOCKETS
    const QString name = serverName(playerKey);
    QLocalSocket other;
    other.connectToServer(name);
    if (other.waitForConnected(kAnswerMilliseconds)) {
        other.write("forward\n");
        other.waitForBytesWritten(kAnswerMilliseconds);
        other.disconnectFromServer();
        return false;
    }
    // A socket left by a program that was killed answers no one.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name))
        return true; // the window opens; a later program opens its own
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *asking = m_server->nextPendingConnection()) {
            connect(asking, &QLocalSocket::disconnected, asking, &QObject::deleteLater);
            bringForward();
        }
    });
#elif defined(Q_OS_WIN)
    m_instance = std::make_unique<SingleInstance>(userAndPlayer(playerKey).toStdString());
    if (!m_instance->held()) {
        m_instance->wakeHolder();
        return false;
    }
    if (m_instance->wakeHandle()) {
        m_notifier = std::make_unique<QWinEventNotifier>(m_instance->wakeHandle());
        connect(m_notifier.get(), &QWinEventNotifier::activated, this, &SingleWindow::bringForward);
    }
#else
    (void)playerKey;
#endif
    return true;
}

void SingleWindow::bringForward()
{
    m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
}

} // namespace orvex::ui
