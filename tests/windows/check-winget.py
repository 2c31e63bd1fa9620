#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the winget manifest scripts/package-windows.sh writes beside the
installer: the three files of the multi-file form, named after the package,
each with the fields winget requires of its kind, one package and version
across them, and an installer entry that is the per-user nullsoft installer
with the SHA-256 of the installer made beside it.

    check-winget.py MANIFEST_FOLDER INSTALLER VERSION
"""
import hashlib
import os
import re
import sys

import yaml

REQUIRED = {
    "version": ["PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType", "ManifestVersion"],
    "installer": ["PackageIdentifier", "PackageVersion", "Installers", "ManifestType", "ManifestVersion"],
    "defaultLocale": ["PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher", "PackageName",
                      "License", "ShortDescription", "ManifestType", "ManifestVersion"],
}
IDENTIFIER = re.compile(r"^[^.\s\\/:*?\"<>|\x01-\x1f]{1,32}(\.[^.\s\\/:*?\"<>|\x01-\x1f]{1,32}){1,7}$")


def main() -> int:
    folder, installer, version = sys.argv[1:4]
    failures = []
    manifests = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), encoding="utf-8") as text:
            manifest = yaml.safe_load(text)
        kind = manifest.get("ManifestType")
        if kind not in REQUIRED or kind in manifests:
            failures.append(f"{name}: ManifestType {kind!r} is not one of the three, or comes twice")
            continue
        manifests[kind] = (name, manifest)
        for field in REQUIRED[kind]:
            if manifest.get(field) in (None, "", []):
                failures.append(f"{name}: no {field}")
        if not re.fullmatch(r"1\.\d+\.\d+", str(manifest.get("ManifestVersion", ""))):
            failures.append(f"{name}: ManifestVersion {manifest.get('ManifestVersion')!r}")
    if sorted(manifests) != sorted(REQUIRED):
        failures.append(f"the folder holds {sorted(manifests)}, not the version, installer and default locale")

    identifiers = {m["PackageIdentifier"] for _, m in manifests.values()}
    versions = {str(m["PackageVersion"]) for _, m in manifests.values()}
    if len(identifiers) != 1 or not IDENTIFIER.match(next(iter(identifiers), "")):
        failures.append(f"the package identifiers {sorted(identifiers)}")
    if versions != {version}:
        failures.append(f"the versions {sorted(versions)}, not {version}")
    identifier = next(iter(identifiers), "")
    locale = manifests.get("defaultLocale", ("", {}))[1].get("PackageLocale")
    expected_names = {"version": f"{identifier}.yaml", "installer": f"{identifier}.installer.yaml",
                      "defaultLocale": f"{identifier}.locale.{locale}.yaml"}
    for kind, (name, _) in manifests.items():
        if name != expected_names[kind]:
            failures.append(f"{name}: a {kind} manifest is named {expected_names[kind]}")
    if "version" in manifests and manifests["version"][1].get("DefaultLocale") != locale:
        failures.append(f"DefaultLocale is not the default locale's PackageLocale {locale!r}")

    if "installer" in manifests:
        name, manifest = manifests["installer"]
        with open(installer, "rb") as data:
            sha256 = hashlib.sha256(data.read()).hexdigest().upper()
        entries = manifest.get("Installers") or []
        if len(entries) != 1:
            failures.append(f"{name}: {len(entries)} installers, not 1")
        for entry in entries:
            merged = {**manifest, **entry}
            for field, expected in (("InstallerType", "nullsoft"), ("Scope", "user"), ("Architecture", "x64"),
                                    ("InstallerSha256", sha256)):
                if str(merged.get(field)) != expected:
                    failures.append(f"{name}: {field} is {merged.get(field)!r}, not {expected!r}")
            url = str(entry.get("InstallerUrl", ""))
            if not url.startswith("https://") or not url.endswith("/" + os.path.basename(installer)):
                failures.append(f"{name}: InstallerUrl {url!r} does not name {os.path.basename(installer)}")
    for failure in failures:
        print(f"winget manifest: {failure}")
    if not failures:
        print(f"winget manifest: {identifier} {version}, three files, SHA-256 {sha256[:12]}…")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
