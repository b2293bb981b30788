/*
 * Starts the event service after a delay and passes events to it. Init launches InitRoutine, which
 * creates the service and then sets isInited; the LogEvent overloads all end in Send, which checks
 * both. After a failed start the component can still be called, and its events are dropped.
 */
#include "app/core/Core/Analytics/FirebaseManager.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/routine/Routines.hpp"
#include "engine/services/Analytics.hpp"

namespace Tintora::Core {

FirebaseManager::FirebaseManager() = default;
// A copy starts its own service.
FirebaseManager::~FirebaseManager() = default;

void FirebaseManager::Init(float delay) {
    Engine::Log(std::string(TAG) + "Init start 1.");
    // Init itself does not wait: the service exists only once the routine has passed its delay.
    Engine::StartCoroutine(this, InitRoutine(delay));
}

Engine::Routine FirebaseManager::InitRoutine(float delay) {
    co_await Engine::WaitForSeconds(delay);
    Engine::Log(std::string(TAG) + "Init start 2.");
    // The one dependency of the desktop service is a folder to write its events to.
    const bool available = !folder.empty() || !Engine::Application::persistentDataPath().empty();
    // Either a set folder or a known data path is enough.
    if (available) {
        Engine::Log(std::string(TAG) + "Init success.");
        app = std::make_shared<Engine::Analytics>(folder);
        // Set after the service is created, so the flag is not true without an object behind it.
        isInited = true;
        Engine::Analytics::ReportUncaughtExceptionsAsFatal(folder);
    } else {
        Engine::Log(std::string(TAG) + "Init error.");
        Engine::LogError("Could not resolve all Firebase dependencies: UnavailableMissing (no data folder)");
    }
}

void FirebaseManager::InitCrashlytics() { Engine::Analytics::ReportUncaughtExceptionsAsFatal(folder); }

void FirebaseManager::LogOnPicOpen(const std::string& picName) {
    // Written before the checks in Send, so this line appears even for an event that is then
    // dropped.
    Engine::Log(std::string(TAG) + "Send log on pic open: " + picName);
    LogEvent("pic_open", "pic_name", picName);
}

void FirebaseManager::LogEvent(std::string_view name, std::string_view parameterName, const std::string& value) {
    // One name and value become a one-entry object, as {"pic_name": "cat"}.
    Send(name, {{std::string(parameterName), value}});
}
void FirebaseManager::LogEvent(std::string_view name, std::string_view parameterName, float value) {
    Send(name, {{std::string(parameterName), value}});
}
void FirebaseManager::LogEvent(std::string_view name, std::string_view parameterName, int value) {
    Send(name, {{std::string(parameterName), value}});
}
// Having no parameters is passed on as JSON null, not as an empty object.
void FirebaseManager::LogEvent(std::string_view name) { Send(name, nullptr); }
void FirebaseManager::LogEvent(std::string_view name, const nlohmann::json& parameters) { Send(name, parameters); }

void FirebaseManager::Send(std::string_view name, const nlohmann::json& parameters) {
    // Covers calls before the delay ends, after a failed start and in the editor.
    if (!isInited || !app || Engine::Application::isEditor()) return;
    app->LogEvent(name, parameters);
}

}  // namespace Tintora::Core
