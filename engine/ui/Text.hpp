#pragma once
// A text in its rect: font, size, colour, alignment, wrapping or overflowing horizontally,
// truncated or overflowing vertically, line spacing, and best fit (the largest size between
// two bounds at which it fits). Right-to-left paragraphs (Arabic, Hebrew; or forced) read from
// the right and mirror their horizontal alignment. The layout is made once per change, so a
// long text costs its layout once, not every frame. A font file that cannot be opened draws
// nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PerInstance.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ILayoutElement.hpp"
#include "engine/ui/TextAnchor.hpp"
#include "engine/ui/TextGenerator.hpp"

namespace Engine::UI {

class Text : public Graphic, public ILayoutElement {
    ENGINE_COMPONENT(Text)
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };
    enum class Direction { Auto, LeftToRight, RightToLeft };

    Text() = default;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // Null: the default font.
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);
    // Opens the file; when it cannot be opened the text draws nothing.
    bool SetFontFile(const std::string& path);

    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { Change(fontSize_, std::max(size, 1)); }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { Change(alignment_, a); }
    HorizontalWrapMode horizontalOverflow() const { return horizontal_; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { Change(horizontal_, m); }
    VerticalWrapMode verticalOverflow() const { return vertical_; }
    void SetVerticalOverflow(VerticalWrapMode m) { Change(vertical_, m); }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v) { Change(lineSpacing_, v); }
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool v) { Change(bestFit_, v); }
    int resizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int v) { Change(minSize_, std::max(v, 1)); }
    int resizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMaxSize(int v) { Change(maxSize_, std::max(v, 1)); }
    Direction direction() const { return direction_; }
    void SetDirection(Direction d) { Change(direction_, d); }
    // Whether a right-to-left paragraph mirrors the alignment (on by default); off for a text
    // whose owner picks the alignment per language itself.
    bool mirrorsAlignmentForRightToLeft() const { return mirrorRtl_; }
    void SetMirrorsAlignmentForRightToLeft(bool v) { Change(mirrorRtl_, v); }

    bool isRightToLeft() const;
    // The size drawn (best fit's choice, else fontSize), after the last mesh build.
    int usedFontSize() const { return usedSize_; }
    // Lines drawn after the last mesh build.
    int lineCount() const { return drawnLines_; }
    // Layouts made so far (tests).
    int layoutCount() const { return layouts_; }

    // Where a caret before the character at a byte offset stands, as drawn: x and the bottom
    // of its line's glyph box, from the rect's bottom-left corner, and the box's height.
    struct CaretPlace {
        float x = 0.0f, bottom = 0.0f, height = 0.0f;
    };
    CaretPlace CaretAt(size_t byteOffset) const;
    // The horizontal extent, from the rect's left edge, of the characters between two byte
    // offsets on the first line they reach; false when the range is empty.
    bool SpanOf(size_t from, size_t to, float& x0, float& x1) const;

    float preferredWidth() const override;
    float preferredHeight() const override;
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}

    std::optional<std::string> DumpText() const override { return text_; }
    // The font file's name, the line spacing, the alignment and whether it reads right to left.
    void DumpFields(std::vector<std::pair<std::string, std::string>>& out) const override;

protected:
    void OnPopulateMesh(UiMesh& mesh) override;

private:
    template <class T>
    void Change(T& field, T v) {
        if (field == v) return;
        field = v;
        ++version_;
        SetVerticesDirty();
        SetLayoutDirty();
    }
    Font* UsedFont() const;
    TextGenerator::Settings SettingsFor(int size, float width, bool wrap) const;
    // The layout for those settings, made again only when they or the text changed.
    const TextGenerator::Layout& LayoutFor(int size, float width, bool wrap) const;
    int BestFitSize(const Rect& r) const;
    size_t ShownLines(const TextGenerator::Layout& l, const Rect& r) const;
    struct Frame {
        float ax = 0.0f, top = 0.0f, inset = 0.0f;  // mirrored alignment, the block's top, line inset
    };
    Frame FrameFor(const TextGenerator::Layout& l, const TextGenerator::Settings& s, const Rect& r, size_t shown) const;
    // Pixels from a placed piece's left edge to a caret `q` bytes into it.
    float CaretOffset(const TextGenerator::Settings& s, const TextGenerator::Token& tok, size_t q) const;

    std::string text_;
    std::shared_ptr<Font> font_;
    bool missing_ = false;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontal_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    Direction direction_ = Direction::Auto;
    bool mirrorRtl_ = true;

    Engine::PerInstance<unsigned> version_{0};
    Engine::PerInstance<int> usedSize_{0};
    Engine::PerInstance<int> drawnLines_{0};

    // Layout cache: one for drawing and measuring at a width, one unwrapped.
    struct Cached {
        unsigned version = ~0u;
        int pixelSize = 0;
        float unitsPerPixel = 0.0f;
        float width = -1.0f;
        bool wrap = false;
        TextGenerator::Layout layout;
    };
    mutable Engine::PerInstance<std::vector<TextGenerator::Token>> tokens_;
    mutable Engine::PerInstance<unsigned> tokensVersion_{~0u};
    mutable Engine::PerInstance<Cached> wrapped_, unwrapped_;
    mutable Engine::PerInstance<int> layouts_{0};
};

}  // namespace Engine::UI
