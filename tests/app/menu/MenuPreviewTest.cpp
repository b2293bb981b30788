// Preview images: the own-preview queue serves the newest request first and never runs more
// than its limit at once; a fast scroll serves the cells in view; a cached preview that is not
// an image shows the error picture and leaves the cache; a recycled cell gives its picture back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "MenuTestSupport.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoriesGridAdapter.hpp"
#include "app/menu/CategoriesGrid/Adapters/CategoryGridAdapter.hpp"
#include "app/menu/LocalImageDownloader.hpp"
#include "app/menu/RemoteImageBehaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/content/ContentCatalog.hpp"
#include "engine/net/Digest.hpp"
#include "engine/storage/FileIO.hpp"
#include "tests/engine/net/NetTestSupport.hpp"

using namespace Engine;
using namespace Tintora::Menu;
using Tintora::Utils::Pathes;
namespace fs = std::filesystem;

namespace {

class MenuPreviews : public MenuTest::Fixture {
protected:
    // The user's own preview of a picture, one colour.
    void WriteOwnPreview(int cid, const std::string& name, uint8_t shade) {
        const std::string path = Pathes::GetPathToPreviewFreeMode(cid, name);
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(AtomicWrite(path, MenuTest::SolidPng(shade, 100, 50, 64)));
    }
    CategoryGridAdapter* CurrentGrid() {
        auto* pages = FindObjectOfType<CategoriesGridAdapter>();
        CategoryVH* vh = pages ? pages->GetCurrentCategoryVH() : nullptr;
        return vh ? vh->CategoryGridAdapter : nullptr;
    }
    // The previews of the cells in view, and how many of them show a picture.
    static std::vector<RemoteImageBehaviour*> VisiblePreviews(CategoryGridAdapter* grid) {
        std::vector<RemoteImageBehaviour*> out;
        for (int i = 0; i < grid->GetCellsCount(); ++i)
            if (ImageCellVH* cell = grid->GetCellViewsHolderIfVisible(i)) out.push_back(cell->previewImage);
        return out;
    }
};

TEST_F(MenuPreviews, TheQueueServesTheNewestRequestFirstWithinItsLimit) {
    for (int i = 0; i < 12; ++i) WriteOwnPreview(1, "p" + std::to_string(i), static_cast<uint8_t>(i * 20));
    LocalImageDownloader* queue = LocalImageDownloader::Instance();
    queue->MaxConcurrentRequests = 3;
    std::vector<int> order;
    int most = 0;
    for (int i = 0; i < 12; ++i) {
        LocalImageDownloader::Request r;
        r.url = "file://" + Pathes::GetPathToPreviewFreeMode(1, "p" + std::to_string(i));
        r.onDone = [&order, i](LocalImageDownloader::Result result) {
            EXPECT_TRUE(result.usedTex);
            order.push_back(i);
        };
        r.onError = [] { ADD_FAILURE() << "read failed"; };
        queue->Enqueue(std::move(r));
    }
    ASSERT_TRUE(RunUntil([&] {
        most = std::max(most, queue->executingCount());
        return order.size() == 12;
    }));
    EXPECT_LE(most, 3);
    // One request starts per frame, newest first; each read ends on the worker before the next starts.
    std::vector<int> expected;
    for (int i = 11; i >= 0; --i) expected.push_back(i);
    EXPECT_EQ(order, expected);
    // A missing file reaches onError, not onDone.
    bool failed = false;
    LocalImageDownloader::Request missing;
    missing.url = "file://" + data->path() + "/none.png";
    missing.onDone = [](LocalImageDownloader::Result) { ADD_FAILURE(); };
    missing.onError = [&failed] { failed = true; };
    queue->Enqueue(std::move(missing));
    EXPECT_TRUE(RunUntil([&] { return failed; }));
}

TEST_F(MenuPreviews, AFastScrollServesTheCellsInViewFirst) {
    auto cat = UseCatalogue(MenuTest::LargeCatalogue(1, 0));
    // 300 coloured pictures on the user's page, each with its own preview on disk.
    for (int i = 0; i < 300; ++i) {
        const std::string name = "mine" + std::to_string(i);
        cat->SetFreeModeProgressItem(7, name, 50);
        WriteOwnPreview(7, name, static_cast<uint8_t>(i % 250));
    }
    UseContent();
    BuildMenu();
    RunFrames(2);
    RaiseFirstPass();
    RunFrames(3);
    auto* pages = FindObjectOfType<CategoriesGridAdapter>();
    pages->ScrollTo(0);
    RunFrames(3);
    CategoryGridAdapter* grid = CurrentGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetCellsCount(), 300);

    // A fling from the top to the bottom in half a second.
    for (int f = 0; f <= 30; ++f) {
        grid->SetNormalizedPosition(1.0 - f / 30.0);
        Frame();
    }
    LocalImageDownloader* queue = LocalImageDownloader::Existing();
    ASSERT_NE(queue, nullptr);
    // Cells that left the view took back the requests not started yet: what waits is for cells
    // in view (reads already under way end and are ignored).
    const auto visible = VisiblePreviews(grid);
    EXPECT_LE(queue->queuedCount(), static_cast<int>(visible.size()));
    // And they all arrive.
    EXPECT_TRUE(RunUntil([&] {
        for (auto* p : VisiblePreviews(grid))
            if (!p->texture()) return false;
        return true;
    }));
    for (auto* p : VisiblePreviews(grid)) EXPECT_FALSE(p->showsError());
}

