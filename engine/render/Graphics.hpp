#pragma once
// Immediate drawing into whatever target and viewport are bound (a camera sets them up).
#include "engine/core/Math.hpp"

namespace Engine {

class Material;
class Mesh;
class Texture;

class Graphics {
public:
    // `mainTexture`, when given, stands in for the material's "_MainTex". False when nothing
    // was drawn (an empty or invalid mesh, a shader that cannot be used).
    // `indexCount`, when not negative, draws only that many of the mesh's indices from
    // `firstIndex` on.
    static bool DrawMeshNow(Mesh& mesh, Material& material, const Matrix4x4& objectToWorld,
                            const Matrix4x4& viewProjection, Texture* mainTexture = nullptr, int indexCount = -1,
                            int firstIndex = 0);
    // The state everything is drawn with: straight-alpha blending (the target's alpha
    // accumulates coverage), no depth test, no face culling.
    static void SetDrawState();

    // What is drawn into now (a camera sets it for its drawing): the viewport's size in pixels
    // and the target's samples a pixel; shaders read it as _TargetParams.
    static void SetTarget(int width, int height, int samples);
    static Vector4 targetParams();
    static int targetSamples();
};

}  // namespace Engine
