#pragma once
// The one road into the colouring screen and back, and a few small shared helpers.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace Engine::UI {
class RectTransform;
}
namespace Tintora::Configs {
class GameConfig;
}
namespace Tintora::Struct {
class Items;
}
namespace Tintora::Core {
class AdsManager;
}

namespace Tintora::Utils {

class CommonUtils {
public:
    // Opens a picture: hides the shared dialogs, covers the screen (with an interstitial in
    // between when the ad manager allows one), records the picture in GameSessionData and loads
    // the colouring scene singly. `place` says where it was opened from: a page's key title,
    // "my_publications" or "finish".
    static void LoadColoring(int collectionId, const std::string& itemName, const std::string& place);

    // Back from the colouring screen to the menu, the same way: the shared dialogs hidden, the
    // screen covered, an interstitial when allowed, then the menu scene loaded singly. The
    // colouring screen's back button and the finish screen call this once the picture's state
    // is saved.
    static void LoadMenuFromColoring();

    // Preference boosterKey = stored value (default 5) + amount.
    static void AddBoosters(const std::string& boosterKey, int amount);
    // Equal in red, green and blue; alpha ignored.
    static bool EqualsWoAlpha(Engine::Color32 c1, Engine::Color32 c2);
    // Area of the triangle's projection on the xy plane.
    static float CalculateTriangleArea(Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 p3);
    static void ChangeSizeDeltaX(Engine::UI::RectTransform* rect, float x);
    static void ChangeSizeDeltaY(Engine::UI::RectTransform* rect, float y);
    // Opaque white when the text is not an HTML colour.
    static Engine::Color32 ParseHtmlToColor32(const std::string& htmlStr);
    // Whether the current picture of GameSessionData has free mode.
    static bool IsFreeModeUnlocked();

    // The element with the largest projected value; the first of equal maxima wins, and the first
    // element when none is above 0. Throws std::invalid_argument("Empty list") for an empty list.
    template <class T, class Projection>
    static const T& FindMaxValue(const std::vector<T>& list, Projection projection) {
        if (list.empty()) throw std::invalid_argument("Empty list");
        float best = 0.0f;
        size_t index = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            const float value = static_cast<float>(projection(list[i]));
            if (value > best) {
                best = value;
                index = i;
            }
        }
        return list[index];
    }

    // What the road works with: the app object's catalogue, config and ad manager unless set
    // here (tests, tools); empty or null clears an override.
    using CatalogueSource = std::function<std::shared_ptr<Struct::Items>()>;
    static void SetCatalogueSource(CatalogueSource source);
    static void SetConfig(const Configs::GameConfig* config);
    static void SetAdsManager(Core::AdsManager* ads);
    static std::shared_ptr<Struct::Items> catalogue();
    static const Configs::GameConfig* config();
    static Core::AdsManager* adsManager();
};

}  // namespace Tintora::Utils
