#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the notices that go with the Windows program into OUT_FOLDER:

  LICENCE.txt              the program's licence (GPL-3.0-or-later)
  licences/index.txt       every component the executable holds, its licence
                           and the file with its notice
  licences/*.txt           those notices: Qt's LGPL-3.0 (and the GPL-3.0 it
                           builds on), each library bundled in the Qt modules
                           we build, listed from their qt_attribution.json,
                           the MinGW-w64 runtime and winpthreads, the GCC
                           runtime and the carried Liberation Sans font

  windows-notices.py OUT_FOLDER QT_SOURCE_TARBALL QT_VERSION

QT_SOURCE_TARBALL is Debian's qt6-base .orig.tar.xz the Qt build used.
With --list it prints only the notice files' names, one a line, for the
checks of the zip and the installer.
"""
import io
import json
import os
import shutil
import sys
import tarfile
import tempfile

# qt_attribution.json files of qt6-base whose code is not in our executable,
# and why; every other one under src/ and util/ is listed.
NOT_BUILT = {
    "src/3rdparty/VulkanMemoryAllocator": "Vulkan is off",
    "src/3rdparty/android": "Android only",
    "src/3rdparty/forkfd": "Unix only",
    "src/3rdparty/gradle": "Android build tool",
    "src/3rdparty/libjpeg": "JPEG is off",
    "src/3rdparty/libpsl": "Qt Network is not built",
    "src/3rdparty/pixman": "ARM NEON only",
    "src/3rdparty/wasm": "WebAssembly only",
    "src/3rdparty/xcb": "X11 only",
    "src/corelib/kernel": "macOS only",
    "src/dbus": "D-Bus is off",
    "src/gui/opengl": "OpenGL is off",
    "src/gui/vulkan": "Vulkan is off",
    "src/network/kernel": "Qt Network is not built",
    "src/plugins/platforms/cocoa": "macOS only",
    "src/testlib/3rdparty": "Qt Test is not shipped",
}

# Debian's own notices for what the compiler and the font bring in.
SYSTEM_NOTICES = [
    ("mingw-w64", "MinGW-w64 runtime and winpthreads", "ZPL-2.1, MIT, BSD and public domain",
     "/usr/share/doc/mingw-w64-x86-64-dev/copyright"),
    ("gcc-runtime", "GCC runtime (libgcc, libstdc++)",
     "GPL-3.0-or-later WITH GCC-exception-3.1", "/usr/share/doc/gcc-mingw-w64-base/copyright"),
    ("liberation-fonts", "Liberation Sans 2 (police du programme)", "OFL-1.1",
     "/usr/share/doc/fonts-liberation2/copyright"),
]
LGPL = "/usr/share/common-licenses/LGPL-3"
GPL = "/usr/share/common-licenses/GPL-3"


def windows_text(text):
    """For Notepad: a byte order mark says UTF-8, lines end in CR LF."""
    return "\ufeff" + text.replace("\r\n", "\n").replace("\n", "\r\n")


def read_tarball(path, with_texts=True):
    """The attribution files and every file one of them names, by path inside the source."""
    wanted = {}
    # Unpacked once into a plain tar, which is read at random cheaply.
    with tempfile.TemporaryFile() as plain, tarfile.open(path) as packed:
        shutil.copyfileobj(packed.fileobj, plain)
        plain.seek(0)
        return read_plain_tar(plain, with_texts)


def read_plain_tar(plain, with_texts):
    wanted = {}
    with tarfile.open(fileobj=plain) as tar:
        members = {m.name.split("/", 1)[1]: m for m in tar.getmembers() if "/" in m.name and m.isfile()}
        for name, member in members.items():
            if os.path.basename(name) == "qt_attribution.json":
                wanted[name] = tar.extractfile(member).read().decode("utf-8")
        texts = {}
        if not with_texts:
            return wanted, texts
        for name, content in wanted.items():
            folder = os.path.dirname(name)
            for entry in attribution_entries(content):
                for key in ("LicenseFile", "LicenseFiles"):
                    files = entry.get(key) or []
                    for licence_file in [files] if isinstance(files, str) else files:
                        full = os.path.normpath(os.path.join(folder, licence_file))
                        if full in members:
                            texts[full] = tar.extractfile(members[full]).read().decode("utf-8", "replace")
    return wanted, texts


def attribution_entries(content):
    # Some of Qt's files hold raw tabs and line breaks inside strings.
    data = json.loads(content, strict=False)
    return data if isinstance(data, list) else [data]


def qt_components(tarball, with_texts=True):
    attributions, licence_texts = read_tarball(tarball, with_texts)
    components = []
    for name in sorted(attributions):
        folder = os.path.dirname(name)
        if not (folder.startswith("src/") or folder.startswith("util/")) or folder in NOT_BUILT:
            continue
        for entry in attribution_entries(attributions[name]):
            files = entry.get("LicenseFile") or entry.get("LicenseFiles") or []
            files = [files] if isinstance(files, str) else files
            texts = [licence_texts.get(os.path.normpath(os.path.join(folder, f)), "") for f in files]
            components.append((entry, folder, [t for t in texts if t]))
    return components


def notice_name(component_id):
    return "licences/qt-%s.txt" % component_id.replace("/", "-")


def main(argv):
    listing = "--list" in argv
    argv = [a for a in argv if a != "--list"]
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    out, tarball, qt_version = argv[1], argv[2], argv[3]
    components = qt_components(tarball, with_texts=not listing)
    files = {}
    index = ["Composants de orvex-settings.exe et leurs licences", "=" * 50, "",
             "orvex-settings : GPL-3.0-or-later, voir LICENCE.txt", "",
             "Qt %s (Qt Core, Qt Gui, Qt Widgets, ses modules d'extension pour Windows) : "
             "LGPL-3.0, voir licences/qt-LGPL-3.0.txt et licences/GPL-3.0.txt" % qt_version,
             "  Qt est lié statiquement ; le code source de Qt tel qu'il a été compilé et celui",
             "  du programme sont dans orvex-settings-<version>-source.tar.gz, ce qui permet de",
             "  recompiler le programme avec une autre version de Qt.", ""]
    files["LICENCE.txt"] = open(os.path.join(os.path.dirname(__file__), "..", "LICENSE"), encoding="utf-8").read()
    files["licences/qt-LGPL-3.0.txt"] = open(LGPL, encoding="utf-8").read()
    files["licences/GPL-3.0.txt"] = open(GPL, encoding="utf-8").read()

    index.append("Bibliothèques contenues dans Qt :")
    for entry, folder, texts in components:
        name = notice_name(entry["Id"])
        header = ["%s%s" % (entry.get("Name", entry["Id"]),
                            " " + entry["Version"] if entry.get("Version") else ""),
                  "Utilisé dans Qt : " + " ".join(entry.get("QtUsage", "").split()),
                  "Licence : " + entry.get("License", ""),
                  "Source : qt6-base, " + folder, ""]
        copyright_text = entry.get("Copyright", "")
        if isinstance(copyright_text, list):
            copyright_text = "\n".join(copyright_text)
        body = "\n".join(header) + "\n" + copyright_text.strip() + "\n"
        for text in texts:
            body += "\n" + "-" * 72 + "\n\n" + text.strip() + "\n"
        files[name] = body
        index.append("  %s : %s, voir %s" % (header[0], entry.get("License", ""), name))
    index += ["", "Compilateur et police :"]
    for component_id, title, licence, path in SYSTEM_NOTICES:
        name = "licences/%s.txt" % component_id
        files[name] = open(path, encoding="utf-8").read()
        index.append("  %s : %s, voir %s" % (title, licence, name))
    files["licences/index.txt"] = "\n".join(index) + "\n"

    if listing:
        print("\n".join(sorted(files)))
        return 0
    for name, text in files.items():
        path = os.path.join(out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(windows_text(text))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
