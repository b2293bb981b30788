#pragma once
// Keeps a text readable in every language: the default font lacks Japanese, Korean and Arabic,
// so on each language change the text takes that language's font (and, for Japanese and
// Korean, a tighter line spacing), and an Arabic text can be right-aligned.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextAnchor.hpp"

namespace Engine {
class GameObject;
}

class JapanLocalization : public Engine::Component {
    ENGINE_COMPONENT(JapanLocalization)
public:
    // Line spacings of the two languages, in hundredths of an em added to the font's own line
    // height.
    static constexpr float kJapaneseLineSpacing = -50.0f;
    static constexpr float kKoreanLineSpacing = -15.0f;

    JapanLocalization() = default;
    JapanLocalization(std::shared_ptr<Engine::UI::Font> japanese, std::shared_ptr<Engine::UI::Font> korean,
                      std::shared_ptr<Engine::UI::Font> arabic)
        : japanesFont(std::move(japanese)), koreanFont(std::move(korean)), arabicFont(std::move(arabic)) {}

    std::shared_ptr<Engine::UI::Font> japanesFont;
    std::shared_ptr<Engine::UI::Font> koreanFont;
    std::shared_ptr<Engine::UI::Font> arabicFont;
    bool isInited = false;
    Engine::Ref<Engine::UI::Text> _tmp;
    std::shared_ptr<Engine::UI::Font> defaultFont;
    Engine::UI::TextAnchor defaultHorAlignment = Engine::UI::TextAnchor::UpperLeft;
    bool correctAlignmentForRTL = false;
    // The text's own spacing, given back when the language leaves Japanese or Korean.
    float defaultLineSpacing = 1.0f;

    // The font step for the current language.
    void ApplyFont();

    // The line-spacing factor of our text system that gives a font's lines the height that
    // `additive` hundredths of an em added to its line height give.
    static float LineSpacingFactor(Engine::UI::Font* font, float additive);

    // Gives every text under `root` (inactive ones too) the component with the app's fonts.
    static void AttachToAll(Engine::GameObject* root);
    // Adds the component with the app's fonts for the three languages.
    static JapanLocalization* AddTo(Engine::GameObject* go);
    // Keeps the text system's fallback chain on the current language.
    static void FollowLanguageForFallback();

    void VisitReferences(Engine::ReferenceVisitor& visit) override { visit(_tmp); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetUp();
    void SetFont(const std::shared_ptr<Engine::UI::Font>& font);
};
