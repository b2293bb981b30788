/*
 * Ties a modifier to one renderer from waking until destruction and passes recolour requests on to
 * it, looking the renderer up through the reference each time and doing nothing when that gives
 * null.
 */
#include "engine/vector/VectorColorModifier.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/vector/VectorRenderer.hpp"

namespace Engine {

VectorColorModifier::~VectorColorModifier() {
    if (VectorRenderer* r = renderer.get()) r->RemoveModifier(this);
}

void VectorColorModifier::UpdateRenderer() {
    if (VectorRenderer* r = renderer.get()) r->SetDirty();
}

void VectorColorModifier::VisitReferences(ReferenceVisitor& visit) { visit(renderer); }

void VectorColorModifier::Awake() {
    if (!renderer.get()) renderer = GetComponent<VectorRenderer>();
    if (VectorRenderer* r = renderer.get()) r->AddModifier(this);
}

void VectorColorModifier::OnDestroy() {
    // The destructor asks again; by then there is no entry to remove.
    if (VectorRenderer* r = renderer.get()) r->RemoveModifier(this);
}

}  // namespace Engine
