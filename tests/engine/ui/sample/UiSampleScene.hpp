#pragma once
// A small UI scene for tests and screenshots: a phone-sized canvas with a recycled grid of
// 1,000 cells (3 a row) in a scroll view, a button, a toggle, a dropdown, an input field and
// texts in Arabic and Japanese. Registered by the test programs that use it, never by the app.
#include <string>

#include "engine/core/Scene.hpp"

namespace UiSample {

inline constexpr const char* kSceneName = "UiSample";
inline constexpr int kCells = 1000;

// Registers the scene under kSceneName.
void Register();
void Build(Engine::Scene& scene);

}  // namespace UiSample
