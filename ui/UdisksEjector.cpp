// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/UdisksEjector.h"

#include <optional>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QMap>
#include <QVariantMap>

namespace {

using InterfaceProperties = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, InterfaceProperties>;

} // namespace

// The aliases mirror the reply of GetManagedObjects: object path, then interface name, then
// property name and value. The macro has to stand at global scope and before the registration in
// the constructor below.
Q_DECLARE_METATYPE(InterfaceProperties)
Q_DECLARE_METATYPE(ManagedObjects)

namespace orvex::ui {

namespace {

const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kManagerPath = QStringLiteral("/org/freedesktop/UDisks2");
const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");
// The daemon's own calls into a drive wait up to 25 s.
constexpr int kAnswerWaitMs = 40000;

// Lets /media/x/ and /media/x compare equal. The size test keeps the root directory as "/" and
// leaves an empty path alone.
QByteArray withoutTrailingSlash(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

// UDisks2 gives paths as NUL-terminated byte strings ("ay").
QList<QByteArray> byteStrings(const QVariant &value)
{
    QList<QByteArray> strings;
    // A missing property comes as an invalid variant, which does not convert, so the result is an
    // empty list.
    if (value.canConvert<QDBusArgument>())
        value.value<QDBusArgument>() >> strings;
    // QByteArray counts the terminator in its length, so a path that kept it would never equal the
    // wanted root.
    for (QByteArray &string : strings)
        if (string.endsWith('\0'))
            string.chop(1);
    return strings;
}

// Options for Unmount and PowerOff. With this flag, a call that needs authorization from the user
// fails instead of opening a prompt.
QVariantMap noQuestions()
{
    return { { QStringLiteral("auth.no_user_interaction"), true } };
}

EjectResult failureOf(const QDBusMessage &reply)
{
    const QString name = reply.errorName();
    // These errors mean that the bus or the service could not be reached, so no request was
    // carried out.
    if (name == QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown")
        || name == QStringLiteral("org.freedesktop.DBus.Error.NoServer")
        || name == QStringLiteral("org.freedesktop.DBus.Error.Disconnected"))
        return { EjectResult::Outcome::NoTool, {} };
    // Kept apart from a refusal: the daemon may still be working on the request when the wait
    // ends.
    if (name == QStringLiteral("org.freedesktop.DBus.Error.NoReply")
        || name == QStringLiteral("org.freedesktop.DBus.Error.Timeout"))
        return { EjectResult::Outcome::NoAnswer, {} };
    // The error name stands in when the daemon sent no message, so that the refusal still says
    // something.
    const QString said = reply.errorMessage().isEmpty() ? name : reply.errorMessage();
    return { EjectResult::Outcome::Refused, said.toStdString() };
}

// Lists the UDisks2 objects, unmounts the file system found at the root, then powers off its drive
// if it can be. A failure in the first two steps ends the attempt. The calls block the calling
// thread, each for up to 40 s, so three of them can take 120 s at worst.
class UdisksBusEjector : public Ejector
{
public:
    UdisksBusEjector()
    {
        // The inner map goes first, because the D-Bus signature of the outer one is built from
        // that of its values.
        qDBusRegisterMetaType<InterfaceProperties>();
        qDBusRegisterMetaType<ManagedObjects>();
    }

    EjectResult eject(const std::string &root) override
    {
        QDBusConnection bus = QDBusConnection::systemBus();
        if (!bus.isConnected())
            return { EjectResult::Outcome::NoTool, {} };
        const QDBusMessage listed = bus.call(
                QDBusMessage::createMethodCall(kService, kManagerPath,
                                               QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                               QStringLiteral("GetManagedObjects")),
                QDBus::Block, kAnswerWaitMs);
        if (listed.type() != QDBusMessage::ReplyMessage || listed.arguments().isEmpty())
            return failureOf(listed);
        ManagedObjects objects;
        listed.arguments().constFirst().value<QDBusArgument>() >> objects;

        // The file system mounted on the root; its block device's drive.
        const QByteArray wanted = withoutTrailingSlash(QByteArray::fromStdString(root));
        std::optional<QDBusObjectPath> block;
        // The search ends with the first object that has a matching mount point, as the condition
        // also tests block.
        for (auto object = objects.cbegin(); object != objects.cend() && !block; ++object) {
            // Objects without the file system interface, such as drives, have no mount points to
            // compare.
            const auto filesystem = object.value().find(kFilesystem);
            if (filesystem == object.value().cend())
                continue;
            for (const QByteArray &point :
                 byteStrings(filesystem->value(QStringLiteral("MountPoints"))))
                if (withoutTrailingSlash(point) == wanted)
                    block = object.key();
        }
        if (!block)
            return { EjectResult::Outcome::NotADisk, root };

        QDBusMessage unmount = QDBusMessage::createMethodCall(kService, block->path(), kFilesystem,
                                                              QStringLiteral("Unmount"));
        unmount << noQuestions();
        const QDBusMessage unmounted = bus.call(unmount, QDBus::Block, kAnswerWaitMs);
        // Must return before the power-off below, which would otherwise cut a drive whose file
        // system is still mounted.
        if (unmounted.type() != QDBusMessage::ReplyMessage)
            return failureOf(unmounted);

        // Unmounted, the drive may be unplugged; powering it off, where
        // the drive can be, spares it the abrupt loss of power.
        const QDBusObjectPath drive = objects.value(*block)
                                              .value(kBlock)
                                              .value(QStringLiteral("Drive"))
                                              .value<QDBusObjectPath>();
        // Each value() gives an empty default when its key is missing. A block device without a
        // known drive thus ends in an invalid CanPowerOff, which reads as false, and the step is
        // skipped.
        if (objects.value(drive).value(kDrive).value(QStringLiteral("CanPowerOff")).toBool()) {
            QDBusMessage powerOff = QDBusMessage::createMethodCall(kService, drive.path(), kDrive,
                                                                   QStringLiteral("PowerOff"));
            powerOff << noQuestions();
            (void)bus.call(powerOff, QDBus::Block, kAnswerWaitMs);
        }
        // The reply to PowerOff does not alter the result, since the file system is already
        // unmounted by then.
        return { EjectResult::Outcome::Ejected, {} };
    }
};

} // namespace

std::unique_ptr<Ejector> makeWindowEjector()
{
    return std::make_unique<UdisksBusEjector>();
}

} // namespace orvex::ui
