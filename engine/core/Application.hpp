#pragma once
// Facts about the running program and the moments every module may want to hear of.
#include <string>

#include "engine/core/Event.hpp"

namespace Engine {

class Application {
public:
    static const std::string& version();
    static const std::string& productName();
    static const std::string& identifier();
    static void SetFacts(std::string version, std::string productName, std::string identifier);

    // True when a scene is played on its own (--scene) and inside the authoring tool.
    static bool isEditor();
    static void SetAuthoringEnvironment(bool value);

    // The ad fill asked for on the command line (--ads): "always", "never", "fail", or empty.
    static const std::string& adsFill();
    static void SetAdsFill(std::string fill);

    // The persistent data folder (set once at start-up by the storage module).
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    static void Quit();
    static bool quitRequested();
    static void ClearQuitRequest();

    static bool isPaused();
    // Raised by the main loop; components hear it as OnApplicationPause.
    static void RaisePause(bool paused);
    static void RaiseQuitting();

    static Event<bool>& pauseChanged();
    static Event<>& quitting();
};

// Screen facts in drawable pixels; the main loop keeps them current.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetSize(int width, int height, float dpi = 160.0f);
    // Lay out as on a tablet whatever the window's shape (--tablet).
    static bool tabletOverride();
    static void SetTabletOverride(bool value);
    static bool neverSleep();
    static void SetNeverSleep(bool value);
    static Event<bool>& neverSleepChanged();
};

}  // namespace Engine
