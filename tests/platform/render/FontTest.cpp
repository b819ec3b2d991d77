// The UI font: finding and loading it, its glyphs, and text layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "render/Font.h"

namespace platform {
namespace {

// One font for the whole suite: baking it takes a while.
class FontTest : public ::testing::Test {
protected:
    // The static pointer owns the font from here until TearDownTestSuite deletes it: release()
    // gives up the unique_ptr's ownership, so the font outlives this statement. Every FontTest
    // test shares this one object, so a test must leave it unchanged.
    static void SetUpTestSuite() { font = std::make_unique<Font>(FindFontFamily(kDefaultFontFamily)).release(); }
    static void TearDownTestSuite()
    {
        delete font;
        font = nullptr;
    }

    // The bounds of the laid-out glyph boxes.
    static Rect Bounds(std::span<const GlyphQuad> quads)
    {
        // The limits start inside out, so the first quad replaces both. An empty span would leave
        // them that way and give a size of -2e9, so pass only text that draws something.
        glm::vec2 low(1e9f), high(-1e9f);
        for (const GlyphQuad& q : quads) {
            low = glm::min(low, q.min);
            high = glm::max(high, q.max);
        }
        // Rect takes its lower corner and its size, not two corners.
        return {low, high - low};
    }

    static Font* font;
    // Fresh for each test, unlike the font. Arrange returns a span, which owns no quads, so the
    // tests finish reading one result before they call Arrange again.
    TextLayout layout;
};

Font* FontTest::font = nullptr;

// Returns the message of the runtime_error that the action throws, or an empty string if it throws
// nothing, in which case the callers' searches for a name fail. An exception of another type
// passes through and fails the test.
std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(FontFile, TheFamilyIsFoundThroughFontconfig_AnUnknownOneIsAnErrorNamingIt)
{
    const std::filesystem::path found = FindFontFamily(kDefaultFontFamily);
    EXPECT_EQ(found.filename(), "DejaVuSans.ttf") << "the regular face, not another of the family";
    EXPECT_TRUE(std::filesystem::is_regular_file(found));

    // fontconfig would answer with some other font: that is no answer.
    const std::string error = ErrorOf([] { FindFontFamily("No Such Family Zoo"); });
    EXPECT_NE(error.find("\"No Such Family Zoo\""), std::string::npos) << error;
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << "says what brings the default: " << error;
}

TEST(FontFile, ThatCantBeReadOrIsNoFontIsAnErrorNamingIt)
{
    const auto notAFont = std::filesystem::temp_directory_path() / "zoo-font-test-not-a-font.ttf";
    const auto tiny = std::filesystem::temp_directory_path() / "zoo-font-test-tiny.ttf";
    // The unnamed stream closes at the end of its statement, so the text is on disk before Font
    // opens the file.
    std::ofstream(notAFont) << "this is plain text, long enough to look like a table directory";
    std::ofstream(tiny) << "ab";
    for (const std::filesystem::path& file : {std::filesystem::path("/nonexistent/Missing.ttf"), notAFont, tiny}) {
        const std::string error = ErrorOf([&] { Font unused(file); });
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
    std::filesystem::remove(notAFont);
    std::filesystem::remove(tiny);
}

TEST_F(FontTest, BakesLatin1AndTheStarAndShowsOthersAsAQuestionMark)
{
    for (const char32_t c : {U'A', U'z', U'0', U'€', U'é', U'ß', U'ÿ', U'★', U'…'}) {
        EXPECT_TRUE(font->HasGlyph(c)) << static_cast<uint32_t>(c);
        EXPECT_TRUE(font->GlyphFor(c).visible) << static_cast<uint32_t>(c);
    }
    EXPECT_FALSE(font->HasGlyph(U'中'));
    // Comparing addresses shows that the fallback is the very glyph stored for the question mark,
    // not a lookalike.
    EXPECT_EQ(&font->GlyphFor(U'中'), &font->GlyphFor(U'?'));
    EXPECT_FALSE(font->GlyphFor(U' ').visible);
    EXPECT_GT(font->GlyphFor(U' ').advance, 0.0f);

    const GlyphAtlas& atlas = font->Atlas();
    EXPECT_EQ(atlas.texels.size(), static_cast<size_t>(atlas.width * atlas.height));
    const Glyph& a = font->GlyphFor(U'A');
    EXPECT_LT(a.uvUpperLeft.x, a.uvLowerRight.x);
    EXPECT_LT(a.uvUpperLeft.y, a.uvLowerRight.y);
    EXPECT_LE(a.uvLowerRight.y, 1.0f);
    // The field is high in the middle of the glyph's stroke: the centre of a full stop.
    const Glyph& dot = font->GlyphFor(U'.');
    // Texture coordinates run from 0 to 1, so scaling by the atlas size gives texels. Rows are
    // stored one after another: in an atlas 512 wide, a middle of (100.5, 40.5) would be read at
    // 40 * 512 + 100 = 20580.
    const glm::vec2 middle = (dot.uvUpperLeft + dot.uvLowerRight) * 0.5f * glm::vec2(atlas.width, atlas.height);
    EXPECT_GT(atlas.texels[static_cast<size_t>(middle.y) * static_cast<size_t>(atlas.width) + static_cast<size_t>(middle.x)],
              128);
}

TEST_F(FontTest, MeasuresByAdvanceWithKerning)
{
    const float size = 20.0f;
    const glm::vec2 hello = layout.Measure(*font, "Hello", size);
    const glm::vec2 hi = layout.Measure(*font, "Hi", size);
    EXPECT_GT(hello.x, hi.x);
    EXPECT_FLOAT_EQ(hello.y, (font->Ascent() - font->Descent()) * size);
    EXPECT_FLOAT_EQ(layout.Measure(*font, "Hello   ", size).x, hello.x) << "trailing blanks take no room";

    // The plain sum of the advances is the width without kerning, so only a negative kerning pair
    // can make the measured text narrower.
    const float apart = (font->GlyphFor(U'A').advance + font->GlyphFor(U'V').advance) * size;
    EXPECT_LT(layout.Measure(*font, "AV", size).x, apart) << "A and V tuck together";

    EXPECT_EQ(layout.Measure(*font, "", size), glm::vec2(0.0f));
    EXPECT_EQ(layout.Measure(*font, "Hi", 0.0f), glm::vec2(0.0f));
}

TEST_F(FontTest, BreaksLinesAtNewlinesAndBetweenWordsInsideTheWidth)
{
    const float size = 10.0f;
    const float line = font->LineHeight() * size;
    const float oneLine = (font->Ascent() - font->Descent()) * size;
    // Wrap widths are derived from a measured word, so the cases don't depend on the font's exact
    // metrics. At 1.05 times "three" each word needs its own line; at 2.0 times two of them share
    // one.
    const float word = layout.Measure(*font, "three", size).x;
    struct Case {
        const char* text;
        float wrapWidth;
        int lines;
    };
    const Case cases[] = {
        {"one two three", TextLayout::kNoWrap, 1},
        {"one\ntwo\nthree", TextLayout::kNoWrap, 3},
        {"one\r\ntwo", TextLayout::kNoWrap, 2},
        {"one two three", word * 1.05f, 3},
        {"one two three", word * 2.0f, 2},
        {"unbreakable", 1.0f, 1},
        {"a\n\nb", TextLayout::kNoWrap, 3},
    };
    for (const Case& c : cases) {
        const glm::vec2 measured = layout.Measure(*font, c.text, size, c.wrapWidth);
        // The first line counts ascent to descent, and each further one adds a full line height.
        // The empty line in "a\n\nb" counts too, giving oneLine + 2 * line, while "\r\n" is a
        // single break.
        EXPECT_NEAR(measured.y, oneLine + static_cast<float>(c.lines - 1) * line, 1e-3f) << c.text;
        if (c.wrapWidth < TextLayout::kNoWrap && c.lines > 1) {
            EXPECT_LE(measured.x, c.wrapWidth) << c.text;
        }
    }
    // A word wider than the width keeps its line, and spills over.
    EXPECT_GT(layout.Measure(*font, "unbreakable", size, 1.0f).x, 1.0f);
}

TEST_F(FontTest, PlacesTheFirstLineByTheAlignment)
{
    const float size = 20.0f;
    const Rect rect{{100.0f, 50.0f}, {300.0f, 120.0f}};
    const glm::vec2 block = layout.Measure(*font, "Hi", size);
    const Glyph& h = font->GlyphFor(U'H');
    // The enumerator's value encodes the place: a % 3 picks left, centre or right, and a / 3 top,
    // middle or bottom. Value 5 is right and middle: left = 400 - block.x, top = 110 + block.y /
    // 2. Reordering TextAlignment would break this.
    for (int a = 0; a < 9; ++a) {
        const auto alignment = static_cast<TextAlignment>(a);
        const std::span<const GlyphQuad> quads = layout.Arrange(*font, "Hi", size, rect, alignment);
        ASSERT_EQ(quads.size(), 2u);
        const glm::vec2 pen = quads[0].min - h.offset * size; // where 'H' starts on its baseline
        const float left = a % 3 == 0 ? rect.min.x : a % 3 == 1 ? rect.Center().x - block.x / 2 : rect.Max().x - block.x;
        const float top = a / 3 == 0 ? rect.Max().y : a / 3 == 1 ? rect.Center().y + block.y / 2 : rect.min.y + block.y;
        EXPECT_NEAR(pen.x, left, 1e-3f) << "alignment " << a;
        // The y axis points up, so the baseline lies one ascent below the block's top.
        EXPECT_NEAR(pen.y, top - font->Ascent() * size, 1e-3f) << "alignment " << a;
    }
}

TEST_F(FontTest, LaysOutEachLineOnItsOwnAndDecodesUtf8)
{
    const float size = 10.0f;
    const Rect rect{{0.0f, 0.0f}, {200.0f, 100.0f}};
    std::span<const GlyphQuad> quads = layout.Arrange(*font, "ab\ncd", size, rect, TextAlignment::UpperLeft);
    ASSERT_EQ(quads.size(), 4u);
    // Quads follow the text, so 0 is 'a' and 2 is 'c'. The tolerance allows for letter boxes that
    // reach slightly different depths.
    EXPECT_NEAR(quads[0].min.y - quads[2].min.y, font->LineHeight() * size, 0.5f) << "a line lower";
    EXPECT_LT(quads[2].min.x, quads[1].min.x) << "the second line starts at the left again";

    EXPECT_EQ(layout.Arrange(*font, "a b", size, rect, TextAlignment::UpperLeft).size(), 2u) << "blanks have no quad";
    EXPECT_EQ(layout.Arrange(*font, "\xC3\xA9\xE2\x98\x85", size, rect, TextAlignment::UpperLeft).size(), 2u) << "é★";
    // The literal is split because "\xFFa" would be read as one longer hex escape. 0xFF can't
    // start a character, and E2 98 lacks its third byte, so the quads are a question mark, 'a' and
    // one more question mark.
    quads = layout.Arrange(*font, "\xFF" "a\xE2\x98", size, rect, TextAlignment::UpperLeft);
    ASSERT_EQ(quads.size(), 3u) << "a stray byte and a cut sequence show as question marks";
    EXPECT_EQ(quads[0].uvUpperLeft, font->GlyphFor(U'?').uvUpperLeft);
    EXPECT_EQ(quads[2].uvUpperLeft, font->GlyphFor(U'?').uvUpperLeft);

    const Rect bounds = Bounds(layout.Arrange(*font, "centre", size, rect, TextAlignment::MiddleCenter));
    // Alignment centres the advance width, while Bounds sees only the drawn boxes, so the centres
    // may differ a little: up to 2 units is accepted at size 10.
    EXPECT_NEAR(bounds.Center().x, rect.Center().x, size * 0.2f);
}

} // namespace
} // namespace platform
