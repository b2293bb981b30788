/*
 * Probes the default content host and, only when that gives no good answer, the fallback one, and
 * leaves the choice in GameSessionData, where the URL rewriting reads it. CheckAccessToHosts first
 * puts the session back on the default host and then starts CheckRoutine, which awaits one
 * RequestToHost per host. isChecking is set before the routine starts and cleared just before the
 * final callback, so it spans both probes.
 */
#include "app/core/Remote/HostController.hpp"

#include <memory>

#include "app/core/Utils/GameSessionData.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/Http.hpp"
#include "engine/net/Url.hpp"
#include "engine/routine/Routines.hpp"

namespace Tintora::Remote {

using Utils::GameSessionData;

namespace {
// A probe whose routine is stopped takes its request down with it.
struct AbortUnlessDone {
    Engine::HttpHandle handle;
    // Runs when the routine's frame is destroyed, whether it finished or was stopped halfway; a
    // request that is already done is left alone.
    ~AbortUnlessDone() {
        if (handle && !handle.isDone()) handle.Abort();
    }
};
}  // namespace

std::string HostController::RootUrl(const std::string& host) { return Engine::MakeUrl(host, ""); }

void HostController::CheckAccessToHosts(std::function<void(bool)> onComplete) {
    if (isChecking) return;
    Engine::Log("Checking access to web servers...");
    isChecking = true;
    Engine::StopAllCoroutines(this);
    GameSessionData::overrideHost = qintaro;
    GameSessionData::needOverrideHost = false;
    Engine::StartCoroutine(this, CheckRoutine(std::move(onComplete)));
}

Engine::Routine HostController::CheckRoutine(std::function<void(bool)> onComplete) {
    auto answer = std::make_shared<int>(-1);  // -1 while waiting, else 0 or 1
    auto record = [answer](bool ok) { *answer = ok ? 1 : 0; };
    co_await RequestToHost(qintaro, record);
    if (*answer == 1) {
        isChecking = false;
        if (onComplete) onComplete(true);
        co_return;
    }
    *answer = -1;
    co_await RequestToHost(zelvora, record);
    // Even a silent fallback stays the host of the run: there is no later re-probe.
    GameSessionData::overrideHost = zelvora;
    GameSessionData::needOverrideHost = true;
    isChecking = false;
    if (onComplete) onComplete(*answer == 1);
}

Engine::Routine HostController::RequestToHost(std::string host, std::function<void(bool)> onComplete) {
    const std::string url = RootUrl(host);
    // Both flags live on the heap because the HTTP callback holds its own references, so they stay
    // valid for it even if this routine's frame is gone.
    auto done = std::make_shared<bool>(false);
    auto success = std::make_shared<bool>(false);
    Engine::HttpOptions options;
    // A setting of 0 or below becomes one second, so such a value never reaches the request
    // options.
    options.timeoutSeconds = timeout > 0 ? timeout : 1;
    AbortUnlessDone request;
    request.handle = Engine::Http::Get(
        url,
        [done, success](Engine::HttpResponse&& r) {
            *success = r.ok();
            *done = true;
        },
        options);
    auto answered = [done] { return *done; };
    co_await Engine::WaitUntil(answered);
    if (*success) {
        Engine::Log("Access is available to server: " + url);
    } else {
        Engine::LogError("No access to server: " + url);
    }
    if (onComplete) onComplete(*success);
}

}  // namespace Tintora::Remote
