#pragma once
// A GLSL ES 3.00 program made from a vertex and a fragment source.
//
// Vertex inputs are bound by name: a_Position (vec3), a_TexCoord (vec2), a_Color (vec4; white
// when the mesh has no colours), a_Normal (vec3; zero when the mesh has none). Every draw sets
// the uniforms _ObjectToWorld and _MatrixVP (mat4) and, when the shader reads it,
// _TargetParams (vec4: the viewport's width and height in pixels, the target's samples a
// pixel, 0). Any other uniform is a material parameter of the same name ("_Color", "_MainTex").
//
// A shader keeps its sources and links again when the GL context was replaced, so shaders and
// the materials holding them may outlive a window.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Shader {
public:
    struct Uniform {
        std::string name;  // without an array suffix
        int location = -1;
        unsigned type = 0;  // GL type (GL_FLOAT_VEC4, GL_SAMPLER_2D, ...)
    };

    // Compiles and links now. A source that does not compile or link gives null, with the
    // shader's name and the driver's log in `error` and in the error log.
    static std::shared_ptr<Shader> Create(std::string name, std::string vertexSource, std::string fragmentSource,
                                          std::string* error = nullptr);
    // Linked at its first draw, as the built-ins are: for what a screen may never draw (each
    // linked program holds about a megabyte in a software driver). A source that does not
    // compile is reported then, and nothing is drawn with it.
    static std::shared_ptr<Shader> CreateOnFirstUse(std::string name, std::string vertexSource,
                                                    std::string fragmentSource);
    // A built-in shader: "Unlit/Color" (_Color), "Unlit/Texture" (_MainTex x _Color),
    // "Unlit/VertexColor" (vertex colour x _Color) and "Sprites/Default" (_MainTex x vertex
    // colour x _Color). Null for any other name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // The vertex stage of the built-ins: position through _ObjectToWorld and _MatrixVP, the uv
    // and vertex colour passed on as v_TexCoord and v_Color.
    static const char* StandardVertexSource();

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    const std::string& name() const { return name_; }
    bool HasProperty(std::string_view name) const;
    // -1 when the program has no such active uniform.
    int PropertyLocation(std::string_view name) const;

    // --- for materials ---
    // The program linked in the current context, made on demand; 0 when it cannot be made.
    unsigned Program() const;
    // Active uniforms other than those every draw sets.
    const std::vector<Uniform>& parameters() const;
    // Changes whenever the program is linked again (its uniform locations may differ).
    uint64_t linkSerial() const { return linkSerial_; }

private:
    Shader(std::string name, std::string vertexSource, std::string fragmentSource);
    bool Build(std::string* error) const;

    std::string name_;
    std::string vertexSource_;
    std::string fragmentSource_;
    mutable unsigned program_ = 0;
    mutable uint64_t generation_ = 0;
    mutable uint64_t failedGeneration_ = 0;
    mutable uint64_t linkSerial_ = 0;
    mutable int objectToWorldLocation_ = -1;
    mutable int matrixVPLocation_ = -1;
    mutable int targetParamsLocation_ = -1;
    mutable std::vector<Uniform> parameters_;

    friend class Material;
    int objectToWorldLocation() const { return objectToWorldLocation_; }
    int matrixVPLocation() const { return matrixVPLocation_; }
    int targetParamsLocation() const { return targetParamsLocation_; }
};

}  // namespace Engine
