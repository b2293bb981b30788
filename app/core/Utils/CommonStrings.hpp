/*
 * Gives preference keys and place names one shared spelling as compile-time constants, with no
 * state or behaviour of its own.
 */
#pragma once
// Preference keys (each key's text is its field name) and the places a picture is opened from.

namespace Tintora::Utils {

// These are character pointers, so == between two of them compares addresses; put one side in a
// std::string or std::string_view to compare the text.
class CommonStrings {
public:
    // The text is what is stored on the device. Changing it leaves the value saved under the old
    // text unread on existing installations, even when the field keeps its name.
    static constexpr const char* SoundKey = "SoundKey";
    static constexpr const char* VibroKey = "VibroKey";
    static constexpr const char* MusicKey = "MusicKey";
    static constexpr const char* NotificationsKey = "NotificationsKey";
    static constexpr const char* FirstSessionKey = "FirstSessionKey";
    static constexpr const char* BannerSizeKey = "BannerSizeKey";
    static constexpr const char* LikesCountKey = "LikesCountKey";
    static constexpr const char* SessionIdKey = "SessionIdKey";
    static constexpr const char* RewardedWatchedKey = "RewardedWatchedKey";
    static constexpr const char* PlayerName = "PlayerName";
    static constexpr const char* PathToFileAvatar = "PathToFileAvatar";
    // GameSessionData::UserId keeps the installation's id under this key; with another text it
    // would find nothing and make a new id.
    static constexpr const char* UserID = "UserID";
    static constexpr const char* FirstPictureOpenedKey = "FirstPictureOpenedKey";
    static constexpr const char* InAppReviewItemsKey = "InAppReviewItemsKey";
    static constexpr const char* InAppReviewSessionKey = "InAppReviewSessionKey";
    static constexpr const char* PublishesCountKey = "PublishesCountKey";
    static constexpr const char* LastDayKey = "LastDayKey";
    // Declared for older builds' preferences; nothing reads or writes them.
    static constexpr const char* TutorialCompletedPic = "TutorialCompletedPic";
    static constexpr const char* BoostersUsedKey = "BoostersUsedKey";
    static constexpr const char* NextItemsShowedCountKey = "NextItemsShowedCountKey";
    static constexpr const char* DocsTimestampKey = "DocsTimestampKey";
    static constexpr const char* ConsentCompletionStatusKey = "ConsentCompletionStatusKey";

    static constexpr const char* ColoringScene = "ColoringScene";
    static constexpr const char* MainMenu = "MainMenu";
    // From here on the text differs from the field name, so search for both when tracing a use.
    static constexpr const char* PreviewInMenu = "menu";
    static constexpr const char* PreviewInFinish = "finish";
    static constexpr const char* DailyPic = "daily";
    static constexpr const char* PromoPage = "promo";
    static constexpr const char* Settings = "settings";
};

}  // namespace Tintora::Utils
