/*
 * Maps the app's visibility to a time scale of 1 or 0.
 */
#include "app/core/Core/Analytics/FacebookManager.hpp"

#include "engine/core/Time.hpp"

namespace Tintora::Core {

// Showing sets exactly 1; an earlier scale is not restored.
void FacebookManager::OnHideUnity(bool isGameShown) { Engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

}  // namespace Tintora::Core
