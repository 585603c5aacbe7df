// Headless suite entry; real screen tests live beside this file.
#include <gtest/gtest.h>

#include "GameDimensions.h"

TEST(Headless, GameSizeIsNominal) {
    EXPECT_EQ(GameDimensions::width, 1280);
    EXPECT_EQ(GameDimensions::height, 720);
}