TEST_F(MenuPreviews, ACachedPreviewThatIsNotAnImageShowsTheErrorPictureAndLeavesTheCache) {
    const std::string html = "<html><body>Service unavailable</body></html>";
    const std::string key = "Previews/1/cat.png";
    NetTest::TestServer server;
    server.server().Get("/catalog.json", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"version\":1,\"entries\":[{\"key\":\"" + key + "\",\"size\":" + std::to_string(html.size()) +
                            ",\"sha256\":\"" + Sha256Hex(html) + "\",\"path\":\"" + key + "\"}]}",
                        "application/json");
    });
    server.server().Get("/" + key,
                        [&](const httplib::Request&, httplib::Response& res) { res.set_content(html, "text/html"); });
    server.Start();

    UseCatalogue(MenuTest::FixtureCatalogue());
    ContentService& service = UseContent();
    ASSERT_EQ(service.AddRemoteCatalog("main", server.Url("/catalog.json")), "");
    bool updated = false;
    service.UpdateCatalogs({"main"}).Then([&](const TaskResult<void>& r) { updated = r.ok(); });
    ASSERT_TRUE(RunUntil([&] { return updated; }));
    bool downloaded = false;
    service.Download(key).task().Then([&](const TaskResult<void>& r) { downloaded = r.ok(); });
    ASSERT_TRUE(RunUntil([&] { return downloaded; }));
    const std::string cached = service.cacheFolder() + "/files/" + key;
    ASSERT_TRUE(fs::exists(cached));

    GameObject* go = GameObject::CreateWith<UI::RectTransform>("Preview");
    auto* raw = go->AddComponent<UI::RawImage>();
    auto* preview = go->AddComponent<RemoteImageBehaviour>();
    preview->rawImage = raw;
    preview->errorTexture = std::make_shared<Texture2D>(2, 2);
    ImageCellModel model;
    model.categoryId = 1;
    model.picName = "cat";
    model.picUrl = key;
    bool done = false, success = true;
    preview->Load(model, [&](bool, bool ok) {
        done = true;
        success = ok;
    });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_FALSE(success);
    EXPECT_TRUE(preview->showsError());
    EXPECT_EQ(raw->texture(), preview->errorTexture);
    EXPECT_FALSE(fs::exists(cached));
    // The next pass of the updater sees it missing and downloads it again.
    int64_t size = 0;
    bool sized = false;
    service.GetDownloadSize(key).Then([&](const TaskResult<int64_t>& r) {
        sized = r.ok();
        if (r.ok()) size = r.value();
    });
    ASSERT_TRUE(RunUntil([&] { return sized; }));
    EXPECT_EQ(size, static_cast<int64_t>(html.size()));
}

TEST_F(MenuPreviews, ARecycledCellGivesItsPictureBack) {
    // Shipped previews for every picture of a long page, shared through the content service.
    const std::string root = data->path() + "/shipped";
    auto cat = UseCatalogue(MenuTest::LargeCatalogue(1, 120));
    for (const auto& item : cat->allItems) {
        const std::string path = root + "/" + Pathes::GetPreviewContentPath(item->categoryId, item->itemName);
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(AtomicWrite(path, MenuTest::SolidPng(200, 120, 90, 32)));
    }
    ContentCatalogResult built = ContentCatalog::BuildFromFolder(root);
    ASSERT_TRUE(built.ok()) << built.error;
    ASSERT_TRUE(built.catalog.Save(root + "/content_catalog.json"));
    // And the user's own preview for the first two.
    cat->SetFreeModeProgressItem(1, "p0_0", 30);
    WriteOwnPreview(1, "p0_0", 10);
    WriteOwnPreview(1, "p0_1", 20);
    UseContent(root);
    BuildMenu();
    RunFrames(2);
    RaiseFirstPass();
    RunFrames(40);
    CategoryGridAdapter* grid = CurrentGrid();
    ASSERT_NE(grid, nullptr);
    ImageCellVH* first = grid->GetCellViewsHolderIfVisible(0);
    ImageCellVH* third = grid->GetCellViewsHolderIfVisible(2);
    ASSERT_TRUE(first && third);
    ASSERT_TRUE(RunUntil([&] { return first->previewImage->texture() && third->previewImage->texture(); }));
    std::shared_ptr<Texture2D> own = first->previewImage->texture();
    std::weak_ptr<Texture2D> shared = third->previewImage->texture();
    ASSERT_TRUE(own && !shared.expired());
    EXPECT_FALSE(first->previewImage->holdsContent());
    EXPECT_TRUE(third->previewImage->holdsContent());
    ASSERT_FALSE(own->GetPixels32().empty());

    grid->SetNormalizedPosition(0.0);
    RunFrames(3);
    EXPECT_EQ(grid->GetCellViewsHolderIfVisible(0), nullptr);
    // The own texture was the cell's: destroyed. The shared one was only released, and with no
    // holder left the service let it go.
    EXPECT_TRUE(own->GetPixels32().empty());
    EXPECT_TRUE(shared.expired());
    // Every cell in view holds exactly the picture it shows.
    int holding = 0, visible = 0;
    for (int i = 0; i < grid->GetCellsCount(); ++i)
        if (ImageCellVH* cell = grid->GetCellViewsHolderIfVisible(i)) {
            ++visible;
            holding += cell->previewImage->holdsContent();
        }
    EXPECT_GT(visible, 0);
    EXPECT_LE(holding, visible);
    ASSERT_TRUE(RunUntil([&] {
        int n = 0, v = 0;
        for (int i = 0; i < grid->GetCellsCount(); ++i)
            if (ImageCellVH* cell = grid->GetCellViewsHolderIfVisible(i)) ++v, n += cell->previewImage->holdsContent();
        return n == v;
    }));
}

}  // namespace
