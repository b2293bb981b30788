#pragma once
// An orthographic camera. It sits at its transform's position looking toward +z (the scene's
// cameras stand at negative z, so a smaller z is nearer and drawn on top) and shows
// orthographicSize world units from its centre to the top edge of its view.
//
// Screen coordinates are drawable pixels of the target (the window, or targetTexture) with the
// origin at the bottom left and y up. `rect` places the view on the target in normalised
// coordinates; the part reaching past an edge is cut off, and the aspect and the screen<->world
// mapping come from the part that remains.
//
// Every frame the enabled cameras draw, lower depth first: those with a target texture into it,
// then the others onto the screen. Render() draws one camera at once, enabled or not.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/RenderDigest.hpp"
#include "engine/render/RenderTexture.hpp"

namespace Engine {

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    enum class ClearFlags { SolidColor, Depth, Nothing };

    Camera() = default;
    ~Camera() override;

    float orthographicSize = 5.0f;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor = Color::black();
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: objects on layer n
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    float depth = 0.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    std::shared_ptr<RenderTexture> targetTexture;

    // Draws now into the target (the screen when there is none).
    void Render();

    // The first enabled camera whose object is named "MainCamera"; null when there is none.
    static Camera* main();
    // The enabled cameras, lower depth first.
    static std::vector<Camera*> allCameras();

    // The view on the target in pixels, after cutting off what lies outside it.
    Rect pixelRect() const;
    // Width over height of pixelRect (1 when it is empty).
    float aspect() const;
    // z of a screen point is the distance in front of the camera; of the result, the same.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

    // Camera space has +z pointing away from the camera, as GL's eye space has -z.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // The frame's drawing pass (registered with Renderer when the first camera is enabled). A
    // camera with a target draws into it only when what it sees changed, unless the frame is
    // drawn whole; cameras drawing onto the screen are left out while a cover hides it.
    static void RenderCameras();
    // What that pass would draw: every enabled camera and renderer.
    static void DigestCameras(RenderDigest& digest);
    // This camera's settings and placement.
    void AddToDigest(RenderDigest& digest) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Size of the target in pixels.
    void TargetSize(int& width, int& height) const;
    Matrix4x4 cameraToWorld() const;
    // What the camera would draw into its target: itself and the renderers it sees.
    uint64_t TargetDigest() const;
    // Draws into the target unless what is there already shows what it would draw.
    void RenderIntoTarget(bool force);
    Engine::PerInstance<bool> registered_{false};
    // What the target held after this camera last drew into it; a copy has drawn nothing yet.
    struct Drawn {
        const RenderTexture* target = nullptr;
        uint64_t digest = 0, content = 0;
    };
    Engine::PerInstance<Drawn> drawn_;
};

}  // namespace Engine
