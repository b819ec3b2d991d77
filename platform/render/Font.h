#pragma once
// Text for the UI: a TrueType face baked once into a distance-field atlas, and text layout.
//   kDefaultFontFamily - the face the UI draws with
//   FindFontFamily     - the file of a family's regular face, as fontconfig knows it; throws
//                        naming the family
//   GlyphAtlas       - the baked distance field, one byte a texel, top row first
//   Glyph            - one baked glyph: advance, box and place in the atlas, in em units
//   Font             - loads a face and bakes the glyphs the game writes: Latin-1, a few
//                      typographic marks and "★"; metrics and kerning
//   GlyphQuad        - one glyph placed by a layout
//   TextLayout       - lines (broken at '\n' and, inside a width, between words) placed in a
//                      rectangle by one of nine alignments; keeps its buffers between calls
//
// Units: glyph metrics are in em (1 = the font size); layouts are in the units of the rectangle
// they are given, y up, with the font size in the same units. A character the font has not
// baked shows as '?'.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "ui/RectTransform.h"
#include "ui/Text.h"

struct stbtt_fontinfo;

namespace platform {

inline constexpr std::string_view kDefaultFontFamily = "DejaVu Sans";

// Asks fontconfig for the family's regular upright face. fontconfig answers any question with
// its nearest font; only a face of the family asked for counts. Throws std::runtime_error naming
// the family when there is none.
std::filesystem::path FindFontFamily(std::string_view family);

struct GlyphAtlas {
    static constexpr int kPadding = 6;                   // texels of field around each glyph
    static constexpr float kEdgeValue = 128.0f / 255.0f; // a texel's value on the glyph's outline
    // Texels of distance per unit of value (0..1) away from kEdgeValue, inside positive.
    static constexpr float kTexelsPerUnit = 255.0f * kPadding / 128.0f;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> texels; // width * height, row 0 at the top
};

struct Glyph {
    int index = 0;         // in the font file
    int slot = 0;          // in the font's glyph table
    float advance = 0.0f;  // em
    bool visible = false;  // false for blanks (space), which have no box
    glm::vec2 offset{0.0f}; // em: the box's lower-left corner from the pen on the baseline, y up
    glm::vec2 size{0.0f};   // em
    glm::vec2 uvUpperLeft{0.0f};  // atlas texture coordinates (0..1, v down the rows)
    glm::vec2 uvLowerRight{0.0f};
};

class Font {
public:
    static constexpr float kBakeSize = 48.0f; // atlas texels per em

    // Throws std::runtime_error naming the file when it can't be read or holds no TrueType face.
    explicit Font(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::filesystem::path& File() const { return _file; }
    const GlyphAtlas& Atlas() const { return _atlas; }

    // --- Metrics, em ---
    float Ascent() const { return _ascent; }   // above the baseline, positive
    float Descent() const { return _descent; } // below the baseline, negative
    float LineHeight() const { return _lineHeight; }

    // --- Glyphs ---
    bool HasGlyph(char32_t codepoint) const { return Find(codepoint) != nullptr; }
    // The baked glyph of a character; '?' for one not baked.
    const Glyph& GlyphFor(char32_t codepoint) const;
    // Extra advance, em, between two glyphs set side by side.
    float Kerning(const Glyph& left, const Glyph& right) const;

private:
    const Glyph* Find(char32_t codepoint) const;
    void Bake(const std::vector<char32_t>& codepoints);
    void MeasureKerning();

    std::filesystem::path _file;
    std::vector<unsigned char> _data; // the file; the face info points into it
    std::unique_ptr<stbtt_fontinfo> _info;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineHeight = 0.0f;
    GlyphAtlas _atlas;
    std::vector<Glyph> _glyphs;                // by slot
    std::vector<int16_t> _latin1Slot;          // slot by codepoint 0..255, -1 when none
    std::vector<std::pair<char32_t, int>> _otherSlots; // by codepoint, sorted
    std::vector<float> _kerning;               // slot x slot, em
    int _fallbackSlot = 0;
};

struct GlyphQuad {
    glm::vec2 min{0.0f}; // lower-left corner, layout units
    glm::vec2 max{0.0f};
    glm::vec2 uvUpperLeft{0.0f};
    glm::vec2 uvLowerRight{0.0f};
};

class TextLayout {
public:
    static constexpr float kNoWrap = std::numeric_limits<float>::infinity();

    // The glyphs of `text` (UTF-8) set at `fontSize` units per em in `rect`: lines wrap inside
    // the rectangle's width (a word wider than it keeps its own line), and the block is aligned
    // in the rectangle; text larger than the rectangle spills over its edges. Valid until the
    // next call.
    std::span<const GlyphQuad> Arrange(const Font& font, std::string_view text, float fontSize, const Rect& rect,
                                       TextAlignment alignment);
    // The size of the text's block (line widths by advance, the height from the first line's
    // ascent to the last line's descent) when lines wrap at `wrapWidth`.
    glm::vec2 Measure(const Font& font, std::string_view text, float fontSize, float wrapWidth = kNoWrap);

private:
    struct Char {
        const Glyph* glyph = nullptr; // nullptr for a line break
        float x = 0.0f;               // em, the pen from the start of its paragraph
        bool space = false;
    };
    struct Line {
        size_t begin = 0; // into _chars
        size_t end = 0;
        float width = 0.0f; // em
    };

    void BreakLines(const Font& font, std::string_view text, float wrapWidthEm);
    void BreakParagraph(size_t begin, size_t end, float wrapWidthEm);
    float BlockHeight(const Font& font) const; // em

    std::vector<Char> _chars;
    std::vector<Line> _lines;
    std::vector<GlyphQuad> _quads;
};

} // namespace platform
