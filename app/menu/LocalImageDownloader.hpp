#pragma once
// Reads the user's own previews from the data folder: the most recent request first and at
// most MaxConcurrentRequests at once, so that a fast scroll serves the cells in view before
// those scrolled past. Files are read and decoded on the HTTP worker, never on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/net/HttpHandle.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/routine/Routine.hpp"

namespace Tintora::Menu {

class LocalImageDownloader : public Engine::Component {
    ENGINE_COMPONENT(LocalImageDownloader)
public:
    static constexpr int kDefaultMaxConcurrentRequests = 200;

    struct Result {
        std::shared_ptr<Engine::Texture2D> usedTex;
        std::shared_ptr<Engine::Texture2D> CreateTextureFromReceivedData() const { return usedTex; }
    };
    struct Request {
        std::string picName;
        std::string url;  // "file://" + path
        std::function<void(Result)> onDone;
        std::function<void()> onError;
        // Given by Enqueue; Cancel takes it.
        uint64_t id = 0;
    };

    // 0: the default.
    int MaxConcurrentRequests = 0;

    // Made on first use as the scene object "LocalImageDownloader"; gone with its scene.
    static LocalImageDownloader* Instance();
    // The one that exists, or null; makes none.
    static LocalImageDownloader* Existing() { return instance.get(); }
    // The request's id.
    uint64_t Enqueue(Request request);
    // Drops a request that has not started yet; a running one still ends (its owner ignores it).
    void Cancel(uint64_t id);

    int queuedCount() const { return static_cast<int>(queuedRequests.size()); }
    int executingCount() const { return static_cast<int>(executingRequests.size()); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct Running {
        Request request;
        Engine::HttpHandle http;
    };
    Engine::Routine Loop();
    void Download(Request request);

    std::vector<Request> queuedRequests;
    std::vector<std::shared_ptr<Running>> executingRequests;
    uint64_t nextId = 1;
    static inline Engine::Ref<LocalImageDownloader> instance;
};

}  // namespace Tintora::Menu
