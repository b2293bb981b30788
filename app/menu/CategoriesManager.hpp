#pragma once
// Places the gallery between the top of the safe area and the banner, and builds its pages
// when the remote data updater's first pass ends; later passes offer the new pictures.
#include "app/menu/CategoriesGrid/Adapters/CategoriesGridAdapter.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Tintora::Menu {

class CategoriesManager : public Engine::Component {
    ENGINE_COMPONENT(CategoriesManager)
public:
    Engine::Ref<Engine::UI::Canvas> canvas;
    Engine::Ref<CategoriesGridAdapter> categoriesGridAdapter;
    float iosCoefficient = 0.5f;
    Engine::Ref<Engine::UI::RectTransform> rectTransform;
    bool alreadyMoved = false;
    Engine::Ref<Engine::UI::RectTransform> rtGridAdapter;

    void LoadCategories();
    void ShowRefreshButton();
    void SetTopOffset();
    void SetBottomOffset(float offset);

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class F>
    void ForEachRect(F f);
    float Scale() const;

    // The edges as built, so that a second placement does not move them twice.
    float baseTop_ = 0.0f, baseTopGrid_ = 0.0f;
    bool haveBase_ = false;
    Engine::Ref<Engine::Component> updaterSubscribed_;
};

}  // namespace Tintora::Menu
