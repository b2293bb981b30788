#pragma once
// The analytics service of the app: events go to the desktop's analytics file once the service
// has started; events before that are dropped, not queued.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Component.hpp"
#include "engine/routine/Routine.hpp"

namespace Engine {
class Analytics;
}

namespace Tintora::Core {

class FirebaseManager : public Engine::Component {
    ENGINE_COMPONENT(FirebaseManager)

public:
    static constexpr const char* TAG = "[Analytics] Firebase: ";

    FirebaseManager();
    ~FirebaseManager() override;

    bool sendLogs = true;
    Engine::PerInstance<bool> isInited{false};
    // Where the events file goes; empty: the data folder.
    std::string folder;

    // Starts the service `delay` seconds from now.
    void Init(float delay);
    void LogOnPicOpen(const std::string& picName);
    // Exceptions nothing catches are reported to the service as fatal from now on. Nothing calls
    // it: a started service does this itself.
    void InitCrashlytics();

    void LogEvent(std::string_view name, std::string_view parameterName, const std::string& value);
    void LogEvent(std::string_view name, std::string_view parameterName, float value);
    void LogEvent(std::string_view name, std::string_view parameterName, int value);
    void LogEvent(std::string_view name);
    // `parameters`: a JSON object of name -> value.
    void LogEvent(std::string_view name, const nlohmann::json& parameters);

private:
    Engine::Routine InitRoutine(float delay);
    void Send(std::string_view name, const nlohmann::json& parameters);

    // Shared only so the header needs no complete type; a copy starts without one.
    Engine::PerInstance<std::shared_ptr<Engine::Analytics>> app;
};

}  // namespace Tintora::Core
