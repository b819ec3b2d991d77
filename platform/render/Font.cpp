/*
 * Finds a font file through fontconfig, bakes its glyphs into a distance-field atlas with
 * stb_truetype, and lays out UTF-8 text as textured quads. The Font constructor runs the whole
 * load in order: file, metrics, Bake, then MeasureKerning, which needs the finished glyph table.
 * TextLayout works in two stages: BreakLines sets pen positions in em and BreakParagraph cuts them
 * into lines, then Arrange or Measure scales the result by the font size. Both share the same
 * character and line buffers, refilled on each layout.
 */
#include "render/Font.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <fontconfig/fontconfig.h>
#include <stb/stb_truetype.h>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

// Besides Latin-1: dashes, quotes, bullet, ellipsis, euro, stars and the check mark.
constexpr char32_t kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                         0x2026, 0x20AC, 0x2605, 0x2606, 0x2713};

// Owners of fontconfig's objects.
struct FcConfigFree {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct FcPatternFree {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

const FcChar8* FcText(const std::string& text)
{
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

// A face lists every family name it goes by (one per language, say).
bool HasFamily(FcPattern& face, const std::string& family)
{
    FcChar8* name = nullptr;
    // Fontconfig stops reporting a match once i passes the last name, which ends the loop.
    for (int i = 0; FcPatternGetString(&face, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(name, FcText(family)) == 0) return true;
    }
    return false;
}

// Decodes one UTF-8 character at `at` and moves past it; U+FFFD for a malformed sequence.
char32_t NextCodepoint(std::string_view text, size_t& at)
{
    // Plain char may be signed, and bytes from 0x80 up would then come out negative in the mask
    // tests.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // The lead byte is consumed even when it proves malformed, so a caller's loop moves forward on
    // any input.
    const unsigned char lead = byte(at++);
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) length = 1, value = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) length = 2, value = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) length = 3, value = lead & 0x07;
    else return 0xFFFD;
    for (int i = 0; i < length; ++i) {
        // The offending byte is left unread and decoded afresh next time: C3 41 gives U+FFFD and
        // then 'A'.
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return 0xFFFD;
        // Each continuation byte adds six bits: E2 98 85 goes 0x2, 0x98, 0x2605, the black star.
        value = (value << 6) | (byte(at++) & 0x3F);
    }
    return value;
}

bool IsSpace(char32_t c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::filesystem::path FindFontFamily(std::string_view family)
{
    const auto missing = [&] {
        return std::runtime_error(fmt::format("ui: fontconfig finds no font of the family \"{}\" "
                                              "(on Debian it comes with fonts-dejavu-core)",
                                              family));
    };
    const std::unique_ptr<FcConfig, FcConfigFree> config(FcInitLoadConfigAndFonts());
    const std::unique_ptr<FcPattern, FcPatternFree> pattern(FcPatternCreate());
    if (!config || !pattern) throw missing();
    // FcText needs a terminated string, which a string_view doesn't promise.
    const std::string name(family);
    FcPatternAddString(pattern.get(), FC_FAMILY, FcText(name));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // Fontconfig expects both substitutions before a match. They may add other families to the
    // pattern, so the result is checked against the name asked for, not against the pattern.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const std::unique_ptr<FcPattern, FcPatternFree> match(FcFontMatch(config.get(), pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || !HasFamily(*match, name) || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        throw missing();
    }
    // The file name belongs to the match, so it is copied into the path before the match is freed
    // on return.
    return std::filesystem::path(reinterpret_cast<const char*>(file));
}

Font::Font(const std::filesystem::path& file) : _file(file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("ui: can't read the font file {}", file.string()));
    _data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    _info = std::make_unique<stbtt_fontinfo>();
    // The reader trusts the file's tables; a file too short for the table directory is refused here.
    constexpr size_t kTableDirectory = 12;
    // Index 0 picks the first face when the file is a collection; a negative offset means the data
    // is not a font.
    const int offset = _data.size() < kTableDirectory ? -1 : stbtt_GetFontOffsetForIndex(_data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(_info.get(), _data.data(), offset)) {
        throw std::runtime_error(fmt::format("ui: {} holds no TrueType font", file.string()));
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(_info.get(), &ascent, &descent, &lineGap);
    // The scale for an em of one pixel is one over the font's units per em: at 2048 units, an
    // ascent of 1536 becomes 0.75.
    const float em = stbtt_ScaleForMappingEmToPixels(_info.get(), 1.0f);
    _ascent = static_cast<float>(ascent) * em;
    _descent = static_cast<float>(descent) * em;
    // The descent is negative, so subtracting it adds the depth below the baseline: 0.75, -0.25
    // and a gap of 0.1 make 1.1 em.
    _lineHeight = static_cast<float>(ascent - descent + lineGap) * em;

    std::vector<char32_t> codepoints;
    for (char32_t c = 32; c < 256; ++c) {
        // Skips 127 to 159, which are control characters. Space comes first in the list and so
        // gets slot 0.
        if (c < 127 || c >= 160) codepoints.push_back(c);
    }
    codepoints.insert(codepoints.end(), std::begin(kExtraCodepoints), std::end(kExtraCodepoints));
    Bake(codepoints);
    MeasureKerning();
}

