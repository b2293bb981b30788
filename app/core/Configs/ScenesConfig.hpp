/*
 * Holds the scene names with built-in defaults, which a visitor can read or replace by key.
 */
#pragma once
#include <string>

namespace Tintora::Configs {

class ScenesConfig {
public:
    bool hasTutorial = false;
    std::string startScene = "StartScene";
    std::string menuScene = "MenuScene";
    std::string coloringScene = "ColoringScene";
    // The only name without a default; hasTutorial starts as false.
    std::string tutorialScene;

    template <class V>
    void Visit(V& v) {
        v("hasTutorial", hasTutorial);
        v("startScene", startScene);
        v("menuScene", menuScene);
        v("coloringScene", coloringScene);
        v("tutorialScene", tutorialScene);
    }
};

}  // namespace Tintora::Configs
