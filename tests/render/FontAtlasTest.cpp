/*
 * Loads the game's font at size 48 and checks character lookup, text layout and measuring, the
 * decoding of UTF-8, and a load that fails. Load has to succeed before the lookups and layouts
 * mean anything; after a failed one, Layout gives an empty mesh.
 */
#include <gtest/gtest.h>

#include "render/FontAtlas.h"

using namespace fc;
using namespace fc::render;

TEST(FontAtlas, HoldsEveryCharacterTheGameShowsAndAddsNewOnesOnDemand) {
    FontAtlas font;
    std::string error;
    ASSERT_TRUE(font.Load(FontAtlas::DefaultFontPath(FC_SOURCE_DIR "/content"), 48, error)) << error;
    for (char32_t c : std::u32string(U"0123456789+-x÷×!EXCELLENT!GOOD!!OKAY!Level "))
        EXPECT_NE(font.Find(c), nullptr) << uint32_t(c);
    // "é" is not among the characters looked up above. Laying it out has to add it, which raises
    // the version, and one character makes one quad of two triangles.
    uint64_t before = font.Version();
    MeshData mesh = font.Layout("é", {});
    EXPECT_EQ(mesh.TriangleCount(), 2u);
    EXPECT_GT(font.Version(), before);
}

TEST(FontAtlas, LayoutAlignsLinesAndCentresTheBlock) {
    FontAtlas font;
    std::string error;
    ASSERT_TRUE(font.Load(FontAtlas::DefaultFontPath(FC_SOURCE_DIR "/content"), 48, error)) << error;
    struct Case {
        TextAlign align;
        float expectMinX, expectMaxX;  // relative to the width; nan = don't check
    };
    Vec2 size = font.Measure("GOOD!!", {1, TextAlign::Left, true, 1});
    EXPECT_GT(size.x, 2.0f);
    EXPECT_FLOAT_EQ(size.y, 1.0f);
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        MeshData m = font.Layout("GOOD!!", {1, align, true, 1});
        Vec3 lo, hi;
        m.Bounds(lo, hi);
        // Text is aligned about x = 0: left starts there, right ends there and centre lies evenly
        // around it. The tolerance leaves room for glyph edges that do not sit exactly on the
        // line.
        float centre = (lo.x + hi.x) / 2;
        if (align == TextAlign::Left) {
            EXPECT_NEAR(lo.x, 0, 0.15f);
        }
        if (align == TextAlign::Center) {
            EXPECT_NEAR(centre, 0, 0.15f);
        }
        if (align == TextAlign::Right) {
            EXPECT_NEAR(hi.x, 0, 0.15f);
        }
        EXPECT_NEAR((lo.y + hi.y) / 2, 0, 0.25f);
    }
    MeshData two = font.Layout("1\n2", {1, TextAlign::Center, true, 1});
    Vec3 lo, hi;
    two.Bounds(lo, hi);
    // One line measures 1.0 high, so more than 1.3 shows that the second line was placed apart
    // from the first.
    EXPECT_GT(hi.y - lo.y, 1.3f);
}

TEST(FontAtlas, BrokenUtf8BecomesReplacementCharactersNotACrash) {
    // C3 opens a two-byte sequence. Cut off, it becomes one replacement character; followed by B7
    // it gives F7, the division sign.
    EXPECT_EQ(FontAtlas::DecodeUtf8("a\xC3"), U"a\uFFFD");
    EXPECT_EQ(FontAtlas::DecodeUtf8("\xC3\xB7"), U"\u00F7");
    // FF never occurs in UTF-8, and decoding must go on with the b after it. The literal is split
    // because "\xFFb" would be read as one longer hex escape.
    EXPECT_EQ(FontAtlas::DecodeUtf8("\xFF"
                                    "b"),
              U"\uFFFDb");
}

TEST(FontAtlas, AMissingFontFileIsNamedInTheError) {
    FontAtlas font;
    std::string error;
    EXPECT_FALSE(font.Load("/nonexistent/font.ttf", 48, error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_TRUE(font.Layout("abc", {}).Empty());
}