// Defined here because the unique_ptr must see the complete stbtt_fontinfo to delete it; the
// header only declares the type.
Font::~Font() = default;

// Works in two passes, because the atlas height is known only once the glyphs have been placed.
// The first renders bitmaps and assigns places, the second copies them in. Entry i of bitmaps
// belongs to slot i of _glyphs, so both must grow together, blanks included.
void Font::Bake(const std::vector<char32_t>& codepoints)
{
    // Glyphs go on shelves of a fixed-width atlas, a texel apart so filtering never bleeds.
    constexpr int kAtlasWidth = 1024;
    struct Bitmap {
        unsigned char* pixels;
        int width, height;
    };
    std::vector<Bitmap> bitmaps;
    const float scale = stbtt_ScaleForMappingEmToPixels(_info.get(), kBakeSize);
    const float onePixel = 1.0f / kBakeSize;
    _latin1Slot.assign(256, -1);
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
    for (const char32_t c : codepoints) {
        const int index = stbtt_FindGlyphIndex(_info.get(), static_cast<int>(c));
        // Glyph 0 stands for a missing character. Space is kept regardless, as layout uses it for
        // blanks, and this also keeps the glyph table from being empty.
        if (index == 0 && c != ' ') continue; // not in this font
        Glyph glyph;
        glyph.index = index;
        glyph.slot = static_cast<int>(_glyphs.size());
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(_info.get(), index, &advance, &bearing);
        glyph.advance = static_cast<float>(advance) * scale * onePixel;
        int width = 0, height = 0, xOffset = 0, yOffset = 0;
        // The outline is stored as 128 and the value changes by 128 / 6, about 21.3, per texel,
        // reaching 0 six texels outside. GlyphAtlas's kEdgeValue and kTexelsPerUnit describe this
        // same ramp, so the numbers must change together.
        unsigned char* pixels = stbtt_GetGlyphSDF(_info.get(), scale, index, GlyphAtlas::kPadding, 128,
                                                  128.0f / GlyphAtlas::kPadding, &width,
                                                  &height, &xOffset, &yOffset);
        Bitmap bitmap{pixels, pixels ? width : 0, pixels ? height : 0};
        if (pixels) {
            // The extra texel keeps a gap at the right edge: at shelfX 1000 a glyph 40 wide needs
            // 1041, so it opens a new shelf below the tallest glyph of this one.
            if (shelfX + width + 1 > kAtlasWidth) {
                shelfX = 1;
                shelfY += shelfHeight + 1;
                shelfHeight = 0;
            }
            glyph.visible = true;
            // stb measures yOffset downwards from the baseline to the top of the box. The bottom
            // is yOffset + height, negated for y up: -40 and 50 put it 10 texels below, or -0.208
            // em.
            glyph.offset = glm::vec2(static_cast<float>(xOffset), -static_cast<float>(yOffset + height)) * onePixel;
            glyph.size = glm::vec2(static_cast<float>(width), static_cast<float>(height)) * onePixel;
            // Kept in texels for now; the second pass divides by the atlas size once it is known.
            glyph.uvUpperLeft = glm::vec2(static_cast<float>(shelfX), static_cast<float>(shelfY));
            glyph.uvLowerRight = glyph.uvUpperLeft + glm::vec2(static_cast<float>(width), static_cast<float>(height));
            shelfX += width + 1;
            shelfHeight = std::max(shelfHeight, height);
        }
        bitmaps.push_back(bitmap);
        if (c < 256) _latin1Slot[c] = static_cast<int16_t>(glyph.slot);
        else _otherSlots.emplace_back(c, glyph.slot);
        _glyphs.push_back(glyph);
    }
    // Find searches this table by bisection and needs it in order.
    std::sort(_otherSlots.begin(), _otherSlots.end());

    _atlas.width = kAtlasWidth;
    _atlas.height = shelfY + shelfHeight + 1;
    _atlas.texels.assign(static_cast<size_t>(_atlas.width) * static_cast<size_t>(_atlas.height), 0);
    const glm::vec2 atlasSize(static_cast<float>(_atlas.width), static_cast<float>(_atlas.height));
    for (size_t i = 0; i < _glyphs.size(); ++i) {
        Glyph& glyph = _glyphs[i];
        const Bitmap& bitmap = bitmaps[i];
        if (!bitmap.pixels) continue;
        // Read before the division below turns the texel position into a fraction.
        const int x0 = static_cast<int>(glyph.uvUpperLeft.x), y0 = static_cast<int>(glyph.uvUpperLeft.y);
        for (int y = 0; y < bitmap.height; ++y) {
            // Copied row by row, since the bitmap's rows are packed while the atlas rows are 1024
            // wide.
            std::copy_n(bitmap.pixels + static_cast<ptrdiff_t>(y) * bitmap.width, bitmap.width,
                        _atlas.texels.begin() + static_cast<ptrdiff_t>(y0 + y) * _atlas.width + x0);
        }
        stbtt_FreeSDF(bitmap.pixels, nullptr);
        glyph.uvUpperLeft /= atlasSize;
        glyph.uvLowerRight /= atlasSize;
    }
    // Find works only now that the slot tables are filled. In a font with no '?', slot 0, the
    // space, takes its place.
    const Glyph* question = Find('?');
    _fallbackSlot = question ? question->slot : 0;
}

