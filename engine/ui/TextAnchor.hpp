#pragma once
// Where content sits in its box, row by row from the top.
namespace Engine::UI {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 along x (left to right) and y (top to bottom).
inline float AnchorX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
inline float AnchorY(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace Engine::UI
