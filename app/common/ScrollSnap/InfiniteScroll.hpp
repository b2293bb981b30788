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
    InfiniteScroll(const InfiniteScroll& other);
    ~InfiniteScroll() override;

    void Init();
    // Replaces the content's children by the given items, in that order, then sets up.
    void SetNewItems(const std::vector<Engine::Ref<Engine::GameObject>>& newItems);
    bool IsInitialized() const { return _initialized; }
    // Puts every item back inside the window around the view (after a layout moved them).
    void OnScroll(Engine::Vector2 position);

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::UI::ScrollRect> _scrollRect;
    Engine::Ref<Engine::UI::ContentSizeFitter> _contentSizeFitter;
    Engine::Ref<Engine::UI::VerticalLayoutGroup> _verticalLayoutGroup;
    Engine::Ref<Engine::UI::HorizontalLayoutGroup> _horizontalLayoutGroup;
    Engine::Ref<Engine::UI::GridLayoutGroup> _gridLayoutGroup;
    bool _isVertical = false, _isHorizontal = false;
    float _disableMarginX = 0, _disableMarginY = 0;
    bool _hasDisabledGridComponents = false;
    std::vector<Engine::Ref<Engine::GameObject>> items;
    Engine::Vector2 _newAnchoredPosition;
    float _threshold = 100.0f;
    int _itemCount = 0;
    float _recordOffsetX = 0, _recordOffsetY = 0;
    bool _initialized = false;
    bool _subscribed = false;

    void DisableGridComponents();
};

}  // namespace Tintora::Common
