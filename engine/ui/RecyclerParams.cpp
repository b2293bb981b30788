/*
 * Hands the list's three object references to the given visitor.
 */
#include "engine/ui/RecyclerParams.hpp"

namespace Engine::UI {

void RecyclerParams::VisitReferences(ReferenceVisitor& visit) {
    visit(viewport);
    visit(content);
    visit(itemTemplate);
}

}  // namespace Engine::UI
