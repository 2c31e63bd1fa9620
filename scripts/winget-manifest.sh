#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the winget manifest of the per-user installer in its multi-file
# form: the version file, the installer file (nullsoft, for the current user,
# with the installer's SHA-256) and the default locale's (French).
#   winget-manifest.sh FOLDER VERSION INSTALLER INSTALLER_URL
set -euo pipefail
folder=$1 version=$2 installer=$3 url=$4
id=OrvexSettings.OrvexSettings
manifest_version=1.6.0
schema=https://aka.ms/winget-manifest
sha256=$(sha256sum "$installer" | cut -d' ' -f1 | tr a-f A-F)
rm -rf "$folder"
mkdir -p "$folder"

cat >"$folder/$id.yaml" <<END
# yaml-language-server: \$schema=$schema.version.$manifest_version.schema.json
PackageIdentifier: $id
PackageVersion: "$version"
DefaultLocale: fr-FR
ManifestType: version
ManifestVersion: $manifest_version
END

cat >"$folder/$id.installer.yaml" <<END
# yaml-language-server: \$schema=$schema.installer.$manifest_version.schema.json
PackageIdentifier: $id
PackageVersion: "$version"
InstallerLocale: fr-FR
Platform:
  - Windows.Desktop
MinimumOSVersion: 10.0.0.0
InstallerType: nullsoft
Scope: user
InstallModes:
  - interactive
  - silent
UpgradeBehavior: install
Commands:
  - orvexctl
Installers:
  - Architecture: x64
    InstallerUrl: $url
    InstallerSha256: $sha256
ManifestType: installer
ManifestVersion: $manifest_version
END

cat >"$folder/$id.locale.fr-FR.yaml" <<END
# yaml-language-server: \$schema=$schema.defaultLocale.$manifest_version.schema.json
PackageIdentifier: $id
PackageVersion: "$version"
PackageLocale: fr-FR
Publisher: orvex-settings
PublisherUrl: https://example.org/orvex-settings/
PackageName: Paramétrage ORVEX
PackageUrl: https://example.org/orvex-settings/
License: GPL-3.0-or-later
Copyright: © 2026 les développeurs d'orvex-settings
ShortDescription: Modifie les paramètres du baladeur ORVEX (firmware 3.296).
Description: |-
  Le contraste, la touche A<>B-Rec, les fréquences FM, l'égaliseur et les effets
  WOW-SRS-3D du baladeur ORVEX, dans une fenêtre ou avec orvexctl en ligne de
  commande ; chaque écriture garde l'état précédent.
Moniker: orvex-settings
Tags:
  - orvex
  - baladeur
ManifestType: defaultLocale
ManifestVersion: $manifest_version
END
echo "   winget manifest in $folder" >&2