void Font::MeasureKerning()
{
    const size_t count = _glyphs.size();
    const float em = stbtt_ScaleForMappingEmToPixels(_info.get(), 1.0f);
    // One entry per ordered pair, so lookup is a plain index: a font with all 203 characters needs
    // 41209 floats. The zeros remain when the face has neither a kerning table nor GPOS data.
    _kerning.assign(count * count, 0.0f);
    if (!stbtt_GetKerningTableLength(_info.get()) && !_info->gpos) return;
    for (size_t a = 0; a < count; ++a) {
        for (size_t b = 0; b < count; ++b) {
            const int kern = stbtt_GetGlyphKernAdvance(_info.get(), _glyphs[a].index, _glyphs[b].index);
            _kerning[a * count + b] = static_cast<float>(kern) * em;
        }
    }
}

const Glyph* Font::Find(char32_t codepoint) const
{
    if (codepoint < 256) {
        const int slot = _latin1Slot[codepoint];
        return slot < 0 ? nullptr : &_glyphs[static_cast<size_t>(slot)];
    }
    // Slot -1 sorts before any real slot, so the search lands on the codepoint's own entry if
    // there is one.
    const auto found = std::lower_bound(_otherSlots.begin(), _otherSlots.end(), std::pair<char32_t, int>(codepoint, -1));
    if (found == _otherSlots.end() || found->first != codepoint) return nullptr;
    return &_glyphs[static_cast<size_t>(found->second)];
}

const Glyph& Font::GlyphFor(char32_t codepoint) const
{
    const Glyph* glyph = Find(codepoint);
    return glyph ? *glyph : _glyphs[static_cast<size_t>(_fallbackSlot)];
}

float Font::Kerning(const Glyph& left, const Glyph& right) const
{
    // Rows are left glyphs and columns right ones. Both glyphs must come from this font, as their
    // slots index its table.
    return _kerning[static_cast<size_t>(left.slot) * _glyphs.size() + static_cast<size_t>(right.slot)];
}

// --- Layout ---

void TextLayout::BreakLines(const Font& font, std::string_view text, float wrapWidthEm)
{
    _chars.clear();
    _lines.clear();
    float pen = 0.0f;
    const Glyph* previous = nullptr;
    for (size_t at = 0; at < text.size();) {
        const char32_t c = NextCodepoint(text, at);
        // Dropped, so "\r\n" makes a single break.
        if (c == '\r') continue;
        if (c == '\n') {
            // The null glyph marks the end of a paragraph. The pen and the kerning partner start
            // afresh after it.
            _chars.push_back({nullptr, pen, false});
            pen = 0.0f;
            previous = nullptr;
            continue;
        }
        // A tab takes the space glyph and so has the width of one space.
        const Glyph& glyph = font.GlyphFor(IsSpace(c) ? U' ' : c);
        if (previous) pen += font.Kerning(*previous, glyph);
        _chars.push_back({&glyph, pen, IsSpace(c)});
        pen += glyph.advance;
        previous = &glyph;
    }
    size_t begin = 0;
    // Runs one step past the end to close the last paragraph. Text ending in '\n' therefore gets
    // an empty last line, whose begin equals _chars.size().
    for (size_t i = 0; i <= _chars.size(); ++i) {
        if (i == _chars.size() || !_chars[i].glyph) {
            BreakParagraph(begin, i, wrapWidthEm);
            begin = i + 1;
        }
    }
}

