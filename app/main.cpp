/*
 * Loads the configuration, registers the three scenes under the names it gives and hands control
 * to the engine's host, whose result becomes the exit code.
 */
#include "app/core/Configs/ConfigLoader.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/scenes/ColoringScene.hpp"
#include "app/scenes/MenuScene.hpp"
#include "app/scenes/StartScene.hpp"
#include "engine/app/AppHost.hpp"

int main(int argc, char** argv) {
    Tintora::Configs::GameConfig config;
    // Has to come first, since the scene names below are read from config.
    Tintora::Configs::ConfigLoader::Load("game.json", config);
    Engine::AppSetup setup;
    setup.scenes.emplace_back(config.scenesConfig.startScene, Tintora::Scenes::BuildStartScene);
    setup.scenes.emplace_back(config.scenesConfig.menuScene, Tintora::Scenes::BuildMenuScene);
    setup.scenes.emplace_back(config.scenesConfig.coloringScene, Tintora::Scenes::BuildColoringScene);
    setup.firstScene = config.scenesConfig.startScene;
    return Engine::AppHost::Run(argc, argv, setup);
}
