#pragma once
// The menu's profile button: once per menu start it asks the community server for the likes of
// each of the user's publications, one at a time, and stores the total ("LikesCountKey") when
// it is above the stored one. The stored total never goes down here.
#include "engine/core/Component.hpp"
#include "engine/routine/Routine.hpp"

namespace Tintora::Menu {

class ProfileButton : public Engine::Component {
    ENGINE_COMPONENT(ProfileButton)
public:
    int serverLikes = 0;
    int userLikes = 0;

    // The count in a like-count answer: the text before the first "|", 0 when it is not a number.
    static int ParseLikes(const std::string& answer);
    // Every publication has been asked about.
    bool isDone() const { return done_; }

protected:
    void Start() override;

private:
    Engine::Routine CountLikes();
    bool done_ = false;
};

}  // namespace Tintora::Menu
