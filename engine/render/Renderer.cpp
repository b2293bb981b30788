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
// The last frame, kept offscreen so that a frame where little changed redraws only that part.
struct FrameTarget {
    unsigned framebuffer = 0, color = 0;
    int width = 0, height = 0;
    uint64_t context = 0;
    bool valid = false;  // holds the frame on screen
};
struct RendererState {
    std::vector<Pass> passes;
    int nextId = 1;
    Color clear{0.5f, 0.5f, 0.5f, 1.0f};
    bool haveShown = false;
    uint64_t shown = 0;  // digest of the frame last drawn
    uint64_t drawn = 0, skipped = 0;
    bool whole = true;
    int coverPass = 0;  // the pass that hides all before it on screen, found by the last digest
    bool hidden = false;
    // Where the parts of the frame on screen draw, and of the next one.
    std::vector<ScreenRegion> shownRegions, nextRegions;
    FrameTarget target;
    bool keepFrames = false;  // frames go through the target (once one was drawn in part)
    unsigned screenFramebuffer = 0;
    bool clipOn = false;
    int clip[4] = {0, 0, 0, 0};
    double partArea = 0.0;  // of every frame drawn, the share of the screen redrawn
    // The frame as it stood before one part of it (a canvas) drew, while what came before
    // stays the same: a fade over a still screen draws only itself over that copy.
    FrameTarget base;
    uint64_t baseKey = 0, basePrefix = 0;
    uint64_t lastFirstChange = 0;         // the part where the last frame drawn began to differ
    uint64_t skipUntil = 0;               // this frame: nothing before that part is drawn
    uint64_t snapAt = 0, snapPrefix = 0;  // this frame: copy the frame when that part begins
};
RendererState& R() {
    static RendererState s;
    return s;
}

// The union of what changed between two frames' regions, clipped to the screen; false when it
// cannot be told apart from the whole screen.
bool Damage(const std::vector<ScreenRegion>& before, const std::vector<ScreenRegion>& after, int width, int height,
            int out[4]) {
    if (before.size() != after.size()) return false;
    int x0 = width, y0 = height, x1 = 0, y1 = 0;
    auto add = [&](const ScreenRegion& r) {
        x0 = std::min(x0, r.x0), y0 = std::min(y0, r.y0);
        x1 = std::max(x1, r.x1), y1 = std::max(y1, r.y1);
    };
    for (size_t i = 0; i < after.size(); ++i) {
        const ScreenRegion &b = before[i], &a = after[i];
        if (a.key != b.key) return false;  // added, removed or reordered
        if (a.value == b.value && a.whole == b.whole && a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1)
            continue;
        if (a.whole || b.whole) return false;
        add(b), add(a);
    }
    out[0] = std::max(x0, 0), out[1] = std::max(y0, 0);
    out[2] = std::min(x1, width), out[3] = std::min(y1, height);
    return true;
}

// Where `after` first differs from `before`: the part (kind `partKind` in the key's top byte)
// that contains it, the hash of everything before that part, and whether it is the first part
// of its kind (then nothing worth keeping comes before it). False when there is none.
bool FirstChangedPart(const std::vector<ScreenRegion>& before, const std::vector<ScreenRegion>& after,
                      uint64_t partKind, uint64_t& key, uint64_t& prefix) {
    size_t first = 0;
    while (first < before.size() && first < after.size()) {
        const ScreenRegion &b = before[first], &a = after[first];
        if (a.key != b.key || a.value != b.value || a.whole != b.whole || a.x0 != b.x0 || a.y0 != b.y0 ||
            a.x1 != b.x1 || a.y1 != b.y1)
            break;
        ++first;
    }
    if (first >= after.size()) return false;
    size_t part = first + 1, parts = 0;
    for (size_t i = 0; i <= first; ++i)
        if ((after[i].key >> 56) == partKind) part = i, ++parts;
    if (part > first || parts < 2) return false;
    RenderDigest d;
    for (size_t i = 0; i < part; ++i) d.Mix(after[i].key), d.Mix(after[i].value);
    // What reaches the whole frame (its size, the clear colour) is part of what comes before.
    for (const ScreenRegion& r : after)
        if ((r.key >> 56) == 3) d.Mix(r.value);
    key = after[part].key;
    prefix = d.value();
    return true;
}

