#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.hpp"

namespace Engine::UI {
namespace {

// Cuts a quad to `box`, moving its uv edges along; false when nothing is left.
bool ClipQuad(Rect& quad, Rect& uv, const Rect& box) {
    const float x0 = std::max(quad.xMin(), box.xMin()), x1 = std::min(quad.xMax(), box.xMax());
    const float y0 = std::max(quad.yMin(), box.yMin()), y1 = std::min(quad.yMax(), box.yMax());
    if (x1 <= x0 || y1 <= y0 || quad.width <= 0.0f || quad.height <= 0.0f) return false;
    auto u = [&](float x) { return uv.x + (x - quad.x) / quad.width * uv.width; };
    auto v = [&](float y) { return uv.y + (y - quad.y) / quad.height * uv.height; };
    uv = Rect{u(x0), v(y0), u(x1) - u(x0), v(y1) - v(y0)};
    quad = Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace

Text::Text(const Text& other)
    : Graphic(other),
      ILayoutElement(other),
      text_(other.text_),
      font_(other.font_),
      missing_(other.missing_),
      fontSize_(other.fontSize_),
      alignment_(other.alignment_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      lineSpacing_(other.lineSpacing_),
      bestFit_(other.bestFit_),
      minSize_(other.minSize_),
      maxSize_(other.maxSize_),
      direction_(other.direction_) {}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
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
    s.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
    s.unitsPerPixel = static_cast<float>(size) / static_cast<float>(s.pixelSize);
    s.width = width;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing_;
    s.rightToLeft = isRightToLeft();
    return s;
}

const TextGenerator::Layout& Text::LayoutFor(int size, float width, bool wrap) const {
    const TextGenerator::Settings s = SettingsFor(size, width, wrap);
    Cached& c = wrap ? wrapped_ : unwrapped_;
    const float w = wrap ? width : 0.0f;
    if (c.version == version_ && c.pixelSize == s.pixelSize && c.unitsPerPixel == s.unitsPerPixel && c.width == w &&
        c.wrap == wrap)
        return c.layout;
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

int Text::BestFitSize(const Rect& r) const {
    int lo = std::min(minSize_, maxSize_), hi = std::max(minSize_, maxSize_), best = lo;
    const bool wrap = horizontal_ == HorizontalWrapMode::Wrap;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const auto& l = LayoutFor(mid, r.width, wrap);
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
    const float width = rt ? rt->rect().width : 0.0f;
    return LayoutFor(fontSize_, width, horizontal_ == HorizontalWrapMode::Wrap).height();
}

void Text::OnPopulateMesh(UiMesh& mesh) {
    drawnLines_ = 0;
    Font* font = UsedFont();
    if (!font || text_.empty()) return;
    const Rect r = rectTransform()->rect();
    const bool wrap = horizontal_ == HorizontalWrapMode::Wrap;
    usedSize_ = bestFit_ ? BestFitSize(r) : fontSize_;
    const TextGenerator::Settings s = SettingsFor(usedSize_, r.width, wrap);
    const TextGenerator::Layout& l = LayoutFor(usedSize_, r.width, wrap);

    size_t shown = l.lines.size();
    if (vertical_ == VerticalWrapMode::Truncate && l.lineHeight > 0.0f)
        shown = std::min(shown, static_cast<size_t>(std::floor((r.height + 0.001f) / l.lineHeight)));
    // A box shorter than one line still shows the first line, cut to the box.
    const bool clip = shown == 0 && !l.lines.empty();
    if (clip) shown = 1;
    drawnLines_ = static_cast<int>(shown);
    if (shown == 0) return;

    float ax = AnchorX(alignment_);
    if (s.rightToLeft) ax = 1.0f - ax;  // alignment mirrors with the reading direction
    const float ay = AnchorY(alignment_);
    const float blockHeight = l.lineHeight * static_cast<float>(shown);
    const float top = r.yMax() - (r.height - blockHeight) * ay;
    const float k = s.unitsPerPixel;
    const Color32 white(255, 255, 255, 255);
    // Pixel-snapped quads keep glyphs crisp.
    const float inset = (l.lineHeight - l.glyphHeight) * 0.5f;
    for (size_t li = 0; li < shown; ++li) {
        const auto& line = l.lines[li];
        const float left = r.x + (r.width - line.width) * ax;
        const float lineTop = top - l.lineHeight * static_cast<float>(li) - inset;
        for (uint32_t p = line.first; p < line.first + line.count; ++p) {
            const auto& placed = l.placed[p];
            const auto& tok = tokens_[placed.token];
            const Font::Run& run = font->Render(s.pixelSize, std::string_view(text_).substr(tok.begin, tok.length));
            if (run.slot.page < 0) continue;
            const float w = static_cast<float>(run.slot.width) * k, h = static_cast<float>(run.slot.height) * k;
            const float x = std::round((left + placed.x) / k) * k, y = std::round((lineTop - h) / k) * k;
            Rect quad{x, y, w, h};
            Rect uv = font->atlas().UvOf(run.slot);
            if (clip && !ClipQuad(quad, uv, r)) continue;
            UiMesh::AddQuad(mesh.PartFor(font->atlas().page(run.slot.page)), quad, uv, white);
        }
    }
}

}  // namespace Engine::UI
