/*
 * Keeps the program's and the screen's facts in one shared state object behind static getters and
 * setters. Most setters only store; RaisePause and SetNeverSleep store first and then raise their
 * event, so a handler that asks the getter sees the new value. Quit just sets a flag that stands
 * until ClearQuitRequest, while the quitting event goes out separately through RaiseQuitting.
 */
#include "engine/core/Application.hpp"

namespace Engine {
namespace {
struct AppState {
    std::string version = "1.0.0";
    std::string productName = "Tintora";
    std::string adsFill;
    std::string identifier = "org.tintora.app";
    bool editor = false;
    std::string dataPath;
    int targetFrameRate = 60;
    bool quit = false;
    bool paused = false;
    int width = 540, height = 960;
    float dpi = 160.0f;
    bool neverSleep = false;
    bool tablet = false;
};
// Built on the first call, so code in another file's static initialiser can already use it.
AppState& S() {
    static AppState s;
    return s;
}
}  // namespace

// The reference points into the shared state, so a later SetFacts changes the text its holder
// sees.
const std::string& Application::version() { return S().version; }
const std::string& Application::productName() { return S().productName; }
const std::string& Application::identifier() { return S().identifier; }
void Application::SetFacts(std::string version, std::string productName, std::string identifier) {
    S().version = std::move(version);
    S().productName = std::move(productName);
    S().identifier = std::move(identifier);
}
bool Application::isEditor() { return S().editor; }
void Application::SetAuthoringEnvironment(bool value) { S().editor = value; }
const std::string& Application::adsFill() { return S().adsFill; }
void Application::SetAdsFill(std::string fill) { S().adsFill = std::move(fill); }
const std::string& Application::persistentDataPath() { return S().dataPath; }
void Application::SetPersistentDataPath(std::string path) { S().dataPath = std::move(path); }
int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }
void Application::ClearQuitRequest() { S().quit = false; }
bool Application::isPaused() { return S().paused; }
// Does not compare with the old value: two calls with true reach the handlers twice.
void Application::RaisePause(bool paused) {
    S().paused = paused;
    pauseChanged().Raise(paused);
}
void Application::RaiseQuitting() { quitting().Raise(); }
Event<bool>& Application::pauseChanged() {
    static Event<bool> e;
    return e;
}
Event<>& Application::quitting() {
    static Event<> e;
    return e;
}

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
// Raises no event, so whoever depends on the size has to compare it. Leaving dpi out sets it back
// to 160, even if it was 320 before.
void Screen::SetSize(int width, int height, float dpi) {
    S().width = width;
    S().height = height;
    S().dpi = dpi;
}
bool Screen::tabletOverride() { return S().tablet; }
void Screen::SetTabletOverride(bool value) { S().tablet = value; }
bool Screen::neverSleep() { return S().neverSleep; }
void Screen::SetNeverSleep(bool value) {
    S().neverSleep = value;
    neverSleepChanged().Raise(value);
}
Event<bool>& Screen::neverSleepChanged() {
    static Event<bool> e;
    return e;
}

}  // namespace Engine
