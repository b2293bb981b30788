/*
 * Turns two GLSL sources into a linked program when one is first needed in a GL context, and
 * remembers the result for that context. Build does the GL work: Create runs it at once, while
 * Program, parameters and PropertyLocation reach it on demand. The context generation recorded at
 * linking decides whether the program still counts, and the link serial changes with each
 * successful link. The serial and the three location getters do not build anything, so they
 * describe the state the last Build left.
 */
#include "engine/render/Shader.hpp"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <map>

#include "engine/core/Log.hpp"
#include "engine/render/DistanceFieldShader.hpp"
#include "engine/render/GpuObjects.hpp"
#include "engine/render/Window.hpp"

namespace Engine {
namespace {

// Shared by all shaders, so no two links get the same serial. It starts at 1, which leaves 0 to
// mean a shader that was never linked.
uint64_t gNextLinkSerial = 1;

constexpr const char* kVertexHeader = R"(#version 300 es
in vec3 a_Position;
in vec2 a_TexCoord;
in vec4 a_Color;
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
out vec2 v_TexCoord;
out vec4 v_Color;
void main() {
    v_TexCoord = a_TexCoord;
    v_Color = a_Color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_Position, 1.0));
}
)";

constexpr const char* kUnlitColor = R"(#version 300 es
precision highp float;
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = _Color; }
)";

constexpr const char* kUnlitTexture = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_TexCoord;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_TexCoord) * _Color; }
)";

constexpr const char* kVertexColor = R"(#version 300 es
precision highp float;
uniform vec4 _Color;
in vec4 v_Color;
out vec4 fragColor;
void main() { fragColor = v_Color * _Color; }
)";

constexpr const char* kSprite = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_TexCoord;
in vec4 v_Color;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_TexCoord) * v_Color * _Color; }
)";

// The length GL reports includes the terminating zero, so 1 means an empty log. The loop at the
// end strips that zero and trailing newlines, so the text can end a log line.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) return "no log";
    std::string log(static_cast<size_t>(length), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n' || log.back() == ' ')) log.pop_back();
    return log;
}

// Returns 0 with the reason in `log` on failure, and then leaves no shader object behind. On
// success the caller owns the returned object and must delete it.
GLuint CompileStage(GLenum stage, const std::string& source, std::string& log) {
    GLuint s = glCreateShader(stage);
    if (!s) {
        log = "cannot create a shader object";
        return 0;
    }
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = InfoLog(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)), vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)) {}

Shader::~Shader() {
    // A program made in an earlier context went with that context, and its number may now name
    // another object, so it is deleted only when the generations match.
    if (program_ && generation_ == Window::contextGeneration()) {
        glDeleteProgram(program_);
        GpuObjects::Deleted(GpuObjects::Kind::Program);
    }
}

std::shared_ptr<Shader> Shader::Create(std::string name, std::string vertexSource, std::string fragmentSource,
                                       std::string* error) {
    std::shared_ptr<Shader> shader(new Shader(std::move(name), std::move(vertexSource), std::move(fragmentSource)));
    std::string why;
    if (!shader->Build(&why)) {
        if (error) *error = why;
        return nullptr;
    }
    return shader;
}

// Needs no current context, as nothing is compiled here. A source error first shows when Program,
// parameters or PropertyLocation is called.
std::shared_ptr<Shader> Shader::CreateOnFirstUse(std::string name, std::string vertexSource,
                                                 std::string fragmentSource) {
    return std::shared_ptr<Shader>(new Shader(std::move(name), std::move(vertexSource), std::move(fragmentSource)));
}

const char* Shader::StandardVertexSource() { return kVertexHeader; }

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    // Made once, linked at first use in each context.
    static const std::map<std::string, std::shared_ptr<Shader>, std::less<>> builtIns = [] {
        std::map<std::string, std::shared_ptr<Shader>, std::less<>> m;
        auto add = [&m](const char* n, const char* fragment) {
            m[n] = std::shared_ptr<Shader>(new Shader(n, kVertexHeader, fragment));
        };
        add("Unlit/Color", kUnlitColor);
        add("Unlit/Texture", kUnlitTexture);
        add("Unlit/VertexColor", kVertexColor);
        add("Sprites/Default", kSprite);
        return m;
    }();
    // Callers asking for the same name share one Shader, so each built-in is linked at most once
    // per context while linking succeeds.
    auto it = builtIns.find(name);
    if (it != builtIns.end()) return it->second;
    // Kept with its material helpers; null while no context is current, as there.
    if (name == DistanceFieldShader::kName) return DistanceFieldShader::Get();
    return nullptr;
}

