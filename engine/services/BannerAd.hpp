#pragma once
// An anchored adaptive banner at the bottom of the screen, drawn in-app as a light strip
// reading "Advertisement" (no close button, as a real banner). Its height is known at once,
// so layouts can move above it before it has loaded.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/services/AdsTypes.hpp"

namespace Engine {

class GameObject;

class BannerAd {
public:
    // Full screen width unless told otherwise, in pixels.
    explicit BannerAd(std::string unitId, int widthPixels = 0);
    ~BannerAd();
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;

    // Height in pixels of an anchored adaptive banner for a width: 50 to 90 density-independent
    // pixels, and no more than 15% of the screen's height.
    static int AdaptiveHeight(int widthPixels, int screenHeightPixels, float dpi);

    const std::string& unitId() const { return unitId_; }
    int widthInPixels() const { return width_; }
    int heightInPixels() const { return height_; }

    // The answer arrives at the start of the next frame; a loaded banner draws unless hidden.
    void Load(const AdRequest& request);
    bool isLoaded() const { return loaded_; }
    void Show();
    void Hide();
    bool isVisible() const;
    // The strip's canvas object once loaded.
    GameObject* view() const { return view_.get(); }

    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;

private:
    void Build();

    std::string unitId_;
    int width_ = 0;
    int height_ = 0;
    bool loading_ = false;
    bool loaded_ = false;
    bool hidden_ = false;
    Ref<GameObject> view_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace Engine
