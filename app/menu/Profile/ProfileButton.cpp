/*
 * Adds up the likes of the user's publications in a coroutine started once from Start. Each
 * picture's request has to be answered, by success or by error, before the next one goes out. A
 * shared flag carries that answer from the callbacks to the coroutine, and the total is compared
 * with the stored count at the end.
 */
#include "app/menu/Profile/ProfileButton.hpp"

#include <charconv>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Utils/CommonStrings.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/menu/MenuApp.hpp"
#include "app/remote/ImageLiker.hpp"
#include "engine/core/Log.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/storage/Prefs.hpp"

namespace Tintora::Menu {

// The number must fill the whole text before the bar: "12|x" gives 12, "12" without a bar gives 12
// as well, while "12x|3", an empty text and a number too large for int give 0.
int ProfileButton::ParseLikes(const std::string& answer) {
    const std::string head = answer.substr(0, answer.find('|'));
    int value = 0;
    auto [ptr, ec] = std::from_chars(head.data(), head.data() + head.size(), value);
    return ec == std::errc() && ptr == head.data() + head.size() && !head.empty() ? value : 0;
}

void ProfileButton::Start() { Engine::StartCoroutine(this, CountLikes()); }

Engine::Routine ProfileButton::CountLikes() {
    Configs::GameConfig* config = MenuApp::Config();
    // In testing mode the stored count is taken as 0, so any positive total is written at the end.
    // Without a config the stored count is read.
    userLikes = config && config->isTesting ? 0 : Engine::Prefs::GetInt(Utils::CommonStrings::LikesCountKey, 0);
    serverLikes = 0;
    const std::string userId = Utils::GameSessionData::UserId();
    const std::vector<PublishedImage> images = MenuApp::PublishedImages();
    for (const PublishedImage& image : images) {
        const std::string pictureId = image.GetPictureId();
        // Shared with both callbacks, so they can still set it if they run after the coroutine has
        // gone.
        auto answered = std::make_shared<bool>(false);
        Engine::Ref<ProfileButton> self(this);
        ImageLiker::Initialize()
            ->SetPictureId(pictureId)
            ->SetFileName(userId)
            ->OnSuccess([self, answered](const std::string& text) {
                *answered = true;
                if (!self) return;
                // The test for a positive count below also keeps INT32_MAX - likes from
                // overflowing on a negative one. With 2147483640 summed so far and 10 more,
                // 2147483640 is above 2147483637, so the sum becomes 2147483647.
                const int likes = ParseLikes(text);
                // A sum past the int range stays at its top rather than wrapping negative.
                self->serverLikes =
                    likes > 0 && self->serverLikes > INT32_MAX - likes ? INT32_MAX : self->serverLikes + likes;
            })
            ->OnError([answered, pictureId, userId](const std::string&) {
                *answered = true;
                // A failed picture adds nothing, but it still counts as answered, so the walk goes
                // on to the next.
                Engine::Log("Likes not loaded. URL - " + pictureId + "/" + userId);
            })
            ->GetRateInfo();
        std::function<bool()> isAnswered = [answered] { return *answered; };
        co_await Engine::WaitUntil(isAnswered);
    }
    // With 12 stored, answers of 5, an error and 4 make 9 and nothing is written; answers of 5, 6
    // and 4 make 15, which replaces the 12.
    if (userLikes < serverLikes) Engine::Prefs::SetInt(Utils::CommonStrings::LikesCountKey, serverLikes);
    done_ = true;
}

}  // namespace Tintora::Menu
