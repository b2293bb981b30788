/*
 * Keeps a list of named parameters and sends them to GL as uniforms at each draw. The setters find
 * or append a property through Slot and take a new version serial when something changed. Apply
 * matches the shader's uniforms to the properties by name and caches the resulting indices until
 * the shader relinks or the list grows. Properties are never removed or reordered, which keeps
 * those indices valid.
 */
#include "engine/render/Material.hpp"

#include <GLES3/gl3.h>

#include <cstring>

#include "engine/render/Graphics.hpp"
#include "engine/render/Texture2D.hpp"

namespace Engine {

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

// The binding cache and the version are left at their defaults, so the copy matches its own
// uniforms at its first Apply and carries a serial of its own.
Material::Material(const Material& other)
    : name_(other.name_), shader_(other.shader_), renderQueue_(other.renderQueue_), properties_(other.properties_) {}

std::shared_ptr<Material> Material::Instantiate(const Material& original) {
    return std::make_shared<Material>(original);
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = std::move(shader);
    // The cached indices follow the old shader's parameter order, so they must be rebuilt for the
    // new one.
    boundLinkSerial_ = 0;
    version_ = NextRenderSerial();
}

// Finds the property by a linear search or appends a zeroed one. The reference lasts only until
// the next append, which may move the vector. A property set as another kind keeps its place and
// its old floats.
Material::Property& Material::Slot(std::string_view name, Kind kind) {
    for (auto& p : properties_)
        if (p.name == name) {
            if (p.kind != kind) version_ = NextRenderSerial();
            p.kind = kind;
            // A name that turns numeric gives up its share of the texture, which would otherwise
            // stay alive unseen.
            if (kind != Kind::Texture) p.texture.reset();
            return p;
        }
    version_ = NextRenderSerial();
    properties_.push_back(Property{std::string(name), kind, {}, nullptr});
    return properties_.back();
}

void Material::Store(std::string_view name, Kind kind, const float* values, size_t count) {
    // Slot has already taken a new serial if the property is new or changed kind. Setting a new
    // float to 0 therefore still changes the version, although the comparison below finds equal
    // bytes and returns early.
    float* d = Slot(name, kind).values;
    // Setting what is already there (a tween at its end, a per-frame poke) changes nothing drawn.
    if (std::memcmp(d, values, count * sizeof(float)) == 0) return;
    std::memcpy(d, values, count * sizeof(float));
    version_ = NextRenderSerial();
}

const Material::Property* Material::Find(std::string_view name, Kind kind) const {
    for (const auto& p : properties_)
        if (p.name == name) return p.kind == kind ? &p : nullptr;
    return nullptr;
}

void Material::SetFloat(std::string_view name, float value) { Store(name, Kind::Float, &value, 1); }

void Material::SetVector(std::string_view name, Vector4 v) {
    const float d[4] = {v.x, v.y, v.z, v.w};
    Store(name, Kind::Vector, d, 4);
}

void Material::SetColor(std::string_view name, Color c) {
    const float d[4] = {c.r, c.g, c.b, c.a};
    Store(name, Kind::Color, d, 4);
}

void Material::SetMatrix(std::string_view name, const Matrix4x4& m) { Store(name, Kind::Matrix, m.m, 16); }

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Property& p = Slot(name, Kind::Texture);
    // Only the pointer is compared; new pixels in the same texture are picked up by AddToDigest
    // through its content version.
    if (p.texture == texture) return;
    p.texture = std::move(texture);
    version_ = NextRenderSerial();
}

float Material::GetFloat(std::string_view name) const {
    const Property* p = Find(name, Kind::Float);
    return p ? p->values[0] : 0.0f;
}

Vector4 Material::GetVector(std::string_view name) const {
    const Property* p = Find(name, Kind::Vector);
    return p ? Vector4(p->values[0], p->values[1], p->values[2], p->values[3]) : Vector4();
}

Color Material::GetColor(std::string_view name) const {
    const Property* p = Find(name, Kind::Color);
    // Matches the white that Apply sends for an unset "_Color".
    if (!p) return name == "_Color" ? Color::white() : Color(0, 0, 0, 0);
    return Color(p->values[0], p->values[1], p->values[2], p->values[3]);
}

