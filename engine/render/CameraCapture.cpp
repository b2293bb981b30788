/*
 * Draws a camera's view into a texture in horizontal bands and hands the pixels to a callback,
 * spreading the cost over frames. Start queues a job and hooks Step into the frame. Each Step
 * reads the band drawn by the one before, then draws the next, so n bands take n + 1 steps when
 * nothing holds them. Jobs sharing a target take turns in the order they were started. The job
 * list has no lock, so calls belong on the thread that draws.
 */
#include "engine/render/CameraCapture.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/FrameHooks.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"

namespace Engine {

namespace {

// rows grows as bands are drawn and read counts those fetched, so read never passes rows.size();
// the job is finished when read reaches the band count.
struct Job {
    int id = 0;
    Ref<Camera> camera;
    uint32_t mask = 0;
    std::shared_ptr<RenderTexture> target;
    CameraCapture::Options options;
    CameraCapture::Done done;
    std::shared_ptr<uint8_t[]> rgba;        // left unset until read: the frame that starts pays nothing for it
    std::vector<std::pair<int, int>> rows;  // [first, end) of each band drawn
    int read = 0;
    bool failed = false;
};

struct State {
    std::vector<std::unique_ptr<Job>> jobs;
    int nextId = 1;
    int hook = 0;
};

State& S() {
    static State s;
    return s;
}

// Zero or negative band counts mean one band, which also keeps the divisions in DrawBand valid.
int Bands(const Job& j) { return std::max(1, j.options.bands); }

// Draws the next band: the camera's view narrowed to those rows, so that what lies outside
// them is clipped before it costs anything.
void DrawBand(Job& j) {
    Camera* camera = j.camera.get();
    const std::shared_ptr<RenderTexture> savedTarget = camera->targetTexture;
    const uint32_t savedMask = camera->cullingMask;
    const Rect savedRect = camera->rect;
    const float savedSize = camera->orthographicSize;
    Transform* t = camera->transform();
    const Vector3 savedPosition = t->position();

    camera->targetTexture = j.target;
    camera->cullingMask = j.mask;
    // Asked for only after the target is swapped in, because pixelRect measures against the
    // current target.
    const Rect full = camera->pixelRect();
    const int top = static_cast<int>(full.yMin() + 0.5f), height = static_cast<int>(full.height + 0.5f);
    const int n = Bands(j), k = static_cast<int>(j.rows.size());
    // Multiplying before dividing makes each band start where the last one ended: 10 rows in 3
    // bands give 0..3, 3..6 and 6..10.
    const int first = std::min(top + height * k / n, j.target->height());
    const int end = std::min(top + height * (k + 1) / n, j.target->height());
    // Empty bands are recorded as well; otherwise the count would never reach Bands and the job
    // would not end.
    j.rows.emplace_back(first, end);
    if (end > first && height > 0) {
        const float targetHeight = static_cast<float>(j.target->height());
        camera->rect = Rect(savedRect.x, static_cast<float>(first) / targetHeight, savedRect.width,
                            static_cast<float>(end - first) / targetHeight);
        const float share = static_cast<float>(end - first) / static_cast<float>(height);
        // Height and size shrink by the same share, so the aspect grows to match and the width
        // shown stays the same.
        camera->orthographicSize = savedSize * share;
        const float middle = (static_cast<float>(first + end) * 0.5f - (static_cast<float>(top) + height * 0.5f)) /
                             static_cast<float>(height);
        // Moves the camera along its own up axis to the band's centre. With 100 rows, 4 bands and
        // size 5, band 0 has middle -0.375 and moves by -3.75; its half height of 1.25 then covers
        // -5 to -2.5.
        t->SetPosition(savedPosition + t->rotation() * Vector3(0, middle * 2.0f * savedSize, 0));
        camera->Render();
        // Submits the band now, so the GPU can work on it before the next step reads it back.
        glFlush();
    }
    // The camera is only borrowed: its own drawing must find every changed setting as it was.
    camera->targetTexture = savedTarget;
    camera->cullingMask = savedMask;
    camera->rect = savedRect;
    camera->orthographicSize = savedSize;
    t->SetPosition(savedPosition);
}

void ReadBand(Job& j) {
    const auto [first, end] = j.rows[static_cast<size_t>(j.read++)];
    if (end <= first) return;
    // The band goes to its final place in the full image, 4 bytes a pixel: row 270 of a 1920-wide
    // target starts at byte 2073600.
    uint8_t* at = j.rgba.get() + static_cast<size_t>(first) * static_cast<size_t>(j.target->width()) * 4;
    if (!j.target->ReadRgba(first, end - first, at)) j.failed = true;
}

bool Usable(Job& j) {
    if (j.failed || !j.camera || !j.target) return false;
    // The buffer is made at the job's first turn, so captures waiting for a target hold no pixel
    // memory.
    if (!j.rgba) {
        if (!j.target->framebuffer()) return false;
        const size_t bytes = static_cast<size_t>(j.target->width()) * static_cast<size_t>(j.target->height()) * 4;
        j.rgba.reset(new uint8_t[bytes]);
        // Rows outside a partial view are never read back: they are clear, not whatever was there.
        const Rect r = j.camera->rect;
        if (r.x > 0 || r.y > 0 || r.width < 1 || r.height < 1) std::fill_n(j.rgba.get(), bytes, uint8_t{0});
    }
    return true;
}

bool Finished(const Job& j) { return j.failed || j.read == Bands(j); }

// One step of every capture that owns its target: first the reads of what the last frame drew
// (before anything new touches the driver), then the next bands.
void Step(bool ignoreHolds) {
    State& s = S();
    std::vector<Job*> running;
    std::vector<RenderTexture*> busy;
    for (auto& j : s.jobs) {
        // The earliest job in the list owns the target; later ones wait, or their bands would
        // overwrite its unread rows.
        if (std::find(busy.begin(), busy.end(), j->target.get()) != busy.end()) continue;
        busy.push_back(j->target.get());
        if (!Usable(*j)) {
            j->failed = true;
            continue;
        }
        if (!ignoreHolds && j->options.holdWhile && j->options.holdWhile()) {
            // A hold throws away the bands so far and restarts at the first, so the image does not
            // mix rows from before and after it. The job keeps its target meanwhile.
            j->rows.clear();
            j->read = 0;
            continue;
        }
        running.push_back(j.get());
    }
    for (Job* j : running)
        if (j->read < static_cast<int>(j->rows.size())) ReadBand(*j);
    for (Job* j : running)
        if (!j->failed && static_cast<int>(j->rows.size()) < Bands(*j)) DrawBand(*j);

    // Finished jobs leave the list before their callbacks run, so a callback can call Start or
    // Cancel without disturbing this loop.
    std::vector<std::unique_ptr<Job>> done;
    for (auto it = s.jobs.begin(); it != s.jobs.end();) {
        if (Finished(**it)) {
            done.push_back(std::move(*it));
            it = s.jobs.erase(it);
        } else {
            ++it;
        }
    }
    // Outcomes last: a done may start the next capture.
    for (auto& j : done) {
        if (j->failed) LogError("CameraCapture: nothing could be drawn or read back");
        const int w = j->target ? j->target->width() : 0, h = j->target ? j->target->height() : 0;
        // Failure is reported as a null buffer with size 0 by 0; the callback can keep the shared
        // buffer after the job is gone.
        if (j->done) j->done(j->failed ? nullptr : j->rgba, j->failed ? 0 : w, j->failed ? 0 : h);
    }
}

}  // namespace

int CameraCapture::Start(Camera* camera, uint32_t cullingMask, std::shared_ptr<RenderTexture> target, Options options,
                         Done done) {
    State& s = S();
    // The hook is added once, by the first capture, and stays; with no jobs, Step finds nothing to
    // do.
    if (!s.hook)
        s.hook = FrameHooks::Add(
            FramePhase::AfterLateUpdate, [] { Step(false); }, 500);
    auto job = std::make_unique<Job>();
    job->id = s.nextId++;
    job->camera = Ref<Camera>(camera);
    job->mask = cullingMask;
    job->target = std::move(target);
    job->options = std::move(options);
    job->done = std::move(done);
    const int id = job->id;
    s.jobs.push_back(std::move(job));
    return id;
}

// The callback of a cancelled job is dropped without being called; an unknown id changes nothing.
void CameraCapture::Cancel(int id) {
    auto& jobs = S().jobs;
    jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [id](const std::unique_ptr<Job>& j) { return j->id == id; }),
               jobs.end());
}

int CameraCapture::activeCount() { return static_cast<int>(S().jobs.size()); }

void CameraCapture::FinishAll() {
    // Each step moves every capture on by a band; a capture that waited its turn then runs.
    for (int guard = 0; !S().jobs.empty() && guard < 100000; ++guard) Step(true);
}

}  // namespace Engine
