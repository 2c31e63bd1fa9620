# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced, not run: the environment every Wine run of ours uses, with a fresh
# prefix in the folder given as $1.
export WINEPREFIX="$1/prefix"
export WINEDEBUG=-all
# Wine stores Windows file names in the Unix locale's character set: without a
# UTF-8 locale, names such as "Musique été" cannot be created at all.
export LC_ALL=C.UTF-8
# No Mono or Gecko installer dialogs while the prefix is created.
export WINEDLLOVERRIDES="mscoree,mshtml="
