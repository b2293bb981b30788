#pragma once
// A page of a paging control shown as a cell that widens while selected.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/RectTransform.hpp"

class MyCell : public Engine::Component {
    ENGINE_COMPONENT(MyCell)
public:
    static constexpr float kTime = 0.2f;
    static constexpr float kSelectedWidth = 300.0f;
    static constexpr float kWidth = 200.0f;

    Engine::Ref<Engine::UI::LayoutElement> element;
    Engine::Ref<Engine::UI::RectTransform> rect;

    void Select() { SizeTo(kSelectedWidth); }
    void Deselect() { SizeTo(kWidth); }

    void VisitReferences(Engine::ReferenceVisitor& visit) override {
        visit(element);
        visit(rect);
    }

protected:
    void Awake() override;

private:
    void SizeTo(float width);
};

// A cell inside a page that grows while selected and shifts aside for the selected one.
class MyCell2 : public Engine::Component {
    ENGINE_COMPONENT(MyCell2)
public:
    static constexpr float kTime = 0.4f;
    static constexpr float kGrowth = 100.0f;
    static constexpr float kLeft = 50.0f, kCenter = 100.0f, kRight = 150.0f;

    Engine::Ref<Engine::UI::RectTransform> _rect;
    Engine::Vector2 _initSize;

    void Select();
    void Deselect();
    void MoveLeft() { MoveTo(kLeft); }
    void MoveCenter() { MoveTo(kCenter); }
    void MoveRight() { MoveTo(kRight); }
    // The place among its siblings of the page that holds it.
    int GetCellHolderIndex() const;

    void VisitReferences(Engine::ReferenceVisitor& visit) override { visit(_rect); }

protected:
    void Awake() override;

private:
    void MoveTo(float x);
};
