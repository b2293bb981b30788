#include "engine/ui/RecyclerParams.hpp"

namespace Engine::UI {

void RecyclerParams::RemapReferences(const CloneMap& map) {
    map.Remap(viewport);
    map.Remap(content);
    map.Remap(itemTemplate);
}

}  // namespace Engine::UI
