#pragma once
// The AppGallery build's ad manager: no ad service of its own, so it keeps the base answers.
#include "app/core/Core/AdsManager.hpp"

namespace Tintora::Core {

class AppGalleryAdsManager : public AdsManager {
    ENGINE_COMPONENT(AppGalleryAdsManager)
};

}  // namespace Tintora::Core
