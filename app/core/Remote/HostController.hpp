#pragma once
// Finds out which content host serves this run: the default one, or else the fallback one,
// which then replaces the default in every request until the app quits.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/routine/Routine.hpp"

namespace Tintora::Remote {

class HostController : public Engine::Component {
    ENGINE_COMPONENT(HostController)

public:
    int timeout = 5;      // seconds per probe
    std::string qintaro;  // the default content host
    std::string zelvora;  // the fallback content host
    bool isChecking = false;

    // The authoring values, as "hosts.json" holds them.
    template <class V>
    void Visit(V& v) {
        v("qintaro", qintaro);
        v("zelvora", zelvora);
        v("timeout", timeout);
    }

    // Reports whether a host answered. A call while a check runs is ignored and never answered.
    void CheckAccessToHosts(std::function<void(bool)> onComplete);
    // One probe of the host's root; resumes once a frame until the answer is in.
    Engine::Routine RequestToHost(std::string host, std::function<void(bool)> onComplete);

    // "https://" + host, or the host as written when it names its own scheme.
    static std::string RootUrl(const std::string& host);

private:
    Engine::Routine CheckRoutine(std::function<void(bool)> onComplete);
};

}  // namespace Tintora::Remote