void ReleaseTarget(FrameTarget& t) {
    if (t.context == Window::contextGeneration()) {
        if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
        if (t.color) glDeleteRenderbuffers(1, &t.color);
    }
    t = {};
}

// The target at the drawable's size; false when there can be none (then frames go straight to
// the window, whole).
bool PrepareTarget(FrameTarget& t, int width, int height) {
    if (t.framebuffer && t.context == Window::contextGeneration() && t.width == width && t.height == height)
        return true;
    ReleaseTarget(t);
    // A multisampled window would blend edges the single-sampled copy does not.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    if (samples > 1 || width <= 0 || height <= 0) return false;
    t.context = Window::contextGeneration();
    t.width = width, t.height = height;
    // Like the window: without alpha there, blending reads the copy's alpha as 1 too.
    GLint alphaBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
    glGenRenderbuffers(1, &t.color);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    glRenderbufferStorage(GL_RENDERBUFFER, alphaBits > 0 ? GL_RGBA8 : GL_RGB8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        ReleaseTarget(t);
        return false;
    }
    return true;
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

bool Renderer::drawingWhole() { return R().whole; }
bool Renderer::screenHidden() {
    auto& s = R();
    return s.hidden || s.skipUntil != 0;
}

bool Renderer::BeginPart(uint64_t key) {
    auto& s = R();
    if (s.skipUntil) {
        if (key != s.skipUntil) return false;
        s.skipUntil = 0;
    }
    if (s.snapAt && key == s.snapAt) {
        s.snapAt = 0;
        FrameTarget& b = s.base;
        if (PrepareTarget(b, s.target.width, s.target.height)) {
            GLint scissor = 0;
            glGetIntegerv(GL_SCISSOR_TEST, &scissor);
            glDisable(GL_SCISSOR_TEST);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, s.target.framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, b.framebuffer);
            glBlitFramebuffer(0, 0, b.width, b.height, 0, 0, b.width, b.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, s.screenFramebuffer);
            if (scissor) glEnable(GL_SCISSOR_TEST);
            b.valid = true;
            s.baseKey = key;
            s.basePrefix = s.snapPrefix;
        }
    }
    return true;
}

