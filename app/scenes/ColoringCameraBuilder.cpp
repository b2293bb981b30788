#include "app/scenes/ColoringCameraBuilder.hpp"

#include <memory>

#include "app/coloring/Camera/CameraToggle.hpp"
#include "app/coloring/Camera/CustomFocusTool.hpp"
#include "app/coloring/Camera/CustomTouchCamera.hpp"
#include "app/coloring/Input/LongTapManager.hpp"
#include "app/coloring/Input/LongTapMarkerShader.hpp"
#include "app/coloring/Input/LongtapStopwatch.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/TouchInputController.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/EventSystem.hpp"

using namespace Engine;
using namespace Tintora::Coloring;

namespace Tintora::Scenes {
namespace {

// Out of the preview camera's layers, so a preview never shows the marker.
constexpr int MarkerLayer = 5;
// The marker's width in world units at the widest zoom of a picture of ordinary size.
constexpr float MarkerSize = 1.6f;

std::shared_ptr<Mesh> MarkerQuad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
    mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

LongTapManager* BuildLongTapMarker(CustomTouchCamera* camera) {
    GameObject* go = GameObject::Create("LongTapManager");
    GameObject* marker = GameObject::Create("LongTapMarker", go->transform());
    marker->SetLayer(MarkerLayer);
    marker->transform()->SetPosition({0, 0, LongTapManager::MarkerZ});
    marker->transform()->SetLocalScale({MarkerSize, MarkerSize, 1});
    marker->AddComponent<MeshFilter>()->SetSharedMesh(MarkerQuad());
    marker->AddComponent<MeshRenderer>()->SetSharedMaterial(LongTapMarkerShader::CreateMaterial());

    // Fields first: Awake reads them when the component is added.
    go->SetActive(false);
    auto* manager = go->AddComponent<LongTapManager>();
    manager->longTapTransform = marker->transform();
    go->AddComponent<LongtapStopwatch>()->longTapManager = manager;
    go->SetActive(true);

    Ref<LongTapManager> m(manager);
    camera->onLongTapProgress.Subscribe([m](float p) {
        if (m) m->SetProgress(p);
    });
    camera->onLongTapStart.Subscribe([m](Vector2 at, float scale) {
        if (m) m->StartLongTap(at, scale);
    });
    camera->onLongTap.Subscribe([m](Vector2 at) {
        if (m) m->DoLongTap({at.x, at.y, 0});
    });
    return manager;
}

}  // namespace

ColoringCamera BuildColoringCamera(const Configs::GameConfig* gameConfig) {
    ColoringCamera built;
    // Started on its own the scene has no app object's event system: without one the panels
    // take no click and every press on them would reach the picture as a tap.
    if (!UI::EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<UI::EventSystem>();
    GameObject* cameraGo = GameObject::Create("MainCamera");
    cameraGo->transform()->SetPosition({0, 0, CustomTouchCamera::CameraZ});
    auto* camera = cameraGo->AddComponent<Camera>();
    camera->orthographicSize = 6.0f;
    camera->backgroundColor = Color(0.93f, 0.93f, 0.95f, 1.0f);
    auto* input = cameraGo->AddComponent<TouchInputController>();
    auto* touch = cameraGo->AddComponent<CustomTouchCamera>();
    touch->cam = camera;
    touch->inputController = input;
    touch->gameConfig = gameConfig;
    built.touchCamera = touch;

    auto* focus = cameraGo->AddComponent<CustomFocusTool>();
    focus->touchCamera = touch;
    focus->gameConfig = gameConfig;
    built.focusTool = focus;
    auto* toggle = cameraGo->AddComponent<Common::CameraToggle>();
    toggle->touchCamera = touch;
    built.cameraToggle = toggle;

    built.longTapManager = BuildLongTapMarker(touch);
    return built;
}

}  // namespace Tintora::Scenes
