// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/Messages.h"

namespace orvex::text {

std::string reason(const Error &error)
{
    switch (error.code) {
    case ErrorCode::NotFound:
        return "le fichier est introuvable (l'orvex a-t-il été débranché ?)";
    case ErrorCode::AccessDenied:
        return "l'accès au fichier est refusé";
    case ErrorCode::ReadOnlyMedium:
        return "le disque est protégé en écriture";
    case ErrorCode::NoMedium:
        return "le disque n'est pas prêt ou a été retiré";
    case ErrorCode::TooLarge:
        return "le fichier est trop grand";
    case ErrorCode::ShortWrite:
        return "l'écriture est restée incomplète";
    case ErrorCode::Mismatch:
        return "la relecture ne correspond pas à ce qui a été écrit";
    case ErrorCode::Exists:
        return "le fichier existe déjà";
    case ErrorCode::Busy:
        return "le fichier est ouvert par un autre programme";
    case ErrorCode::Io:
        break;
    }
    return "erreur d'entrée-sortie";
}

std::string signedNumber(long long number)
{
    std::string field = number >= 0 ? " " : "";
    field += std::to_string(number);
    return field;
}

} // namespace orvex::text
