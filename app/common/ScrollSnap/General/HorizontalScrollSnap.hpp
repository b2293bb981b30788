#pragma once
// The general paging control: a bounded row of pages that snaps like the carousel but stays on
// its last page on "next" (profile pages, palette subtype strips, snap-scroll cells).
#include "app/common/ScrollSnap/ScrollSnapBase.hpp"

class HorizontalScrollSnap : public Tintora::Common::ScrollSnapBase {
    ENGINE_COMPONENT(HorizontalScrollSnap)
public:
    HorizontalScrollSnap() = default;
    HorizontalScrollSnap(const HorizontalScrollSnap& other) = default;
};