Matrix4x4 Material::GetMatrix(std::string_view name) const {
    Matrix4x4 m;
    if (const Property* p = Find(name, Kind::Matrix)) std::memcpy(m.m, p->values, sizeof m.m);
    return m;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const Property* p = Find(name, Kind::Texture);
    return p ? p->texture : nullptr;
}

void Material::AddToDigest(RenderDigest& digest) const {
    digest.Mix(version_);
    for (const auto& p : properties_)
        if (p.kind == Kind::Texture && p.texture) digest.Mix(p.texture->contentVersion());
}

bool Material::HasProperty(std::string_view name) const { return shader_ && shader_->HasProperty(name); }

bool Material::Apply(const Matrix4x4& objectToWorld, const Matrix4x4& viewProjection, Texture* mainTexture) {
    if (!shader_) return false;
    const GLuint program = shader_->Program();
    if (!program) return false;
    glUseProgram(program);
    // A negative location means the linked program does not use that uniform.
    if (shader_->objectToWorldLocation() >= 0)
        glUniformMatrix4fv(shader_->objectToWorldLocation(), 1, GL_FALSE, objectToWorld.m);
    if (shader_->matrixVPLocation() >= 0)
        glUniformMatrix4fv(shader_->matrixVPLocation(), 1, GL_FALSE, viewProjection.m);
    if (shader_->targetParamsLocation() >= 0) {
        const Vector4 t = Graphics::targetParams();
        glUniform4f(shader_->targetParamsLocation(), t.x, t.y, t.z, t.w);
    }

    const auto& params = shader_->parameters();
    // Comparing the count is enough to notice new properties, since the list only grows; a change
    // of value or kind moves no index.
    if (boundLinkSerial_ != shader_->linkSerial() || boundPropertyCount_ != properties_.size()) {
        binding_.assign(params.size(), -1);
        for (size_t i = 0; i < params.size(); ++i)
            for (size_t j = 0; j < properties_.size(); ++j)
                if (properties_[j].name == params[i].name) binding_[i] = static_cast<int>(j);
        boundLinkSerial_ = shader_->linkSerial();
        boundPropertyCount_ = properties_.size();
    }

    static const float zero[16] = {};
    static const float white[4] = {1, 1, 1, 1};
    int unit = 0;
    for (size_t i = 0; i < params.size(); ++i) {
        const Shader::Uniform& u = params[i];
        const Property* p = binding_[i] >= 0 ? &properties_[static_cast<size_t>(binding_[i])] : nullptr;
        if (u.type == GL_SAMPLER_2D) {
            Texture* t = nullptr;
            if (mainTexture && u.name == "_MainTex")
                t = mainTexture;
            else if (p && p->kind == Kind::Texture)
                t = p->texture.get();
            // With no texture, or one that fails to bind, the white pixel takes the unit, so the
            // sampler cannot show what an earlier draw left there.
            if (!t || !t->Bind(unit)) Texture2D::whiteTexture()->Bind(unit);
            glUniform1i(u.location, unit);
            // Each sampler gets its own unit in parameter order, with or without a texture: two
            // samplers use units 0 and 1.
            ++unit;
            continue;
        }
        const bool numeric = p && p->kind != Kind::Texture;
        // The uniform's type, not the property's kind, decides how many floats are read. A new
        // property set with SetFloat to 0.5 reaches a vec4 as (0.5, 0, 0, 0).
        const float* v = numeric ? p->values : (u.name == "_Color" ? white : zero);
        switch (u.type) {
            case GL_FLOAT: glUniform1fv(u.location, 1, v); break;
            case GL_FLOAT_VEC2: glUniform2fv(u.location, 1, v); break;
            case GL_FLOAT_VEC3: glUniform3fv(u.location, 1, v); break;
            case GL_FLOAT_VEC4: glUniform4fv(u.location, 1, v); break;
            case GL_FLOAT_MAT4:
                // Any other kind gives identity: zeros would collapse what the matrix transforms,
                // and the white fallback has only four floats.
                if (p && p->kind == Kind::Matrix)
                    glUniformMatrix4fv(u.location, 1, GL_FALSE, v);
                else
                    glUniformMatrix4fv(u.location, 1, GL_FALSE, Matrix4x4::Identity().m);
                break;
            // Integers are stored as floats and truncated here, so 2.9 arrives as 2.
            case GL_INT: glUniform1i(u.location, static_cast<GLint>(v[0])); break;
            default: break;  // kinds no material sets
        }
    }
    return true;
}

}  // namespace Engine
