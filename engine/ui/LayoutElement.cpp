/*
 * Queues the element's RectTransform for layout; a plain Transform is passed as null.
 */
#include "engine/ui/LayoutElement.hpp"

#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Engine::UI {

void LayoutElement::MarkDirty() { LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform())); }

}  // namespace Engine::UI
