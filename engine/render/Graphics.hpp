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
    static bool DrawMeshNow(Mesh& mesh, Material& material, const Matrix4x4& objectToWorld,
                            const Matrix4x4& viewProjection, Texture* mainTexture = nullptr);
    // The state everything is drawn with: straight-alpha blending (the target's alpha
    // accumulates coverage), no depth test, no face culling.
    static void SetDrawState();
};

}  // namespace Engine
