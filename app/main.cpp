#include "app/scenes/StartScene.hpp"
#include "engine/app/AppHost.hpp"

int main(int argc, char** argv) {
    Engine::AppSetup setup;
    setup.scenes.emplace_back(Tintora::Scenes::StartSceneName, Tintora::Scenes::BuildStartScene);
    setup.firstScene = Tintora::Scenes::StartSceneName;
    return Engine::AppHost::Run(argc, argv, setup);
}