// Fills lines greedily, a word at a time. Pen positions run on through the paragraph, so a line's
// width is measured from its first character. With advances of 0.5 em and a limit of 2, "aa bb"
// ends at 2.5 and breaks; the second line starts at 1.5 and is 1 em wide.
void TextLayout::BreakParagraph(size_t begin, size_t end, float wrapWidthEm)
{
    const auto right = [&](size_t last) { return _chars[last].x + _chars[last].glyph->advance; };
    Line line{begin, begin, 0.0f};
    bool hasWord = false;
    for (size_t i = begin; i < end;) {
        size_t wordBegin = i;
        while (wordBegin < end && _chars[wordBegin].space) ++wordBegin;
        if (wordBegin == end) break; // trailing blanks take no room
        size_t wordEnd = wordBegin;
        while (wordEnd < end && !_chars[wordEnd].space) ++wordEnd;
        // hasWord prevents a break before the first word, so a word that is too wide doesn't leave
        // an empty line above it.
        if (hasWord && right(wordEnd - 1) - _chars[line.begin].x > wrapWidthEm) {
            // The blanks where a line breaks are dropped.
            _lines.push_back(line);
            line.begin = wordBegin;
        }
        line.end = wordEnd;
        line.width = right(wordEnd - 1) - _chars[line.begin].x;
        hasWord = true;
        i = wordEnd;
    }
    // Pushed even without a word, so an empty paragraph still takes up a line's height.
    _lines.push_back(line);
}

float TextLayout::BlockHeight(const Font& font) const
{
    const float lines = static_cast<float>(std::max<size_t>(_lines.size(), 1) - 1);
    return font.Ascent() - font.Descent() + lines * font.LineHeight();
}

std::span<const GlyphQuad> TextLayout::Arrange(const Font& font, std::string_view text, float fontSize, const Rect& rect,
                                               TextAlignment alignment)
{
    _quads.clear();
    // The negated test also catches a not-a-number size, and keeps zero out of the division below.
    if (text.empty() || !(fontSize > 0.0f)) return {};
    BreakLines(font, text, rect.size.x / fontSize);

    // Relies on the enum running row by row from the upper left: value 5 gives column 2 and row 1,
    // middle right.
    const int column = static_cast<int>(alignment) % 3; // left, centre, right
    const int row = static_cast<int>(alignment) / 3;    // upper, middle, lower
    const float blockHeight = BlockHeight(font) * fontSize;
    // In the middle row, a block 40 high in a rectangle from 0 to 100 has its top at 70, leaving
    // 30 above and below.
    const float top = row == 0   ? rect.Max().y
                      : row == 1 ? rect.min.y + (rect.size.y + blockHeight) * 0.5f
                                 : rect.min.y + blockHeight;
    float baseline = top - font.Ascent() * fontSize;
    for (const Line& line : _lines) {
        const float width = line.width * fontSize;
        const float left = column == 0   ? rect.min.x
                           : column == 1 ? rect.min.x + (rect.size.x - width) * 0.5f
                                         : rect.Max().x - width;
        // An empty last line can begin past the final character, where there is no pen position to
        // read.
        const float origin = line.begin < _chars.size() ? _chars[line.begin].x : 0.0f;
        for (size_t i = line.begin; i < line.end; ++i) {
            // Not null here: lines lie within one paragraph, and the break markers fall between
            // paragraphs.
            const Glyph& glyph = *_chars[i].glyph;
            if (!glyph.visible) continue;
            const glm::vec2 pen(left + (_chars[i].x - origin) * fontSize, baseline);
            GlyphQuad quad;
            // The box includes the field's padding, so quads can overlap their neighbours and
            // reach past the measured line width.
            quad.min = pen + glyph.offset * fontSize;
            quad.max = quad.min + glyph.size * fontSize;
            quad.uvUpperLeft = glyph.uvUpperLeft;
            quad.uvLowerRight = glyph.uvLowerRight;
            _quads.push_back(quad);
        }
        baseline -= font.LineHeight() * fontSize;
    }
    return _quads;
}

glm::vec2 TextLayout::Measure(const Font& font, std::string_view text, float fontSize, float wrapWidth)
{
    if (text.empty() || !(fontSize > 0.0f)) return glm::vec2(0.0f);
    // An infinite wrap width stays infinite after the division, so no line is wrapped.
    BreakLines(font, text, wrapWidth / fontSize);
    float width = 0.0f;
    for (const Line& line : _lines) width = std::max(width, line.width);
    return glm::vec2(width, BlockHeight(font)) * fontSize;
}

} // namespace platform
