#include "engine/render/Renderer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

namespace Engine {
namespace {
struct Pass {
    int id;
    int order;
    std::function<void()> draw;
};
struct RendererState {
    std::vector<Pass> passes;
    int nextId = 1;
    Color clear{0.5f, 0.5f, 0.5f, 1.0f};
};
RendererState& R() {
    static RendererState s;
    return s;
}
}  // namespace

int Renderer::AddPass(std::function<void()> draw, int order) {
    auto& s = R();
    auto pos = std::upper_bound(s.passes.begin(), s.passes.end(), order,
                                [](int o, const Pass& p) { return o < p.order; });
    s.passes.insert(pos, Pass{s.nextId, order, std::move(draw)});
    return s.nextId++;
}

void Renderer::RemovePass(int id) {
    auto& l = R().passes;
    l.erase(std::remove_if(l.begin(), l.end(), [id](const Pass& p) { return p.id == id; }), l.end());
}

Color Renderer::clearColor() { return R().clear; }
void Renderer::SetClearColor(Color color) { R().clear = color; }

void Renderer::RenderFrame(int width, int height) {
    auto& s = R();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(s.clear.r, s.clear.g, s.clear.b, s.clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // A pass may add or remove passes; run over a copy.
    auto copy = s.passes;
    for (auto& p : copy) p.draw();
}

}  // namespace Engine
