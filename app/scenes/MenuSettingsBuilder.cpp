/*
 * Builds the settings panel with the header button that opens it, and returns the manager that
 * sits on the panel. The helpers lay out one icon, row or switch; BuildMenuSettings stacks six
 * rows on the card and wires their clicks. Music, sound, notifications and privacy clicks go
 * straight to the manager, vibration goes through a Toggle that also moves its switch, and the
 * language list goes to a LanguageSwitcher. The vibration and language start values are set before
 * their listeners are subscribed, so building the panel triggers neither. Handlers keep Refs and
 * test them before calling through.
 */
#include "app/scenes/MenuSettingsBuilder.hpp"

#include <string>

#include "app/common/LanguageSwitcher.hpp"
#include "app/common/UiParts.hpp"
#include "app/common/UiRects.hpp"
#include "app/common/UiTheme.hpp"
#include "app/core/Configs/AudioConfig.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/game/GameManager.hpp"
#include "app/menu/Settings/SettingsManager.hpp"
#include "app/menu/dialogs/DialogText.hpp"
#include "app/menu/Settings/SettingsToggle.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace Tintora::Scenes {

namespace {

using namespace Engine;
using namespace Engine::UI;
using namespace Tintora::Common;
using Tintora::Menu::SettingsToggle;

// Card and row sizes are plain canvas units. The `units` argument scales the header button and the
// card's corner radius but not these.
constexpr float kCardWidth = 1080.0f;
constexpr float kRowHeight = 190.0f;
constexpr float kTitleHeight = 210.0f;
// Must equal the number of Row calls in BuildMenuSettings, which use indices 0 to 5. The card's
// height is computed from it, so a seventh row without a higher count would hang below the card.
constexpr int kRows = 6;
// The languages as the list offers them, each in its own words.
constexpr const char* kLanguageNames[LanguageSwitcher::kLanguageCount] = {
    "English", "Español", "Português", "Deutsch", "Français", "Italiano", "Nederlands", "日本語", "한국어",
};

// The icon is fitted into its rect without distortion, so the file need not be square. It ignores
// raycasts because it lies over a button or row that has to receive the tap.
UI::Image* MenuIcon(RectTransform* rt, const std::string& file, Color tint = Color::white()) {
    auto* img = rt->gameObject()->AddComponent<UI::Image>();
    img->SetSpriteFile(Utils::Pathes::AssetsFolder() + "/ui/menu/" + file);
    img->SetPreserveAspect(true);
    img->SetColor(tint);
    img->raycastTarget = false;
    return img;
}

// Translates once, for the language current at the call. Words that must follow a later change go
// through TermLabel.
std::string Say(const char* term) { return Localization::GetTranslation(term); }

// A label whose words follow the language while the menu is open.
Text* TermLabel(RectTransform* rt, const char* term, int size, Color color,
                TextAnchor anchor = TextAnchor::MiddleCenter) {
    // The text is filled in at once, and the same term goes to DialogText, which needs it to
    // translate the label again later.
    Text* t = Label(rt, Say(term), size, color, anchor);
    rt->gameObject()->AddComponent<Menu::DialogText>()->term = term;
    return t;
}

// A row of the card: its icon, its caption and the place for its control on the right.
RectTransform* Row(const char* name, RectTransform* card, int index, const char* icon, const char* term,
                   const UiTheme& theme) {
    // Rows hang from the card's top edge: index 2 starts at -210 - 190 * 2 = -590. The -80 is
    // relative to the card's width, so a row is 1000 wide with 40 free on either side.
    RectTransform* row =
        Rect(name, card, {0, 1}, {1, 1}, {0.5f, 1}, {0, -kTitleHeight - kRowHeight * index}, {-80, kRowHeight});
    // The line lies on the row's upper edge and parts it from the row above, so the first row goes
    // without.
    if (index > 0) {
        auto* line = Rect("Separator", row, {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 3})->gameObject();
        line->AddComponent<UI::Image>()->SetColor(Color(theme.text.r, theme.text.g, theme.text.b, 0.08f));
    }
    MenuIcon(Rect("Icon", row, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {86, 86}), icon);
    // In a row 1000 wide the caption gets 500: the left inset of 130 clears the icon, which ends
    // at 10 + 86 = 96, and the right inset of 370 clears the language list, which takes 10 + 330 =
    // 340.
    auto* caption = Rect("Caption", row, {0, 0}, {1, 1}, {0, 0.5f}, {130, 0}, {-130 - 370, 0});
    caption->SetOffsetMin({130, 0});
    caption->SetOffsetMax({-370, 0});  // clear of the widest control, the language list
    TermLabel(caption, term, 54, theme.text, TextAnchor::MiddleLeft);
    return row;
}

// The animated switch: a grey track, the accent fill that fades in, the knob with its dot and
// the two labels.
SettingsToggle* MakeSwitch(RectTransform* row, const UiTheme& theme) {
    constexpr float kWidth = 180.0f, kHeight = 84.0f, kKnob = 72.0f;
    RectTransform* track = Rect("Switch", row, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {kWidth, kHeight});
    // The grey base has the same shape as the face above it and shows through as the face fades
    // out. Its name and the track's are looked up again for the vibration toggle, so rename them
    // together.
    RoundedImage(Stretch("Base", track), kHeight * 0.5f, Color(0.82f, 0.79f, 0.85f, 1.0f))->raycastTarget = true;
    UI::Image* face = RoundedImage(Stretch("Face", track), kHeight * 0.5f, theme.accent);
    face->raycastTarget = false;
    // The knob is built on the left, so the off label gets the right half and the on label the
    // left half, each nudged 8 units towards the middle.
    auto* onText = TermLabel(Rect("OnText", track, {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {8, 0}, {0, 0}), "Settings/On", 28,
                             theme.onAccent);
    auto* offText = TermLabel(Rect("OffText", track, {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {-8, 0}, {0, 0}), "Settings/Off",
                              28, theme.onAccent);
    // The anchor is a third of the way along the track, at 60, and the offset brings the knob's
    // centre to 40. With a radius of 36 its left edge is 4 units inside the track.
    RectTransform* knob =
        Rect("Circle", track, {60.0f / kWidth, 0.5f}, {60.0f / kWidth, 0.5f}, {0.5f, 0.5f}, {-20, 0}, {kKnob, kKnob});
    SoftShadow(knob, {kKnob, kKnob}, kKnob * 0.5f, {0, -3}, 0.4f);
    RoundedImage(Stretch("Disc", knob), kKnob * 0.5f, Color::white())->raycastTarget = false;
    UI::Image* dot = RoundedImage(Centered("Dot", knob, {0.5f, 0.5f}, {0, 0}, {22, 22}), 11.0f, theme.accent);
    dot->raycastTarget = false;

    auto* toggle = track->gameObject()->AddComponent<SettingsToggle>();
    toggle->face = face;
    toggle->circle = knob;
    toggle->_sircleImage = dot;
    toggle->_onText = onText;
    toggle->_offText = offText;
    toggle->_activeColor = theme.accent;
    // Off is the same accent with zero alpha, so a blend between the two changes the opacity and
    // not the hue. The text colours below need their own pair.
    toggle->_inactiveColor = Color(theme.accent.r, theme.accent.g, theme.accent.b, 0.0f);
    toggle->_activeTextColor = theme.onAccent;
    toggle->_inactiveTextColor = Color(1, 1, 1, 0);
    return toggle;
}

// Takes the Image on the object itself, so that must be added first; a caller whose image is on a
// child has to set targetGraphic afterwards.
Button* MakeButtonOn(RectTransform* rt) {
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->targetGraphic = rt->gameObject()->GetComponent<UI::Image>();
    return button;
}

}  // namespace

Menu::SettingsManager* BuildMenuSettings(Transform* ui, RectTransform* header, float units) {
    const UiTheme& theme = UiTheme::Get();

    // The header's button.
    const float buttonSize = 60.0f * units;
    // With `units` at 2 the button is 120 across and its icon 67.2. Half the size as corner radius
    // makes the shadow and the background round.
    RectTransform* open =
        Rect("SettingsButton", header, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-56, -20}, {buttonSize, buttonSize});
    SoftShadow(open, {buttonSize, buttonSize}, buttonSize * 0.5f, {0, -6}, 1.0f);
    UI::Image* openBack = RoundedImage(Stretch("Background", open), buttonSize * 0.5f, theme.surface);
    openBack->raycastTarget = true;
    auto* openButton = open->gameObject()->AddComponent<Button>();
    openButton->targetGraphic = openBack;
    openButton->colors = Tints(theme.surface);
    MenuIcon(Centered("Icon", open, {0.5f, 0.5f}, {0, 0}, {buttonSize * 0.56f, buttonSize * 0.56f}), "settings.png");

    // The panel: a dimmed sheet that takes every tap, and the card.
    RectTransform* panel = Stretch("SettingsPanel", ui);
    // Inactive from the start: the manager reads the stored switches when the panel first opens.
    panel->gameObject()->SetActive(false);
    // The sheet has no click handler here: it catches taps beside the card so that they do not
    // reach the menu behind it.
    auto* dim = panel->gameObject()->AddComponent<UI::Image>();
    dim->SetColor(Color(theme.backdrop.r, theme.backdrop.g, theme.backdrop.b, 0.55f));
    dim->raycastTarget = true;
    // 210 + 190 * 6 + 70 = 1420. The last row ends at 1350, which leaves 70 units of card below
    // it.
    const float cardHeight = kTitleHeight + kRowHeight * kRows + 70.0f;
    RectTransform* card = Centered("MainPanel", panel, {0.5f, 0.5f}, {0, 0}, {kCardWidth, cardHeight});
    SoftShadow(card, {kCardWidth, cardHeight}, theme.cardRadius * units, {0, -14}, 2.0f);
    RoundedImage(Stretch("Card", card), theme.cardRadius * units, theme.surface)->raycastTarget = true;
    auto* title = Rect("Title", card, {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-300, 150});
    TermLabel(title, "Settings/Title", 80, theme.text);
    RectTransform* close = Rect("CloseButton", card, {1, 1}, {1, 1}, {1, 1}, {-36, -42}, {128, 128});
    RoundedImage(Stretch("Background", close), 64, Color(0.95f, 0.93f, 0.96f, 1.0f))->raycastTarget = true;
    MenuIcon(Centered("Icon", close, {0.5f, 0.5f}, {0, 0}, {70, 70}), "close.png");
    Button* closeButton = MakeButtonOn(close);
    // The visible disc is the Background child, not the button's own object, so the press tint has
    // to be pointed there.
    closeButton->targetGraphic = close->Find("Background")->gameObject()->GetComponent<UI::Image>();

    // The panel is still inactive here, so the manager's fields can be filled in below before it
    // is first shown.
    auto* manager = panel->gameObject()->AddComponent<Menu::SettingsManager>();
    manager->mainPanel = card;

    RectTransform* musicRow = Row("MusicRow", card, 0, "set_music.png", "Settings/Music", theme);
    SettingsToggle* music = MakeSwitch(musicRow, theme);
    RectTransform* soundRow = Row("SoundRow", card, 1, "set_sound.png", "Settings/Sound", theme);
    SettingsToggle* sound = MakeSwitch(soundRow, theme);
    RectTransform* vibroRow = Row("VibroRow", card, 2, "set_vibration.png", "Settings/Vibration", theme);
    SettingsToggle* vibroLook = MakeSwitch(vibroRow, theme);
    RectTransform* reminderRow = Row("NotificationsRow", card, 3, "set_reminder.png", "Settings/Notifications", theme);
    SettingsToggle* reminder = MakeSwitch(reminderRow, theme);
    // The vibration switch is not handed to the manager; the Toggle further down sets its look.
    manager->music = music;
    manager->sound = sound;
    manager->notifications = reminder;

    // The switches answer a tap anywhere on their row.
    auto rowButton = [](RectTransform* row) {
        // An invisible sheet over the whole row carries the button. It goes first among the
        // siblings so that it lies behind the icon, the caption and the control, and the control
        // is hit before it.
        auto* hit = Stretch("Hit", row)->gameObject();
        hit->transform()->SetAsFirstSibling();
        auto* img = hit->AddComponent<UI::Image>();
        img->SetColor(Color(1, 1, 1, 0));
        auto* b = hit->AddComponent<Button>();
        b->targetGraphic = img;
        return b;
    };
    Ref<Menu::SettingsManager> self(manager);
    rowButton(musicRow)->onClick.Subscribe([self] {
        if (self) self->OnMusicClick();
    });
    rowButton(soundRow)->onClick.Subscribe([self] {
        if (self) self->OnSoundClick();
    });
    rowButton(reminderRow)->onClick.Subscribe([self] {
        if (self) self->OnNotificationsClick();
    });
    // Vibration is a plain toggle: its look follows at once, with no animation.
    auto* vibro = vibroRow->gameObject()->AddComponent<Toggle>();
    vibro->targetGraphic = vibroRow->Find("Switch")->Find("Base")->gameObject()->GetComponent<UI::Image>();
    const Tintora::GameManager* app = Tintora::GameManager::Instance.get();
    // Without an app object or an audio config the toggle starts as on. The value is read once,
    // while the panel is built.
    const bool vibroOn = app && app->audioConfig ? app->audioConfig->vibroOn : true;
    vibro->SetIsOnWithoutNotify(vibroOn);
    vibroLook->SetStateImmediate(vibroOn);
    Ref<SettingsToggle> look(vibroLook);
    // The look is updated before the manager is told, and each has its own check, so one still
    // works when the other is gone. OnVibroClick gets no value, just the news that it changed.
    vibro->onValueChanged.Subscribe([self, look](bool on) {
        if (SettingsToggle* l = look.get()) l->SetStateImmediate(on);
        if (self) self->OnVibroClick();
    });
    // The row tap flips the Toggle rather than calling the manager, so that the look and the
    // manager both follow from the one onValueChanged.
    rowButton(vibroRow)->onClick.Subscribe([vibroRef = Ref<Toggle>(vibro)] {
        if (Toggle* t = vibroRef.get()) t->SetIsOn(!t->isOn());
    });

    // The language list.
    RectTransform* languageRow = Row("LanguageRow", card, 4, "set_language.png", "Settings/Language", theme);
    RectTransform* drop = Rect("LanguageDropdown", languageRow, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {330, 100});
    RoundedImage(Stretch("Background", drop), 50, Color(0.93f, 0.91f, 0.95f, 1.0f))->raycastTarget = true;
    auto* dropdown = drop->gameObject()->AddComponent<Dropdown>();
    dropdown->targetGraphic = drop->Find("Background")->gameObject()->GetComponent<UI::Image>();
    RectTransform* captionRt = Rect("Label", drop, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    captionRt->SetOffsetMin({30, 0});
    captionRt->SetOffsetMax({-80, 0});
    Text* caption = Label(captionRt, "", 44, theme.text, TextAnchor::MiddleLeft);
    MenuIcon(Rect("Arrow", drop, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {52, 52}), "set_chevron.png");
    // An option's index is the value passed to LanguageSwitcher, so the names must stay in the
    // order that ValueOf and OnLanguageChanged use.
    for (const char* name : kLanguageNames) dropdown->options.emplace_back(name);
    dropdown->captionText = caption;
    dropdown->itemHeight = 120.0f;
    dropdown->itemFontSize = 48;
    // A negative value means that the current language is not among the names.
    const int current = LanguageSwitcher::ValueOf(Localization::CurrentLanguage());
    if (current >= 0) {
        dropdown->SetValueWithoutNotify(current);
        dropdown->RefreshShownValue();
    } else {
        // A language the list does not offer (Arabic, from the command line) is shown as one
        // more entry, which picks nothing.
        dropdown->options.push_back(Localization::GetTranslation("language_name"));
        // The names take indices 0 to kLanguageCount - 1, so the entry just added sits at
        // kLanguageCount.
        dropdown->SetValueWithoutNotify(LanguageSwitcher::kLanguageCount);
        dropdown->RefreshShownValue();
    }
    auto* switcher = drop->gameObject()->AddComponent<LanguageSwitcher>();
    switcher->dropdown = dropdown;
    dropdown->onValueChanged.Subscribe([s = Ref<LanguageSwitcher>(switcher)](int v) {
        if (LanguageSwitcher* l = s.get()) l->OnLanguageChanged(v);
    });

    // The privacy policy link.
    RectTransform* privacyRow = Row("PrivacyRow", card, 5, "set_privacy.png", "Settings/Privacy", theme);
    // The language list's chevron image is reused, turned by a quarter.
    MenuIcon(Centered("Arrow", privacyRow, {1, 0.5f}, {-50, 0}, {52, 52}), "set_chevron.png")
        ->transform()
        ->SetLocalEulerAngles({0, 0, 90});
    rowButton(privacyRow)->onClick.Subscribe([self] {
        if (self) self->OnPrivacyPolicyClick();
    });

    // The toast under the rows.
    RectTransform* toast = Rect("Toast", card, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, -80}, {980, 120});
    RoundedImage(Stretch("Background", toast), 60, theme.backdrop)->raycastTarget = false;
    Text* toastText = Label(Stretch("Text", toast), "", 44, Color::white());
    auto* toastGroup = toast->gameObject()->AddComponent<CanvasGroup>();
    toastGroup->alpha = 0.0f;
    toastGroup->blocksRaycasts = false;
    manager->toastText = toastText;
    manager->toastGroup = toastGroup;

    closeButton->onClick.Subscribe([self] {
        if (self) self->CloseSettings(true);
    });
    openButton->onClick.Subscribe([self] {
        if (self) self->ShowSetting(true);
    });
    return manager;
}

}  // namespace Tintora::Scenes
