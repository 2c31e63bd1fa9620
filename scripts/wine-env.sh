# SPDX-FileCopyrightText: 2026 The orvex-settings developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced, not run: the environment every Wine run of ours uses, with a fresh
# prefix in the folder given as $1.
export WINEPREFIX="$1/prefix"
export WINEDEBUG=-all
# Wine stores Windows file names in the Unix locale's character set: without a
# UTF-8 locale, names such as "Musique été" cannot be created at all.
export LC_ALL=C.UTF-8
# No Mono or Gecko installer dialogs while the prefix is created, and no
# winemenubuilder, which would turn a Start-menu shortcut made under Wine into
# a desktop entry and icons in the user's home.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A home of the prefix's own: the folders Wine links the Windows profile to,
# and whatever it writes under $HOME, stay in the run's folder. The cache
# stays where it was, as the Windows Qt build is kept there; git and the
# package scripts get the real home back from ORVEX_REAL_HOME.
export XDG_CACHE_HOME="${XDG_CACHE_HOME:-$HOME/.cache}"
export ORVEX_REAL_HOME="${ORVEX_REAL_HOME:-$HOME}"
export HOME="$1/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$HOME"
