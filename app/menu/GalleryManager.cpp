/*
 * Closes the gallery with a click sound, then deactivates the component's own scene object.
 */
#include "app/menu/GalleryManager.hpp"

#include "app/menu/MenuApp.hpp"
#include "engine/core/GameObject.hpp"

namespace Tintora::Menu {

void GalleryManager::CloseGallery() {
    MenuApp::PlayClick();
    gameObject()->SetActive(false);
}

}  // namespace Tintora::Menu
