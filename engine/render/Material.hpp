#pragma once
// A shader with named parameters ("_Color", "_MainTex", "_DissolveAmount", ...), each set as a
// uniform of the same name at every draw. A parameter the material does not set reads as zero,
// except "_Color" (white) and textures (a white pixel), so that one material's values never
// show through another's on a shared shader.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Texture.hpp"

namespace Engine {

class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    // Same shader, parameters and render queue; the copy changes independently.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;
    static std::shared_ptr<Material> Instantiate(const Material& original);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);

    // Breaks ties between renderers at the same depth and sorting order; lower draws first.
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) {
        renderQueue_ = queue;
        version_ = NextRenderSerial();
    }

    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vector4 value);
    void SetColor(std::string_view name, Color value);
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    // Unset (or set as another kind): zero, identity, null; "_Color" reads white.
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Matrix4x4 GetMatrix(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    // Whether the shader has a uniform of that name.
    bool HasProperty(std::string_view name) const;

    // Changes with every parameter, the shader or the render queue.
    uint64_t version() const { return version_; }
    // The version and what each texture parameter shows.
    void AddToDigest(RenderDigest& digest) const;

    // --- for renderers ---
    // Uses the program and sets the two matrices and every parameter; `mainTexture`, when
    // given, stands in for "_MainTex" (a sprite's texture on a shared sprite material).
    // False when the shader cannot be used.
    bool Apply(const Matrix4x4& objectToWorld, const Matrix4x4& viewProjection, Texture* mainTexture = nullptr);

private:
    enum class Kind { Float, Vector, Color, Matrix, Texture };
    struct Property {
        std::string name;
        Kind kind;
        float values[16];
        std::shared_ptr<Texture> texture;
    };
    Property& Slot(std::string_view name, Kind kind);
    void Store(std::string_view name, Kind kind, const float* values, size_t count);
    const Property* Find(std::string_view name, Kind kind) const;

    std::string name_;
    std::shared_ptr<Shader> shader_;
    int renderQueue_ = 2000;
    std::vector<Property> properties_;
    // The property (or -1) for each of the shader's parameters, rebuilt when either changes.
    std::vector<int> binding_;
    uint64_t boundLinkSerial_ = 0;
    size_t boundPropertyCount_ = 0;
    uint64_t version_ = NextRenderSerial();
};

}  // namespace Engine
