#pragma once
// Marks the community button's icon; it has no behaviour of its own.
#include "engine/core/Component.hpp"

class RefreshingCommunityIcon : public Engine::Component {
    ENGINE_COMPONENT(RefreshingCommunityIcon)
};