// True when a program for the current context is ready, linking one if needed. It is const because
// the program and all that is learned from it are a mutable cache over the fixed sources. After a
// failure program_ is 0, the parameters are empty and the locations are -1.
bool Shader::Build(std::string* error) const {
    const uint64_t generation = Window::contextGeneration();
    if (program_ && generation_ == generation) return true;
    // An older context took its program with it.
    program_ = 0;
    parameters_.clear();
    objectToWorldLocation_ = matrixVPLocation_ = targetParamsLocation_ = -1;
    // A failed source is not compiled again in the same context, which would repeat the error log
    // at every draw. A caller that passes `error` wants the text, so it gets a fresh attempt.
    if (failedGeneration_ == generation && !error) return false;

    auto fail = [&](const std::string& what) {
        std::string text = "Shader '" + name_ + "': " + what;
        LogError(text);
        if (error) *error = text;
        failedGeneration_ = generation;
        return false;
    };
    if (!SDL_GL_GetCurrentContext()) return fail("no OpenGL context");

    std::string log;
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource_, log);
    if (!vs) return fail("the vertex shader does not compile: " + log);
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource_, log);
    if (!fs) {
        glDeleteShader(vs);
        return fail("the fragment shader does not compile: " + log);
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Bindings take effect at the next link, so they must come before glLinkProgram. Fixed slots
    // let one vertex layout serve every shader; a name the shader does not declare is ignored.
    glBindAttribLocation(program, 0, "a_Position");
    glBindAttribLocation(program, 1, "a_TexCoord");
    glBindAttribLocation(program, 2, "a_Color");
    glBindAttribLocation(program, 3, "a_Normal");
    glLinkProgram(program);
    // Detached, the stages' compiled forms are freed now rather than kept with the program.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = InfoLog(program, true);
        glDeleteProgram(program);
        return fail("the program does not link: " + log);
    }

    GLint count = 0, maxLength = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    // At least one character, so the buffer is valid even for a program without active uniforms.
    std::string buffer(static_cast<size_t>(std::max(maxLength, 1)), '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), maxLength, &length, &size, &type, buffer.data());
        std::string uniformName(buffer.data(), static_cast<size_t>(length));
        int location = glGetUniformLocation(program, uniformName.c_str());
        // GL reports an array as "_Weights[0]"; cutting at the bracket stores "_Weights", the name
        // a material would use. The location was asked for first, with the full name.
        if (auto bracket = uniformName.find('['); bracket != std::string::npos) uniformName.resize(bracket);
        if (location < 0) continue;  // in a uniform block
        if (uniformName == "_ObjectToWorld")
            objectToWorldLocation_ = location;
        else if (uniformName == "_MatrixVP")
            matrixVPLocation_ = location;
        else if (uniformName == "_TargetParams")
            targetParamsLocation_ = location;
        else
            parameters_.push_back(Uniform{uniformName, location, type});
    }
    // The members are set only once linking has succeeded, so a failed attempt never leaves a
    // program_ that looks usable.
    program_ = program;
    GpuObjects::Made(GpuObjects::Kind::Program);
    generation_ = generation;
    failedGeneration_ = 0;
    linkSerial_ = gNextLinkSerial++;
    return true;
}

unsigned Shader::Program() const { return Build(nullptr) ? program_ : 0; }

const std::vector<Shader::Uniform>& Shader::parameters() const {
    // The result is ignored on purpose: a failed build has already emptied the list.
    Build(nullptr);
    return parameters_;
}

int Shader::PropertyLocation(std::string_view name) const {
    // Build keeps _ObjectToWorld, _MatrixVP and _TargetParams out of this list, so asking for one
    // of them gives -1 even when the shader uses it.
    for (const auto& u : parameters())
        if (u.name == name) return u.location;
    return -1;
}

bool Shader::HasProperty(std::string_view name) const { return PropertyLocation(name) >= 0; }

}  // namespace Engine
