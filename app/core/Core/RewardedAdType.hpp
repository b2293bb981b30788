#pragma once
// What a rewarded ad is for. Only GetAdPicture has an ad unit.
namespace Tintora::Core {

enum class RewardedAdType { None = 0, GetAdPicture = 1 };

inline const char* ToString(RewardedAdType type) {
    switch (type) {
        case RewardedAdType::GetAdPicture: return "GetAdPicture";
        case RewardedAdType::None: break;
    }
    return "None";
}

}  // namespace Tintora::Core
