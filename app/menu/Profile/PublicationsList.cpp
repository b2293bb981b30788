/*
 * Fills a grid with the user's published images a batch at a time. Init takes the list from
 * MenuApp and makes the first batch; scroll events then lead to CreateBatch until curItemsCount
 * reaches allItemsCount. A tap on a cell comes back through OnItemClick, which hands the item's
 * file URL and votes to the dialog. Init adds cells without clearing earlier ones, so RemoveItems
 * has to run between two Inits.
 */
#include "app/menu/Profile/PublicationsList.hpp"

#include <algorithm>

#include "app/menu/MenuApp.hpp"
#include "app/menu/dialogs/CommunityDialog.hpp"
#include "app/remote/PublishedItem.hpp"
#include "engine/ui/LayoutRebuilder.hpp"

namespace Tintora::Menu {

void PublicationsList::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(publishedItemTemplate);
    visit(content);
    visit(noPicturesIcon);
    visit(scroll);
    visit(communityDialog);
}

void PublicationsList::Init() {
    if (Engine::UI::RectTransform* c = content.get())
        if (auto* grid = c->gameObject()->GetComponent<Engine::UI::GridLayoutGroup>(); grid && MenuApp::IsTablet()) {
            grid->SetConstraintCount(3);
            Engine::UI::RectOffset padding = grid->padding();
            padding.left = 125;
            grid->SetPadding(padding);
        }
    imagesData = MenuApp::PublishedImages();
    allItemsCount = static_cast<int>(imagesData.size());
    curItemsCount = 0;
    // With nothing published the icon shows and Init ends here, before any cell or scroll
    // subscription is made.
    if (allItemsCount == 0) {
        if (Engine::GameObject* icon = noPicturesIcon.get()) icon->SetActive(true);
        return;
    }
    if (Engine::GameObject* icon = noPicturesIcon.get()) icon->SetActive(false);
    CreateBatch();
    // A list opened again starts at its top, not where the last one was left near the bottom.
    if (Engine::UI::ScrollRect* s = scroll.get()) {
        s->StopMovement();
        s->SetVerticalNormalizedPosition(1.0f);
    }
    // Subscribed after the first batch and the jump to the top, so on a first Init those moves
    // don't reach OnScroll. The flag keeps a repeated Init from adding a second handler.
    if (Engine::UI::ScrollRect* s = scroll.get(); s && !listening_) {
        s->onValueChanged.Subscribe(
            [self = Engine::Ref<PublicationsList>(this)](Engine::Vector2) {
                if (self) self->OnScroll();
            },
            this);
        listening_ = true;
    }
}

void PublicationsList::CreateBatch() {
    Remote::PublishedItem* pref = publishedItemTemplate.get();
    Engine::UI::RectTransform* parent = content.get();
    if (!pref || !parent) return;
    // With 23 images and itemsPool at 10, end is 10, then 20, then min(23, 30) = 23, so the last
    // batch makes 3 cells.
    const int end = std::min(allItemsCount, curItemsCount + itemsPool);
    Engine::Ref<PublicationsList> self(this);
    for (; curItemsCount < end; ++curItemsCount) {
        Engine::GameObject* go = Engine::Instantiate(pref->gameObject(), parent);
        go->SetName(pref->gameObject()->name());
        go->SetActive(true);
        go->GetComponent<Remote::PublishedItem>()->Init(imagesData[static_cast<size_t>(curItemsCount)],
                                                        [self](Remote::PublishedItem* item) {
                                                            if (self) self->OnItemClick(item);
                                                        });
    }
    // Laid out at once: a grid not measured yet reads as scrolled to its bottom and would
    // fetch the next batch straight away.
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
}

void PublicationsList::OnScroll() {
    Engine::UI::ScrollRect* s = scroll.get();
    if (!s || curItemsCount >= allItemsCount) return;
    // The normalized position runs from 1 at the top to 0 at the bottom, so the next batch is made
    // in the lowest fifth of the range. The new cells lengthen the content, which lifts the
    // position above the threshold again.
    if (s->verticalNormalizedPosition() < kLoadMoreBelow) CreateBatch();
}

void PublicationsList::OnItemClick(Remote::PublishedItem* item) {
    if (!item) return;
    if (Dialogs::CommunityDialog* dialog = communityDialog.get())
        dialog->OpenDialogFromProfile(item->urlToFile, item->likes, item->dislikes);
}

std::vector<Remote::PublishedItem*> PublicationsList::Cells() const {
    std::vector<Remote::PublishedItem*> out;
    Engine::UI::RectTransform* parent = content.get();
    if (!parent) return out;
    for (int i = 0; i < parent->childCount(); ++i) {
        Engine::GameObject* go = parent->GetChild(i)->gameObject();
        // A destroyed cell can still be a child for a while, so cells dropped by RemoveItems are
        // left out here.
        if (go->isDestroying()) continue;
        if (auto* item = go->GetComponent<Remote::PublishedItem>()) out.push_back(item);
    }
    return out;
}

void PublicationsList::RemoveItems() {
    if (Engine::UI::RectTransform* parent = content.get())
        for (int i = parent->childCount() - 1; i >= 0; --i) Engine::Destroy(parent->GetChild(i)->gameObject());
    // Zero counters make OnScroll return early until the next Init fills them.
    curItemsCount = 0;
    allItemsCount = 0;
    imagesData.clear();
    if (Engine::UI::ScrollRect* s = scroll.get(); s && listening_) s->onValueChanged.UnsubscribeOwner(this);
    listening_ = false;
}

void PublicationsList::OnDestroy() {
    if (Engine::UI::ScrollRect* s = scroll.get(); s && listening_) s->onValueChanged.UnsubscribeOwner(this);
    listening_ = false;
}

}  // namespace Tintora::Menu
