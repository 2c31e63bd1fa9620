# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The AppStream metainfo: valid for appstreamcli, with screenshots of the
pages and of the time machine, each a picture the tree holds, and a
description of undo, the history, profiles and orvexctl."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

root = sys.argv[1]
source = os.path.join(root, "data/linux/orvex-settings.metainfo.xml.in")
with open(source, encoding="utf-8") as f:
    text = f.read()
text = text.replace("@ORVEX_APPLICATION_ID@", "org.example.OrvexSettings")
text = text.replace("@PROJECT_VERSION@", "2.0")
failures = []

component = ET.fromstring(text)
shots = [s.findtext("image") for s in component.iter("screenshot")]
pictures = [os.path.basename(s or "") for s in shots]
for needed in ("general.png", "fm-presets.png", "parameters.png", "equalizer.png",
               "sound-effects.png", "time-machine-menu.png", "earlier-states.png"):
    if needed not in pictures:
        failures.append(f"no screenshot {needed}")
for picture in pictures:
    if not os.path.exists(os.path.join(root, "docs", picture)):
        failures.append(f"docs/{picture} is not in the tree")

french = " ".join("".join(p.itertext()) for p in component.find("description").findall("p")
                  if not p.get("{http://www.w3.org/XML/1998/namespace}lang"))
for told in ("annule", "États précédents", "profils", "orvexctl", "non écrites"):
    if told not in french:
        failures.append(f"the description says nothing of « {told} »")

if shutil.which("appstreamcli"):
    with tempfile.NamedTemporaryFile("w", suffix=".metainfo.xml", delete=False,
                                     prefix="org.example.OrvexSettings.") as out:
        out.write(text)
    checked = subprocess.run(["appstreamcli", "validate", "--no-net", out.name],
                             capture_output=True, text=True)
    os.unlink(out.name)
    if checked.returncode != 0:
        failures.append("appstreamcli: " + checked.stdout + checked.stderr)

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
