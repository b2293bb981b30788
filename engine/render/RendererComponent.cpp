/*
 * Keeps the list of enabled renderers and gives each renderer a material it either shares or owns.
 * Enabling and disabling add to and take from one static list, guarded by registered_, so a
 * repeated call changes nothing. The destructor takes the same way out, so the list keeps no
 * pointer to a destroyed renderer.
 */
#include "engine/render/RendererComponent.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/render/Material.hpp"

namespace Engine {
namespace {
std::vector<RendererComponent*>& Registry() {
    static std::vector<RendererComponent*> list;
    return list;
}
}  // namespace

RendererComponent::~RendererComponent() { Unregister(); }

void RendererComponent::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

const std::shared_ptr<Material>& RendererComponent::material() {
    if (material_ && !ownsMaterial_) {
        // The flag set below makes this copy happen once; SetSharedMaterial clears it, so the next
        // call copies the new material.
        material_ = Material::Instantiate(*material_);
        ownsMaterial_ = true;
    }
    return material_;
}

void RendererComponent::AddToDigest(RenderDigest& digest) const {
    digest.Mix(GetInstanceID());
    digest.Mix(gameObject()->layer());
    digest.Mix(sortingOrder);
    digest.Mix(transform()->version());
    digest.Mix(material_.get());
    if (material_) material_->AddToDigest(digest);
    DigestContent(digest);
}

const std::vector<RendererComponent*>& RendererComponent::enabledRenderers() { return Registry(); }

void RendererComponent::OnEnable() {
    if (!registered_) {
        Registry().push_back(this);
        registered_ = true;
    }
}

void RendererComponent::OnDisable() { Unregister(); }

void RendererComponent::Unregister() {
    if (!registered_) return;
    auto& list = Registry();
    auto it = std::find(list.begin(), list.end(), this);
    // The last entry fills the gap, so removing A from [A, B, C] leaves [C, B].
    if (it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
    registered_ = false;
}

}  // namespace Engine
