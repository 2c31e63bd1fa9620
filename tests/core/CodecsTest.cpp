#include <gtest/gtest.h>

#include "core/Codecs.h"

using namespace orvex;

TEST(Codecs, FmSlotRoundTrip)
{
    SettingsImage image;
    codec::writeFmSlot(image, 0, 87500);
    EXPECT_EQ(image.at(120), 204);
    EXPECT_EQ(image.at(121), 85);
    EXPECT_EQ(image.at(122), 1);
    EXPECT_EQ(codec::readFmSlot(image, 0), 87500u);
}
