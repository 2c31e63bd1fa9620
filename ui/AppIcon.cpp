#include "ui/AppIcon.h"

#include <QPixmap>

namespace orvex::ui {

namespace {

// Our own drawing of the player: a dark body, a green screen showing a
// waveform, a silver control wheel and the earphone cord. Ten colours.
const char* const kPlayerXpm[] = {
    "32 32 10 1",
    ". c None",
    "b c #1C2F5E",
    "k c #000000",
    "g c #90E890",
    "d c #1E6B1E",
    "s c #C0C0C0",
    "a c #808080",
    "w c #FFFFFF",
    "r c #C03030",
    "o c #FF8000",
    "...................rrrrrrr......",
    "...................r.....rooo...",
    ".........kkkkkkkkkkrkkk...ooo...",
    "........kbbbbbbbbbbbbbbk..ooo...",
    "........kbddddddddddddbk...r....",
    "........kbdgggggggggggbk........",
    "........kbdgggggggggggbk........",
    "........kbdgddggggggdgbk........",
    "........kbddggdggggdgdbk........",
    "........kbdgggggggggggbk........",
    "........kbdggggdggdgggbk........",
    "........kbdgggggddggggbk........",
    "........kbdddddddgggggbk........",
    "........kbdgggggggggggbk........",
    "........kbbbbbbbbbbbbbbk........",
    "........kbbbbbbbbbbbbbbk........",
    "........kbbbbbbbbbbbbbbk........",
    "........kbbbbaakkaabbbbk........",
    "........kbbbaassssaabbbk........",
    "........kbbaassssssaabbk........",
    "........kbbassswwsssabbk........",
    "........kbbksswwwwsskbbk........",
    "........kbbksswwwwsskbbk........",
    "........kbbassswwsssabbk........",
    "........kbbaassssssaabbk........",
    "........kbbbaassssaabbbk........",
    "........kbbbbaakkaabbbbk........",
    "........kbbbbbbbbbbbbbbk........",
    "........kbbbbbbbbbbbbbbk........",
    ".........kkkkkkkkkkkkkk.........",
    "................................",
    "................................"
};

} // namespace

QIcon appIcon()
{
    return QIcon(QPixmap(kPlayerXpm));
}

} // namespace orvex::ui
