/*
 * Downloads the promo list and single icons from the directory PromoDirURL picks, and checks both
 * the list and each icon name before use. A list that parses is stored in _promoStruct, and its
 * loaded flag makes later requests answer at once without the network. Icons are not stored here:
 * each call downloads again and hands the texture to its caller. Failures are only logged, so the
 * caller's action runs on success alone.
 */
#include "app/core/Remote/PromoLoader.hpp"

#include <nlohmann/json.hpp>

#include "app/core/Configs/GameConfig.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/Http.hpp"
#include "engine/render/Texture2D.hpp"

using namespace Engine;

namespace Tintora::Remote {

// The event is a function-local static, created on first use and shared by all loaders, so a
// listener can subscribe before a loader exists.
Event<>& PromoLoader::onLoadPromoStarted() {
    static Event<> e;
    return e;
}

Event<>& PromoLoader::onLoadPromoCompleted() {
    static Event<> e;
    return e;
}

std::string PromoLoader::PromoDirURL() const {
    const bool appGallery = config && config->buildMarket == Configs::BuildMarket::AppGallery;
    return appGallery ? promoDirUrlHuawei : promoDirUrlGoogle;
}

bool PromoLoader::IsSafeIconName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

bool PromoLoader::ParsePromoStruct(std::string_view text, Struct::PromoStruct& out, std::string& error,
                                   std::vector<std::string>* warnings) {
    // The false argument turns exceptions off: bad text comes back as a discarded value, which the
    // next test catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "the promo list is not JSON";
        return false;
    }
    if (!doc.is_object() || !doc.contains("items") || !doc["items"].is_array()) {
        error = "the promo list has no \"items\" array";
        return false;
    }
    // The list is built in a local and moved to `out` at the end, so a failed parse leaves the
    // caller's struct untouched.
    Struct::PromoStruct parsed;
    parsed.loaded = true;
    for (const auto& item : doc["items"]) {
        // The order matters: operator[] on a const JSON object needs the key to exist, so each
        // contains test must come before the lookup it guards.
        const bool whole = item.is_object() && item.contains("icon") && item["icon"].is_string() &&
                           item.contains("app") && item["app"].is_string() && !item["app"].get<std::string>().empty();
        if (!whole || !IsSafeIconName(item["icon"].get<std::string>())) {
            if (warnings) warnings->push_back("promo item left out: " + item.dump());
            continue;
        }
        parsed.items.push_back({item["icon"].get<std::string>(), item["app"].get<std::string>()});
    }
    out = std::move(parsed);
    return true;
}

void PromoLoader::StartDownloadPromoStruct(std::function<void(const Struct::PromoStruct&)> onLoadAction) {
    // The test is on the flag, not on the items: a valid list with no usable item also counts as
    // loaded and is not downloaded again.
    if (_promoStruct.loaded) {
        if (onLoadAction) onLoadAction(_promoStruct);
        return;
    }
    onLoadPromoStarted().Raise();
    // The answer can arrive after the component is gone, so the callback holds a Ref and checks it
    // instead of capturing `this`.
    Ref<PromoLoader> self(this);
    Http::Get(PromoDirURL() + "data.json", [self, onLoadAction](const HttpResponse& r) {
        PromoLoader* loader = self.get();
        if (!loader) return;
        if (!r.ok()) {
            LogWarning(r.error);
            return;
        }
        Log("Success promo struct download");
        Struct::PromoStruct parsed;
        std::string error;
        std::vector<std::string> warnings;
        // What arrives from outside is checked before anything uses it.
        if (!ParsePromoStruct(r.body, parsed, error, &warnings)) {
            LogWarning("Promo: " + error);
            return;
        }
        for (const std::string& w : warnings) LogWarning("Promo: " + w);
        loader->_promoStruct = std::move(parsed);
        if (onLoadAction) onLoadAction(loader->_promoStruct);
    });
}

void PromoLoader::StartDownloadingPromoIcon(const std::string& fileName,
                                            std::function<void(std::shared_ptr<Texture2D>)> onLoadSuccessAction) {
    if (!IsSafeIconName(fileName)) {
        LogWarning("Promo: icon name refused: " + fileName);
        return;
    }
    Http::GetTexture(PromoDirURL() + fileName, [onLoadSuccessAction](const HttpResponse& r) {
        if (!r.ok()) {
            LogWarning(r.error);
            return;
        }
        Log("Success promo image download");
        if (onLoadSuccessAction) onLoadSuccessAction(Texture2D::FromImage(r.image));
        // Raised for each icon that arrives, after its texture has been handed over; the list
        // download does not raise it.
        onLoadPromoCompleted().Raise();
    });
}

}  // namespace Tintora::Remote
