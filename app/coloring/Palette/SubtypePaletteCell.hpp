#pragma once
// One cell of a subtype strip (one page of a family): widens with its label when selected and
// moves aside to make room when a neighbour is selected.
#include <functional>

#include "app/common/ScrollSnap/ScrollSnapBase.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace Engine::UI {
class Button;
class RectTransform;
class Text;
}  // namespace Engine::UI

namespace Tintora::Coloring {

class SubtypePaletteCell : public Engine::Component,
                           public Engine::UI::IPointerDownHandler,
                           public Engine::UI::IPointerUpHandler {
    ENGINE_COMPONENT(SubtypePaletteCell)
public:
    // Local x of the cell image: left of the selected cell, centre, right of it; width added
    // when selected.
    struct Geometry {
        float left, centre, right, widen;
    };
    static constexpr Geometry GradientGeometry{130, 180, 230, 100};
    static constexpr Geometry OtherGeometry{-25, 75, 175, 200};

    bool isGradient = false;
    Engine::Ref<Engine::UI::RectTransform> _rectImage;
    Engine::Ref<Engine::UI::Text> _text;
    Engine::Ref<Engine::UI::Button> _buttonImage;
    Engine::Vector3 lastPosition;
    Common::SnapEvent<> OnTouchCell, OnReleaseCell;
    Engine::Vector2 _initImageSize;
    int id = 0;
    float timeToSwitch = 0.4f;

    SubtypePaletteCell() = default;
    SubtypePaletteCell(const SubtypePaletteCell& other) = default;

    void AddListenerOnClick(std::function<void(int)> onClick);
    void Select();
    void Deselect();
    void SetId(int value) { id = value; }
    int GetId() const { return id; }
    void MoveLeft() { MoveTo(Geo().left); }
    void MoveRight() { MoveTo(Geo().right); }
    void MoveCenter() { MoveTo(Geo().centre); }
    void SavePosition();
    void RestoringPosition();
    bool IsSelected() const { return _selected; }
    const Geometry& Geo() const { return isGradient ? GradientGeometry : OtherGeometry; }

    void OnPointerDown(Engine::UI::PointerEventData& data) override;
    void OnPointerUp(Engine::UI::PointerEventData& data) override;
    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;

private:
    void MoveTo(float x);
    void TweenLabel(float alpha);
    bool _selected = false;
};

}  // namespace Tintora::Coloring
