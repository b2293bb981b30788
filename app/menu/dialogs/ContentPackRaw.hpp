#pragma once
// A content-pack row of a rewarded-ad dialog: it puts the icon of the reward asked for first.
#include "app/dialogs/RewardedVideoClosedDialog.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

namespace Tintora::Dialogs {

class ContentPackRaw : public Engine::Component {
    ENGINE_COMPONENT(ContentPackRaw)
public:
    Engine::Ref<Engine::Transform> hintsTransform;
    Engine::Ref<Engine::Transform> brushesTransform;

    void SortedIcons(DialogState dialogState);

    void VisitReferences(Engine::ReferenceVisitor& visit) override {
        visit(hintsTransform);
        visit(brushesTransform);
    }
};

}  // namespace Tintora::Dialogs
