/*
 * Numbers the two app stores a build can target; GooglePlay is zero.
 */
#pragma once

namespace Tintora::Configs {

enum class BuildMarket { GooglePlay = 0, AppGallery = 1 };

}  // namespace Tintora::Configs
