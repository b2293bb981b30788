#pragma once
// The profile's page of the user's own publications, made in batches of `itemsPool` cells as
// the user scrolls down; a cell opens the community dialog on its publication.
#include <vector>

#include "app/core/PublishedImage.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace Tintora::Dialogs {
class CommunityDialog;
}
namespace Tintora::Remote {
class PublishedItem;
}

namespace Tintora::Menu {

class PublicationsList : public Engine::Component {
    ENGINE_COMPONENT(PublicationsList)
public:
    static constexpr float kLoadMoreBelow = 0.2f;

    Engine::Ref<Remote::PublishedItem> publishedItemTemplate;
    Engine::Ref<Engine::UI::RectTransform> content;
    Engine::Ref<Engine::GameObject> noPicturesIcon;
    Engine::Ref<Engine::UI::ScrollRect> scroll;
    Engine::Ref<Dialogs::CommunityDialog> communityDialog;
    std::vector<PublishedImage> imagesData;
    int itemsPool = 10;
    int curItemsCount = 0;
    int allItemsCount = 0;

    void Init();
    void RemoveItems();
    // The cells made so far, in order.
    std::vector<Remote::PublishedItem*> Cells() const;

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void OnDestroy() override;

private:
    void CreateBatch();
    void OnScroll();
    void OnItemClick(Remote::PublishedItem* item);
    bool listening_ = false;
};

}  // namespace Tintora::Menu
