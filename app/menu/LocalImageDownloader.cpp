/*
 * Queues texture requests and runs them from a coroutine that takes the newest one first while
 * there is room under the limit. Enqueue and Cancel touch just the waiting list; Loop moves a
 * request from there to Download, which keeps it in executingRequests until the HTTP answer
 * arrives. The answer ends in either onDone or onError, unless the component has gone in the
 * meantime.
 */
#include "app/menu/LocalImageDownloader.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/net/Http.hpp"
#include "engine/routine/Routines.hpp"

namespace Tintora::Menu {

LocalImageDownloader* LocalImageDownloader::Instance() {
    if (LocalImageDownloader* existing = instance.get()) return existing;
    auto* created = Engine::GameObject::Create("LocalImageDownloader")->AddComponent<LocalImageDownloader>();
    instance = Engine::Ref<LocalImageDownloader>(created);
    return created;
}

// Ids start at 1, so the 0 of a fresh Request matches nothing in the queue. The id is copied out
// first because the request is moved away.
uint64_t LocalImageDownloader::Enqueue(Request request) {
    request.id = nextId++;
    const uint64_t id = request.id;
    queuedRequests.push_back(std::move(request));
    return id;
}

// An id that is unknown or has already left the queue changes nothing.
void LocalImageDownloader::Cancel(uint64_t id) {
    auto it = std::find_if(queuedRequests.begin(), queuedRequests.end(), [id](const Request& r) { return r.id == id; });
    if (it != queuedRequests.end()) queuedRequests.erase(it);
}

void LocalImageDownloader::Start() { Engine::StartCoroutine(this, Loop()); }

void LocalImageDownloader::OnDestroy() {
    for (auto& running : executingRequests) running->http.Abort();
    executingRequests.clear();
    queuedRequests.clear();
    // A reference to another live instance is kept, so a late destroy cannot drop its successor.
    if (instance.get() == this || instance.get() == nullptr) instance.Reset();
}

Engine::Routine LocalImageDownloader::Loop() {
    if (MaxConcurrentRequests == 0) MaxConcurrentRequests = kDefaultMaxConcurrentRequests;
    for (;;) {
        // At most one request starts per frame, which spreads the start of a long queue. With the
        // list full the loop looks again after a whole second, even if a slot frees sooner.
        if (static_cast<int>(executingRequests.size()) < MaxConcurrentRequests) {
            if (!queuedRequests.empty()) {
                Request next = std::move(queuedRequests.back());
                queuedRequests.pop_back();
                Download(std::move(next));
            }
            co_await Engine::NextFrame();
        } else {
            co_await Engine::WaitForSecondsRealtime(1.0f);
        }
    }
}

void LocalImageDownloader::Download(Request request) {
    auto running = std::make_shared<Running>();
    running->request = std::move(request);
    executingRequests.push_back(running);
    // The callback holds a weak pointer, so the list alone decides whether the request still
    // counts: once OnDestroy has cleared it, lock() gives null and neither callback runs.
    std::weak_ptr<Running> weak = running;
    running->http = Engine::Http::GetTexture(
        running->request.url, [self = Engine::Ref<LocalImageDownloader>(this), weak](Engine::HttpResponse&& response) {
            std::shared_ptr<Running> done = weak.lock();
            if (!self || !done) return;
            auto& list = self->executingRequests;
            // The slot is freed before the callbacks run; done keeps the request alive until they
            // return.
            list.erase(std::remove(list.begin(), list.end(), done), list.end());
            if (response.ok() && !response.image.empty()) {
                Result result;
                result.usedTex = Engine::Texture2D::FromImage(response.image);
                if (result.usedTex) {
                    // Only ever drawn: its memory copy goes once it is on the GPU.
                    result.usedTex->MakeNoLongerReadable();
                    if (done->request.onDone) done->request.onDone(std::move(result));
                    return;
                }
            }
            if (done->request.onError) done->request.onError();
        });
}

}  // namespace Tintora::Menu
