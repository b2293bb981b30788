#pragma once
// Cells on the pages of a paging control: the page in the middle is the selected cell, and
// its neighbours give way.
#include <vector>

#include "app/common/ScrollSnap/General/HorizontalScrollSnap.hpp"
#include "app/menu/SnapCells/MyCell.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"

// Widens the current page's cell and narrows the one before, and logs the way it went.
class ScrollManager : public Engine::Component {
    ENGINE_COMPONENT(ScrollManager)
public:
    Engine::Ref<HorizontalScrollSnap> _scroll;
    Engine::Ref<Engine::UI::HorizontalLayoutGroup> _layout;
    Engine::Ref<Engine::UI::RectTransform> _content;
    bool isLoopScrolling = false;
    int _maxIdCell = 0;

    void OnPageChanged(int newId);
    // The cell of a page; null when the page has none.
    MyCell* CellOf(int page) const;

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

// Grows the cell of the page the control came to rest on and moves the others aside.
class ScrollManager2 : public Engine::Component {
    ENGINE_COMPONENT(ScrollManager2)
public:
    Engine::Ref<HorizontalScrollSnap> scroll;
    std::vector<Engine::Ref<MyCell2>> cells;
    Engine::Ref<MyCell2> curCellSelected;

    void OnSelectionStart();
    void OnSelectionEnd(int idNewCell);

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
