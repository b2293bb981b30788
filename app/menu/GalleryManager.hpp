#pragma once
// The gallery panel; the back key closes it while it is open.
#include "engine/core/Component.hpp"

namespace Tintora::Menu {

class GalleryManager : public Engine::Component {
    ENGINE_COMPONENT(GalleryManager)
public:
    void CloseGallery();
};

}  // namespace Tintora::Menu
