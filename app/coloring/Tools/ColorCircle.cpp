/*
 * Passes touches on the wheel to its manager, which holds all the picking state; without a manager
 * they are dropped. The wheel's texture takes its colours from the manager's ColorOf, the same
 * function that colours a pick.
 */
#include "app/coloring/Tools/ColorCircle.hpp"

#include <cmath>

#include "app/coloring/Tools/ColorCircleManager.hpp"

using namespace Engine;

namespace Tintora::Coloring {

void ColorCircle::OnPointerDown(UI::PointerEventData& data) {
    if (ColorCircleManager* m = manager.get()) m->OnPointerDown(data.position);
}

void ColorCircle::OnPointerUp(UI::PointerEventData& data) {
    (void)data;
    if (ColorCircleManager* m = manager.get()) m->OnPointerUp();
}

void ColorCircle::OnDrag(UI::PointerEventData& data) {
    if (ColorCircleManager* m = manager.get()) m->OnDrag(data.position);
}

std::shared_ptr<Texture2D> ColorCircle::MakeWheelTexture(int size) {
    auto tex = std::make_shared<Texture2D>(size, size);
    std::vector<Color32> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, so the disc is symmetric: with size 4, columns 0 and 3
            // give -0.75 and 0.75.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float r = std::sqrt(dx * dx + dy * dy);
            float angle = std::atan2(dy, dx) * Mathf::Rad2Deg;
            // atan2 gives -180 to 180 degrees; -90 becomes 270.
            if (angle < 0) angle += 360.0f;
            Color32 c = ColorCircleManager::ColorOf(angle, std::min(r, 1.0f), 1.0f);
            // One pixel of soft edge.
            const float coverage = Mathf::Clamp01((1.0f - r) * half + 0.5f);
            // With half = 100, alpha is full at r = 0.995, half at 1 and zero from 1.005 outwards,
            // which hides the square's corners.
            c.a = ColorFloatToByte(coverage);
            pixels[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] = c;
        }
    tex->SetPixels32(std::move(pixels));
    return tex;
}

void ColorCircle::VisitReferences(ReferenceVisitor& visit) {
    visit(manager);
    visit(colorImage);
    visit(RectTransform);
}

}  // namespace Tintora::Coloring