namespace {
// Draws the frame into `framebuffer`; with `part`, only inside it (the rest is already there).
void Draw(int width, int height, bool whole, unsigned framebuffer, const int* part) {
    auto& s = R();
    s.whole = whole;
    // Behind an opaque cover only what goes into targets needs drawing.
    auto copy = s.passes;
    s.hidden = !whole && std::any_of(copy.begin(), copy.end(), [&](const Pass& p) { return p.id == s.coverPass; });
    s.screenFramebuffer = framebuffer;
    s.clipOn = part != nullptr;
    if (part) std::copy(part, part + 4, s.clip);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    if (part) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(part[0], part[1], part[2] - part[0], part[3] - part[1]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(s.clear.r, s.clear.g, s.clear.b, s.clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (s.skipUntil) {
        // What comes before that part, as it was (the scissor keeps to the part drawn).
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.base.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
    // A pass may add or remove passes; run over a copy.
    for (auto& p : copy) {
        if (p.id == s.coverPass) s.hidden = false;
        p.draw();
    }
    glDisable(GL_SCISSOR_TEST);
    s.whole = true;
    s.hidden = false;
    s.skipUntil = s.snapAt = 0;
    s.screenFramebuffer = 0;
    s.clipOn = false;
}
}  // namespace

void Renderer::RenderFrame(int width, int height) {
    R().target.valid = false;
    Draw(width, height, true, 0, nullptr);
}

unsigned Renderer::screenFramebuffer() { return R().screenFramebuffer; }

bool Renderer::ClipToScreenPart(int& x0, int& y0, int& x1, int& y1) {
    auto& s = R();
    if (s.clipOn) {
        x0 = std::max(x0, s.clip[0]), y0 = std::max(y0, s.clip[1]);
        x1 = std::min(x1, s.clip[2]), y1 = std::min(y1, s.clip[3]);
    }
    return x1 > x0 && y1 > y0;
}

uint64_t Renderer::FrameDigest(int width, int height) { return FrameDigest(width, height, nullptr); }

uint64_t Renderer::FrameDigest(int width, int height, std::vector<ScreenRegion>* regions) {
    auto& s = R();
    RenderDigest d;
    if (regions) regions->clear();
    d.RecordRegions(regions);
    d.Mix(s.clear.r), d.Mix(s.clear.g), d.Mix(s.clear.b), d.Mix(s.clear.a);
    auto copy = s.passes;
    s.coverPass = 0;
    for (auto& p : copy) {
        d.Mix(p.id);
        const int restarts = d.restarts();
        if (p.digest)
            p.digest(d);
        else
            d.MixUnknown();
        if (d.restarts() != restarts) s.coverPass = p.id;
    }
    // Last: a pass may start the digest afresh where a cover hides what came before.
    d.Mix(width), d.Mix(height);
    d.Mix(Screen::width()), d.Mix(Screen::height());
    d.Mix(Window::contextGeneration());
    // What reaches the whole screen: its size, the clear colour, the passes there are.
    RenderDigest frame;
    frame.Mix(width), frame.Mix(height), frame.Mix(Window::contextGeneration());
    frame.Mix(s.clear.r), frame.Mix(s.clear.g), frame.Mix(s.clear.b), frame.Mix(s.clear.a);
    for (auto& p : copy) frame.Mix(p.id);
    d.AddRegion(ScreenRegion{uint64_t{3} << 56, frame.value(), true, false, 0, 0, 0, 0});
    return d.value();
}

bool Renderer::RenderFrameIfChanged(int width, int height, bool force) {
    auto& s = R();
    if (!force && FrameDigest(width, height, &s.nextRegions) == s.shown && s.haveShown) {
        ++s.skipped;
        return false;
    }
    // The automation driver draws every frame whole: those go straight to the window. Once the
    // loop keeps frames, they go through the target and only what changed is drawn again.
    if (!force) s.keepFrames = true;
    FrameTarget& t = s.target;
    const bool viaTarget = s.keepFrames && PrepareTarget(t, width, height);
    int part[4] = {0, 0, width, height};
    const bool inPart =
        viaTarget && !force && t.valid && s.haveShown && Damage(s.shownRegions, s.nextRegions, width, height, part);
    if (inPart && (part[2] <= part[0] || part[3] <= part[1])) {
        // What changed draws nothing on screen (a target no one shows, a hidden part).
        part[0] = part[1] = 0, part[2] = part[3] = 1;
    }
    s.skipUntil = s.snapAt = 0;
    uint64_t changedKey = 0, prefix = 0;
    if (viaTarget && !force && s.haveShown && FirstChangedPart(s.shownRegions, s.nextRegions, 4, changedKey, prefix)) {
        FrameTarget& b = s.base;
        if (b.valid && b.framebuffer && b.context == Window::contextGeneration() && b.width == width &&
            b.height == height && s.baseKey == changedKey && s.basePrefix == prefix) {
            s.skipUntil = changedKey;
        } else if (s.lastFirstChange == changedKey &&
                   (!inPart || (part[0] == 0 && part[1] == 0 && part[2] == width && part[3] == height))) {
            // The same part changes again, over the whole screen: keep what lies beneath it.
            s.snapAt = changedKey;
            s.snapPrefix = prefix;
        }
    }
    s.lastFirstChange = changedKey;
    Draw(width, height, force, viaTarget ? t.framebuffer : 0, inPart ? part : nullptr);
    if (viaTarget) {
        t.valid = true;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        t.valid = false;
    }
    s.partArea += inPart ? double(part[2] - part[0]) * double(part[3] - part[1]) / (double(width) * height) : 1.0;
    // Taken after drawing: drawing itself moves some versions on (targets drawn into, glyphs
    // uploaded), and the next frame is compared with what is on screen now.
    s.shown = FrameDigest(width, height, &s.shownRegions);
    s.haveShown = true;
    ++s.drawn;
    return true;
}

uint64_t Renderer::framesDrawn() { return R().drawn; }
uint64_t Renderer::framesSkipped() { return R().skipped; }
double Renderer::screenShareDrawn() {
    auto& s = R();
    return s.drawn ? s.partArea / static_cast<double>(s.drawn) : 0.0;
}
void Renderer::ResetFrameCounts() {
    auto& s = R();
    s.drawn = s.skipped = 0;
    s.partArea = 0.0;
    s.haveShown = false;
    s.keepFrames = false;
    ReleaseTarget(s.target);
    ReleaseTarget(s.base);
    s.baseKey = s.basePrefix = s.lastFirstChange = 0;
}

}  // namespace Engine
