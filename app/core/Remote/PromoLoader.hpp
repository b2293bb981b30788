#pragma once
// Fetches the list of promoted apps ("data.json") and their icons from the promo directory of
// the build's store. The list is kept for the run: a second request answers from memory.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/core/Struct/PromoStruct.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace Engine {
class Texture2D;
}
namespace Tintora::Configs {
class GameConfig;
}

namespace Tintora::Remote {

class PromoLoader : public Engine::Component {
    ENGINE_COMPONENT(PromoLoader)
public:
    // Each ends with a path separator.
    std::string promoDirUrlGoogle;
    std::string promoDirUrlHuawei;
    std::string promoDirUrlIos;
    Struct::PromoStruct _promoStruct;
    // The build's store; Google Play without one.
    const Configs::GameConfig* config = nullptr;

    static Engine::Event<>& onLoadPromoStarted();
    static Engine::Event<>& onLoadPromoCompleted();

    std::string PromoDirURL() const;
    void StartDownloadPromoStruct(std::function<void(const Struct::PromoStruct&)> onLoadAction);
    void StartDownloadingPromoIcon(const std::string& fileName,
                                   std::function<void(std::shared_ptr<Engine::Texture2D>)> onLoadSuccessAction);

    // Reads a "data.json": false, with the reason, when it is not such a list. Items without an
    // icon and an app, or with an icon name that leaves the directory, are left out and named
    // in `warnings`.
    static bool ParsePromoStruct(std::string_view text, Struct::PromoStruct& out, std::string& error,
                                 std::vector<std::string>* warnings = nullptr);
    // A plain file name: not empty, no "/", "\" or "..".
    static bool IsSafeIconName(std::string_view name);

    template <class V>
    void Visit(V& v) {
        v("promoDirUrlGoogle", promoDirUrlGoogle);
        v("promoDirUrlHuawei", promoDirUrlHuawei);
        v("promoDirUrlIos", promoDirUrlIos);
    }
};

}  // namespace Tintora::Remote
