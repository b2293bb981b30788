#include "app/common/JapanLocalization.hpp"

#include <algorithm>
#include <functional>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/ui/TextGenerator.hpp"

using Engine::UI::Font;
using Engine::UI::Text;
using Engine::UI::TextAnchor;

namespace {

TextAnchor WithColumn(TextAnchor a, int column) {
    return static_cast<TextAnchor>(static_cast<int>(a) / 3 * 3 + column);
}

bool IsLeft(TextAnchor a) { return static_cast<int>(a) % 3 == 0; }

}  // namespace

void JapanLocalization::OnEnable() {
    SetUp();
    ApplyFont();
    Engine::Localization::languageChanged().Subscribe([this] { ApplyFont(); }, this);
}

void JapanLocalization::OnDisable() { Engine::Localization::languageChanged().UnsubscribeOwner(this); }

void JapanLocalization::SetUp() {
    if (isInited) return;
    isInited = true;
    Text* text = gameObject()->GetComponent<Text>();
    _tmp = text;
    if (!text) return;
    // A text that mirrors its own alignment for right-to-left needs no correction from here.
    correctAlignmentForRTL = !text->mirrorsAlignmentForRightToLeft();
    defaultFont = text->font() ? text->font() : Font::Default();
    defaultHorAlignment = text->alignment();
    defaultLineSpacing = text->lineSpacing();
}

void JapanLocalization::ApplyFont() {
    // Also asked of a text that has not been shown yet (a closed dialog made ready to draw).
    SetUp();
    Text* text = _tmp.get();
    if (!text) return;
    const std::string& code = Engine::Localization::CurrentLanguageCode();
    if (code == "ja") {
        SetFont(japanesFont);
        if (japanesFont) text->SetLineSpacing(LineSpacingFactor(japanesFont.get(), kJapaneseLineSpacing));
    } else if (code == "ko") {
        SetFont(koreanFont);
        if (koreanFont) text->SetLineSpacing(LineSpacingFactor(koreanFont.get(), kKoreanLineSpacing));
    } else {
        SetFont(code == "ar" ? arabicFont : defaultFont);
        text->SetLineSpacing(defaultLineSpacing);
    }
}

void JapanLocalization::SetFont(const std::shared_ptr<Font>& font) {
    Text* text = _tmp.get();
    if (!font) {
        Engine::GameObject* parent = transform()->parent() ? transform()->parent()->gameObject() : nullptr;
        Engine::LogError("Font is not assigned. Name object --> " + gameObject()->name() + " --> " +
                         (parent ? parent->name() : std::string()));
        return;
    }
    // The same font again would lay the text out anew for nothing, each time it is shown.
    if (text->font() != font) text->SetFont(font);
    // A right-to-left language reads every text from the right, except one that opens with a
    // letter of a left-to-right script (the app's name), which keeps its own direction.
    const auto script = Engine::UI::TextGenerator::ScriptOf(text->text());
    const bool ownDirection = !script.rightToLeft && std::string_view(script.name) != "Zyyy";
    text->SetDirection(Engine::Localization::isRightToLeft() && !ownDirection ? Text::Direction::RightToLeft
                                                                              : Text::Direction::Auto);
    if (!correctAlignmentForRTL) return;
    text->SetAlignment(font == arabicFont && IsLeft(defaultHorAlignment) ? WithColumn(defaultHorAlignment, 2)
                                                                         : defaultHorAlignment);
}

float JapanLocalization::LineSpacingFactor(Font* font, float additive) {
    // Measured at a large size so that rounding does not show.
    constexpr int kSize = 200;
    const int lineSkip = font ? font->GetMetrics(kSize).lineSkip : 0;
    if (lineSkip <= 0) return 1.0f;
    return std::max(0.1f, 1.0f + additive / 100.0f * static_cast<float>(kSize) / static_cast<float>(lineSkip));
}

JapanLocalization* JapanLocalization::AddTo(Engine::GameObject* go) {
    // Fonts first: an active object sets itself up as the component is added.
    return go->AddComponent<JapanLocalization>(Font::ForLanguage("ja"), Font::ForLanguage("ko"),
                                               Font::ForLanguage("ar"));
}

void JapanLocalization::AttachToAll(Engine::GameObject* root) {
    if (!root) return;
    std::function<void(Engine::GameObject*)> visit = [&](Engine::GameObject* go) {
        if (go->GetComponent<Text>() && !go->GetComponent<JapanLocalization>()) AddTo(go);
        for (Engine::Transform* child : go->transform()->children()) visit(child->gameObject());
    };
    visit(root);
}

void JapanLocalization::FollowLanguageForFallback() {
    static bool following = false;
    Font::SetFallbackLanguage(Engine::Localization::CurrentLanguageCode());
    if (following) return;
    following = true;
    Engine::Localization::languageChanged().Subscribe(
        [] { Font::SetFallbackLanguage(Engine::Localization::CurrentLanguageCode()); });
}
