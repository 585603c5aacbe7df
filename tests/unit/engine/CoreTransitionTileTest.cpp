// The built-in diamond tile: shape, cache key and persistence across cache clean-ups.
#include <gtest/gtest.h>

#include "core/FlxG.h"
#include "core/GraphicTransTileDiamond.h"
#include "display/BitmapData.h"
#include "display/FlxBitmapFrontEnd.h"
#include "display/FlxGraphic.h"

TEST(CoreTransitionTile, DiamondIsOpaqueInsideAndTransparentInTheCorners) {
    const auto bitmap = GraphicTransTileDiamond::bitmapData();
    ASSERT_EQ(bitmap->width(), 32);
    // The centre and the middle of the top edge are both opaque white, so the diamond's tip
    // touches the border.
    EXPECT_EQ(bitmap->getPixel32(16, 16), 0xFFFFFFFFu);
    EXPECT_EQ(bitmap->getPixel32(16, 0), 0xFFFFFFFFu);
    // The shift leaves only the alpha byte; the colour stored under a transparent corner does not
    // matter.
    EXPECT_EQ(bitmap->getPixel32(0, 0) >> 24, 0u);
    EXPECT_EQ(bitmap->getPixel32(31, 31) >> 24, 0u);
}

TEST(CoreTransitionTile, GraphicIsCachedOnceAndSurvivesClearUnused) {
    const auto first = GraphicTransTileDiamond::graphic();
    // The clean-up runs between two fetches. Getting the same pointer back shows that the graphic
    // was kept and not rebuilt.
    FlxG::bitmap.clearUnused();
    EXPECT_EQ(GraphicTransTileDiamond::graphic(), first);
    EXPECT_TRUE(FlxG::bitmap.checkCache(GraphicTransTileDiamond::key));
    EXPECT_TRUE(first->persist);
}
