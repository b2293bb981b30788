#include "engine/render/Renderer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/render/Window.hpp"

namespace Engine {
namespace {
struct Pass {
    int id;
    int order;
    std::function<void()> draw;
    Renderer::DigestFunction digest;
};
struct RendererState {
    std::vector<Pass> passes;
    int nextId = 1;
    Color clear{0.5f, 0.5f, 0.5f, 1.0f};
    bool haveShown = false;
    uint64_t shown = 0;  // digest of the frame last drawn
    uint64_t drawn = 0, skipped = 0;
};
RendererState& R() {
    static RendererState s;
    return s;
}
}  // namespace

int Renderer::AddPass(std::function<void()> draw, int order, DigestFunction digest) {
    auto& s = R();
    auto pos =
        std::upper_bound(s.passes.begin(), s.passes.end(), order, [](int o, const Pass& p) { return o < p.order; });
    s.passes.insert(pos, Pass{s.nextId, order, std::move(draw), std::move(digest)});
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

uint64_t Renderer::FrameDigest(int width, int height) {
    auto& s = R();
    RenderDigest d;
    d.Mix(s.clear.r), d.Mix(s.clear.g), d.Mix(s.clear.b), d.Mix(s.clear.a);
    auto copy = s.passes;
    for (auto& p : copy) {
        d.Mix(p.id);
        if (p.digest)
            p.digest(d);
        else
            d.MixUnknown();
    }
    // Last: a pass may start the digest afresh where a cover hides what came before.
    d.Mix(width), d.Mix(height);
    d.Mix(Screen::width()), d.Mix(Screen::height());
    d.Mix(Window::contextGeneration());
    return d.value();
}

bool Renderer::RenderFrameIfChanged(int width, int height, bool force) {
    auto& s = R();
    if (!force && s.haveShown && FrameDigest(width, height) == s.shown) {
        ++s.skipped;
        return false;
    }
    RenderFrame(width, height);
    // Taken after drawing: drawing itself moves some versions on (targets drawn into, glyphs
    // uploaded), and the next frame is compared with what is on screen now.
    s.shown = FrameDigest(width, height);
    s.haveShown = true;
    ++s.drawn;
    return true;
}

uint64_t Renderer::framesDrawn() { return R().drawn; }
uint64_t Renderer::framesSkipped() { return R().skipped; }
void Renderer::ResetFrameCounts() {
    auto& s = R();
    s.drawn = s.skipped = 0;
    s.haveShown = false;
}

}  // namespace Engine
