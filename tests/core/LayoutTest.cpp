// The field table against the player's own code tables: each option field
// knows as many codes as the window offers captions for it.
#include <gtest/gtest.h>

#include "core/Layout.h"

using namespace orvex;
using layout::Field;

TEST(Layout, EachOptionFieldHasThePlayersCodesAndCaptions)
{
    // Written out from the player's code tables, independently of the table.
    struct Case {
        Field field;
        std::size_t codes;
        const char* first;
        const char* last;
    } cases[] = {
        {Field::CurrentFmPreset, 20, " ", " "},
        {Field::EqualizerMode, 12, "Normal", "Auto"},
        {Field::RepeatMode, 6, "Normal", "Aléatoire répété"},
        {Field::PowerOff, 5, "désactivé", "10 mn"},
        {Field::Backlight, 6, "3 S", "Aucun éclairage"},
        {Field::UsbMode, 2, "Orvex +charge", "Clef USB +charge"},
        {Field::RecordingQuality, 7, "8 Khz", "48 Khz"},
        {Field::ScrollSpeed, 6, "X 1", "X 8"},
        {Field::ABRecKey, 6, "SRS-WOW", "avance 6 secondes"},
        {Field::Focus, 2, "graves", "Aigües"},
        {Field::OutputType, 6, "Mini écouteurs", "Grandes enceintes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(layout::offsetOf(c.field));
        EXPECT_EQ(layout::codesOf(c.field), c.codes);
        const layout::Captions captions = layout::captionsOf(c.field);
        ASSERT_EQ(captions.size(), c.codes);
        EXPECT_EQ(captions.front(), c.first);
        EXPECT_EQ(captions.back(), c.last);
    }
}

TEST(Layout, OnlyAPlayerFileOf621BytesIsRecognised)
{
    EXPECT_TRUE(layout::isPlayerFileLength(621));
    for (long long length : {0LL, 600LL, 620LL, 622LL, 800LL})
        EXPECT_FALSE(layout::isPlayerFileLength(length)) << length;
}
