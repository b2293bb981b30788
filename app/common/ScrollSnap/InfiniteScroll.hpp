#pragma once
// Keeps a scroll view's row endless: an item that leaves one end far enough is moved to the
// other end, so the same items pass by again and again.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace Engine::UI {
class ScrollRect;
class ContentSizeFitter;
class VerticalLayoutGroup;
class HorizontalLayoutGroup;
class GridLayoutGroup;
}  // namespace Engine::UI

namespace Tintora::Common {

class InfiniteScroll : public Engine::Component {
    ENGINE_COMPONENT(InfiniteScroll)
public:
    // Set: nothing happens until Init is called.
    bool InitByUser = false;

    InfiniteScroll() = default;
    ~InfiniteScroll() override;

    void Init();
    // Replaces the content's children by the given items, in that order, then sets up.
    void SetNewItems(const std::vector<Engine::Ref<Engine::GameObject>>& newItems);
    bool IsInitialized() const { return _initialized; }
    // Puts every item back inside the window around the view (after a layout moved them).
    void OnScroll(Engine::Vector2 position);

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;

private:
    Engine::PerInstance<Engine::Ref<Engine::UI::ScrollRect>> _scrollRect;
    Engine::PerInstance<Engine::Ref<Engine::UI::ContentSizeFitter>> _contentSizeFitter;
    Engine::PerInstance<Engine::Ref<Engine::UI::VerticalLayoutGroup>> _verticalLayoutGroup;
    Engine::PerInstance<Engine::Ref<Engine::UI::HorizontalLayoutGroup>> _horizontalLayoutGroup;
    Engine::PerInstance<Engine::Ref<Engine::UI::GridLayoutGroup>> _gridLayoutGroup;
    Engine::PerInstance<bool> _isVertical{false}, _isHorizontal{false};
    Engine::PerInstance<float> _disableMarginX{0}, _disableMarginY{0};
    Engine::PerInstance<bool> _hasDisabledGridComponents{false};
    Engine::PerInstance<std::vector<Engine::Ref<Engine::GameObject>>> items;
    Engine::PerInstance<Engine::Vector2> _newAnchoredPosition;
    float _threshold = 100.0f;
    Engine::PerInstance<int> _itemCount{0};
    Engine::PerInstance<float> _recordOffsetX{0}, _recordOffsetY{0};
    Engine::PerInstance<bool> _initialized{false};
    Engine::PerInstance<bool> _subscribed{false};

    void DisableGridComponents();
};

}  // namespace Tintora::Common
