/*
 * Lives outside the header because GameConfig is only forward-declared there.
 */
#include "app/core/Configs/MenuSizesConfig.hpp"

#include "app/core/Configs/GameConfig.hpp"

namespace Tintora::Configs {

bool MenuSizesConfig::IsTablet() const { return gameConfig && gameConfig->IsTablet(); }

}  // namespace Tintora::Configs
