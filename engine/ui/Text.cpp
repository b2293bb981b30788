/*
 * Lays out a string for its rect, draws it as textured quads, and answers where a caret or a
 * highlight goes in it. The text is cut into tokens, TextGenerator places them in lines, and
 * drawing and caret queries read the same cached layout through LayoutFor. A version counter,
 * raised when the text or font changes, tells the caches that they are stale. Glyph measures are
 * in screen pixels and layout in reference units, with unitsPerPixel converting between them.
 * Caret queries use the size last chosen by best fit in OnPopulateMesh, so they match what was
 * drawn.
 */
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/RectTransform.hpp"

namespace Engine::UI {
namespace {

// Cuts a quad to `box`, moving its uv edges along; false when nothing is left.
bool ClipQuad(Rect& quad, Rect& uv, const Rect& box) {
    const float x0 = std::max(quad.xMin(), box.xMin()), x1 = std::min(quad.xMax(), box.xMax());
    const float y0 = std::max(quad.yMin(), box.yMin()), y1 = std::min(quad.yMax(), box.yMax());
    // Besides an empty overlap, this turns away quads without area, which would divide by zero
    // below.
    if (x1 <= x0 || y1 <= y0 || quad.width <= 0.0f || quad.height <= 0.0f) return false;
    // Both helpers read quad and uv by reference, so uv has to be worked out before quad is
    // overwritten. For a quad from x 0 to 10 with u from 0 to 1, a box starting at x 4 leaves u
    // from 0.4 to 1.
    auto u = [&](float x) { return uv.x + (x - quad.x) / quad.width * uv.width; };
    auto v = [&](float y) { return uv.y + (y - quad.y) / quad.height * uv.height; };
    uv = Rect{u(x0), v(y0), u(x1) - u(x0), v(y1) - v(y0)};
    quad = Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace

void Text::DumpFields(std::vector<std::pair<std::string, std::string>>& out) const {
    // Indexed by the alignment's numeric value, so the order here has to follow that enum.
    static constexpr const char* kAnchors[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                               "MiddleLeft", "MiddleCenter", "MiddleRight",
                                               "LowerLeft",  "LowerCenter",  "LowerRight"};
    const Font* f = UsedFont();
    std::string file = f ? f->path() : std::string();
    // Only the file name is kept, and a face other than the first is added to it: face 2 of
    // "fonts/a.ttc" gives "a.ttc#2".
    if (auto slash = file.rfind('/'); slash != std::string::npos) file = file.substr(slash + 1);
    if (f && f->faceIndex() != 0) file += "#" + std::to_string(f->faceIndex());
    out.emplace_back("font", file);
    char spacing[32];
    std::snprintf(spacing, sizeof spacing, "%.3f", static_cast<double>(lineSpacing_));
    out.emplace_back("lineSpacing", spacing);
    out.emplace_back("alignment", kAnchors[static_cast<int>(alignment_)]);
    out.emplace_back("rightToLeft", isRightToLeft() ? "true" : "false");
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    // Makes the tokens and both cached layouts stale; they are rebuilt when next asked for.
    ++version_;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    missing_ = false;
    ++version_;
    SetVerticesDirty();
    SetLayoutDirty();
}

bool Text::SetFontFile(const std::string& path) {
    auto f = Font::Load(path);
    SetFont(f);
    // Set after SetFont, which clears the flag. After a failed load UsedFont gives null, so
    // nothing is drawn, whereas a text with no font set uses the default one.
    missing_ = !f;
    return f != nullptr;
}

Font* Text::UsedFont() const {
    if (missing_) return nullptr;
    return font_ ? font_.get() : Font::Default().get();
}

bool Text::isRightToLeft() const {
    if (direction_ == Direction::RightToLeft) return true;
    if (direction_ == Direction::LeftToRight) return false;
    return TextGenerator::StartsRightToLeft(text_);
}

TextGenerator::Settings Text::SettingsFor(int size, float width, bool wrap) const {
    TextGenerator::Settings s;
    s.font = UsedFont();
    // Rendered at the screen's pixel size so that it stays sharp, laid out in reference units.
    const float scale = PixelScale();
    // Size 14 at scale 1.25 is 17.5 pixels, rounded to 18. Dividing by the rounded size makes a
    // unit 14/18 of a pixel step, so the text still measures 14 units. The minimum of 1 keeps that
    // division valid for tiny sizes.
    s.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
    s.unitsPerPixel = static_cast<float>(size) / static_cast<float>(s.pixelSize);
    s.width = width;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing_;
    s.rightToLeft = isRightToLeft();
    return s;
}

// The reference points into a cache slot: a later call with the same wrap but another size or
// width overwrites what it shows.
const TextGenerator::Layout& Text::LayoutFor(int size, float width, bool wrap) const {
    const TextGenerator::Settings s = SettingsFor(size, width, wrap);
    // Wrapped and unwrapped layouts have a slot each, so asking for the preferred width does not
    // throw away the wrapped layout used for drawing.
    Cached& c = wrap ? wrapped_ : unwrapped_;
    // Without wrapping the key ignores the width, so a box that only gets wider or narrower keeps
    // its layout.
    const float w = wrap ? width : 0.0f;
    if (c.version == version_ && c.pixelSize == s.pixelSize && c.unitsPerPixel == s.unitsPerPixel && c.width == w &&
        c.wrap == wrap)
        return c.layout;
    // Tokens depend on the text but not on size or width, so the many sizes tried by BestFitSize
    // share one tokenizing.
    if (tokensVersion_ != version_) {
        TextGenerator::Tokenize(text_, tokens_);
        tokensVersion_ = version_;
    }
    c.version = version_;
    c.pixelSize = s.pixelSize;
    c.unitsPerPixel = s.unitsPerPixel;
    c.width = w;
    c.wrap = wrap;
    ++layouts_;
    TextGenerator::Generate(text_, tokens_, s, c.layout);
    return c.layout;
}

// Binary search for the largest size that fits, which relies on larger sizes not fitting once a
// smaller one fails. From 10 to 40 with 20 the largest that fits, it tries 25, 17, 21, 19 and 20.
// If no size fits, the smallest is returned.
int Text::BestFitSize(const Rect& r) const {
    int lo = std::min(minSize_, maxSize_), hi = std::max(minSize_, maxSize_), best = lo;
    const bool wrap = horizontal_ == HorizontalWrapMode::Wrap;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const auto& l = LayoutFor(mid, r.width, wrap);
        // The width is tested only without wrapping. The small margin keeps rounding from
        // rejecting a text that just fits.
        const bool fits = l.height() <= r.height + 0.001f && (wrap || l.maxWidth <= r.width + 0.001f);
        if (fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

float Text::preferredWidth() const {
    if (!UsedFont()) return 0.0f;
    return LayoutFor(fontSize_, 0.0f, false).maxWidth;
}

float Text::preferredHeight() const {
    if (!UsedFont()) return 0.0f;
    const RectTransform* rt = rectTransform();
    // The height depends on the current width when wrapping, so the width has to be settled before
    // this is asked.
    const float width = rt ? rt->rect().width : 0.0f;
    return LayoutFor(fontSize_, width, horizontal_ == HorizontalWrapMode::Wrap).height();
}

size_t Text::ShownLines(const TextGenerator::Layout& l, const Rect& r) const {
    // With Truncate, only whole lines count: a box 50 high with lines of 20 shows two.
    size_t shown = l.lines.size();
    if (vertical_ == VerticalWrapMode::Truncate && l.lineHeight > 0.0f)
        shown = std::min(shown, static_cast<size_t>(std::floor((r.height + 0.001f) / l.lineHeight)));
    // A box shorter than one line still shows the first line, cut to the box.
    if (shown == 0 && !l.lines.empty()) shown = 1;
    return shown;
}

Text::Frame Text::FrameFor(const TextGenerator::Layout& l, const TextGenerator::Settings& s, const Rect& r,
                           size_t shown) const {
    Frame f;
    f.ax = AnchorX(alignment_);
    if (s.rightToLeft && mirrorRtl_) f.ax = 1.0f - f.ax;  // alignment mirrors with the reading direction
    const float blockHeight = l.lineHeight * static_cast<float>(shown);
    // At AnchorY 0 the block's top meets the rect's top, and at 1 its bottom meets the rect's
    // bottom. Two lines of 20 in a rect 100 high at 0.5 start 30 below the top.
    f.top = r.yMax() - (r.height - blockHeight) * AnchorY(alignment_);
    // Half of the line height that the glyphs do not use: 24 against 20 leaves 2 above and 2
    // below.
    f.inset = (l.lineHeight - l.glyphHeight) * 0.5f;
    return f;
}

void Text::OnPopulateMesh(UiMesh& mesh) {
    drawnLines_ = 0;
    Font* font = UsedFont();
    if (!font || text_.empty()) return;
    const Rect r = rectTransform()->rect();
    const bool wrap = horizontal_ == HorizontalWrapMode::Wrap;
    // Remembered for CaretAt and SpanOf, which do not search for a size themselves.
    usedSize_ = bestFit_ ? BestFitSize(r) : fontSize_;
    const TextGenerator::Settings s = SettingsFor(usedSize_, r.width, wrap);
    const TextGenerator::Layout& l = LayoutFor(usedSize_, r.width, wrap);

    const size_t shown = ShownLines(l, r);
    // With Truncate the line count already respects the height, so this is for the first line kept
    // in a box too short for it.
    const bool clip =
        vertical_ == VerticalWrapMode::Truncate && l.lineHeight * static_cast<float>(shown) > r.height + 0.001f;
    drawnLines_ = static_cast<int>(shown);
    if (shown == 0) return;

    const Frame f = FrameFor(l, s, r, shown);
    const float k = s.unitsPerPixel;
    const float ascent = static_cast<float>(font->GetMetrics(s.pixelSize).ascent) * k;
    const Color32 white(255, 255, 255, 255);
    const std::string_view all(text_);
    for (size_t li = 0; li < shown; ++li) {
        const auto& line = l.lines[li];
        const float left = r.x + (r.width - line.width) * f.ax;
        const float lineTop = f.top - l.lineHeight * static_cast<float>(li) - f.inset;
        // Pixel-snapped pens keep glyphs crisp.
        const float baseline = std::round((lineTop - ascent) / k);
        for (uint32_t p = line.first; p < line.first + line.count; ++p) {
            const auto& placed = l.placed[p];
            const auto& tok = tokens_[placed.token];
            if (tok.kind != TextGenerator::Token::Kind::Word) continue;
            const float pen = std::round((left + placed.x) / k);
            const Font::Run& run = font->Shape(s.pixelSize, all.substr(tok.begin, tok.length));
            for (const Font::ShapedGlyph& sg : run.glyphs) {
                // A fallback font's glyphs live in that font's atlas.
                Font* owner = sg.font ? sg.font : font;
                const Font::Glyph& g = owner->GlyphFor(s.pixelSize, sg.index);
                GlyphAtlas& atlas = owner->atlas();
                // A glyph without an atlas page gets no quad. The others keep their places, since
                // their positions come from the run and not from a pen moved along here.
                if (g.slot.page < 0) continue;
                const float x = pen + std::round(sg.x) + static_cast<float>(g.left);
                // The bottom edge of the quad: a glyph with top 12 and height 15 reaches 3 pixels
                // below the baseline.
                const float y = baseline + std::round(sg.y) + static_cast<float>(g.top - g.slot.height);
                Rect quad{x * k, y * k, static_cast<float>(g.slot.width) * k, static_cast<float>(g.slot.height) * k};
                Rect uv = atlas.UvOf(g.slot);
                if (clip && !ClipQuad(quad, uv, r)) continue;
                UiMesh::AddQuad(mesh.PartFor(atlas.page(g.slot.page)), quad, uv, white);
            }
        }
    }
}

namespace {

// Pixels from a run's left edge to a caret before byte `q` of it: inside a cluster (a ligature,
// a letter with its marks) the caret moves through it in proportion.
float OffsetInRun(const Font::Run& run, size_t q, size_t length) {
    if (run.glyphs.empty()) return 0.0f;
    // The end of a run is its right edge when read left to right and its left edge when read right
    // to left.
    if (q >= length) return run.rightToLeft ? 0.0f : static_cast<float>(run.advance);
    uint32_t c = 0;
    // Finds the last cluster starting at or before q. All glyphs are looked at, so their order in
    // the run does not matter.
    for (const Font::ShapedGlyph& g : run.glyphs)
        if (g.cluster <= q && g.cluster >= c) c = g.cluster;
    uint32_t next = static_cast<uint32_t>(length);
    float x0 = 1e30f, x1 = -1e30f;
    for (const Font::ShapedGlyph& g : run.glyphs) {
        if (g.cluster > c) next = std::min(next, g.cluster);
        if (g.cluster != c) continue;
        // A cluster may have several glyphs, so its extent is taken over all of them.
        x0 = std::min(x0, g.x);
        x1 = std::max(x1, g.x + g.advance);
    }
    if (x1 < x0) return 0.0f;
    // For a cluster of bytes 3 to 6 drawn from x 30 to 60, q 4 is a third of the way in: 40 left
    // to right, 50 right to left.
    const float frac = next > c ? static_cast<float>(q - c) / static_cast<float>(next - c) : 0.0f;
    return run.rightToLeft ? x1 - frac * (x1 - x0) : x0 + frac * (x1 - x0);
}

}  // namespace

// Gives pixels from the token's left edge; callers multiply by unitsPerPixel.
float Text::CaretOffset(const TextGenerator::Settings& s, const TextGenerator::Token& tok, size_t q) const {
    Font* font = s.font;
    const std::string_view piece = std::string_view(text_).substr(tok.begin, tok.length);
    const Font::Run& run = font->Shape(s.pixelSize, piece);
    if (tok.kind == TextGenerator::Token::Kind::Space) {
        // Spaces read in the paragraph's direction, all of one width.
        const float frac =
            tok.length ? static_cast<float>(std::min<size_t>(q, tok.length)) / static_cast<float>(tok.length) : 0.0f;
        const float w = static_cast<float>(run.advance);
        return s.rightToLeft ? w * (1.0f - frac) : w * frac;
    }
    return OffsetInRun(run, q, tok.length);
}

// The place is relative to the rect's lower left corner. Without a font or a rect the default
// CaretPlace is returned.
Text::CaretPlace Text::CaretAt(size_t byteOffset) const {
    CaretPlace c;
    Font* font = UsedFont();
    const RectTransform* rt = rectTransform();
    if (!font || !rt) return c;
    const Rect r = rt->rect();
    const bool wrap = horizontal_ == HorizontalWrapMode::Wrap;
    // Until best fit has chosen a size in OnPopulateMesh, the plain font size stands in.
    const int size = bestFit_ && usedSize_ > 0 ? usedSize_.get() : fontSize_;
    const TextGenerator::Settings s = SettingsFor(size, r.width, wrap);
    const TextGenerator::Layout& l = LayoutFor(size, r.width, wrap);
    const size_t shown = std::max<size_t>(ShownLines(l, r), 1);
    const Frame f = FrameFor(l, s, r, shown);
    byteOffset = std::min(byteOffset, text_.size());
    c.height = l.glyphHeight;

    // The piece holding the character after the caret; else the one ending at the caret (the
    // end of the text or of a line); else the last one before it.
    size_t lineIndex = 0, placedIndex = ~size_t{0};
    int rank = 0;
    for (size_t li = 0; li < l.lines.size() && rank < 3; ++li)
        for (uint32_t p = l.lines[li].first; p < l.lines[li].first + l.lines[li].count; ++p) {
            const auto& tok = tokens_[l.placed[p].token];
            const size_t b = tok.begin, e = tok.begin + tok.length;
            // For pieces covering bytes 0 to 2 and 2 to 3, offset 2 ranks the first 2 and the
            // second 3, so the caret goes to the start of the second. Equal ranks go to the later
            // piece, which gives the last one before the caret.
            const int here = (b <= byteOffset && byteOffset < e) ? 3 : e == byteOffset ? 2 : e < byteOffset ? 1 : 0;
            if (here > 0 && here >= rank) {
                rank = here;
                lineIndex = li;
                placedIndex = p;
                if (rank == 3) break;
            }
        }
    const float k = s.unitsPerPixel;
    if (placedIndex == ~size_t{0}) {
        // Nothing laid out before the caret: the start of the first line.
        const float width = l.lines.empty() ? 0.0f : l.lines[0].width;
        // Already relative to the rect, so its x is not added. Right to left, the line starts at
        // its right edge.
        c.x = (r.width - width) * f.ax + (s.rightToLeft ? width : 0.0f);
    } else {
        const auto& line = l.lines[lineIndex];
        const auto& placed = l.placed[placedIndex];
        const auto& tok = tokens_[placed.token];
        const float left = r.x + (r.width - line.width) * f.ax;
        // Snapped like the pen in OnPopulateMesh, so the caret lines up with the drawn glyphs.
        const float pen = std::round((left + placed.x) / k) * k;
        const size_t q = byteOffset >= tok.begin ? byteOffset - tok.begin : 0;
        c.x = pen + CaretOffset(s, tok, std::min<size_t>(q, tok.length)) * k - r.x;
    }
    const float lineTop = f.top - l.lineHeight * static_cast<float>(lineIndex) - f.inset;
    c.bottom = lineTop - l.glyphHeight - r.y;
    return c;
}

// The ends may come in either order, and x0 and x1 are relative to the rect's left edge. They hold
// a span only when true is returned.
bool Text::SpanOf(size_t from, size_t to, float& x0, float& x1) const {
    if (from > to) std::swap(from, to);
    Font* font = UsedFont();
    const RectTransform* rt = rectTransform();
    if (!font || !rt || from == to) return false;
    const Rect r = rt->rect();
    const bool wrap = horizontal_ == HorizontalWrapMode::Wrap;
    const int size = bestFit_ && usedSize_ > 0 ? usedSize_.get() : fontSize_;
    const TextGenerator::Settings s = SettingsFor(size, r.width, wrap);
    const TextGenerator::Layout& l = LayoutFor(size, r.width, wrap);
    const Frame f = FrameFor(l, s, r, std::max<size_t>(ShownLines(l, r), 1));
    const float k = s.unitsPerPixel;
    bool found = false;
    x0 = 1e30f;
    x1 = -1e30f;
    // The first line the range reaches: a one-line field's highlight.
    for (size_t li = 0; li < l.lines.size() && !found; ++li) {
        const auto& line = l.lines[li];
        const float left = r.x + (r.width - line.width) * f.ax;
        for (uint32_t p = line.first; p < line.first + line.count; ++p) {
            const auto& tok = tokens_[l.placed[p].token];
            // The part of the token inside the range; a token that only touches it gives nothing.
            const size_t b = std::max<size_t>(from, tok.begin), e = std::min<size_t>(to, tok.begin + tok.length);
            if (b >= e) continue;
            const float pen = std::round((left + l.placed[p].x) / k) * k - r.x;
            const float u = pen + CaretOffset(s, tok, b - tok.begin) * k;
            const float v = pen + CaretOffset(s, tok, e - tok.begin) * k;
            // Right to left, the start of a piece lies to the right of its end, so both ends go
            // into the minimum and the maximum.
            x0 = std::min({x0, u, v});
            x1 = std::max({x1, u, v});
            found = true;
        }
    }
    return found;
}

}  // namespace Engine::UI
