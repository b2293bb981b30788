#pragma once
// Captures a camera's view into a render texture a band of rows a frame, reading each band back
// the frame after it was drawn, so that a large capture never lands in one frame: the driver
// rasterises a band while the rest of the frame runs, and reading it back is then a plain copy.
// Captures of one target run one after another; each finishes on the main thread with the
// pixels as GL gives them (RGBA, rows bottom to top), or with none when nothing could be drawn.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.hpp"
#include "engine/render/RenderTexture.hpp"

namespace Engine {

class Camera;

class CameraCapture {
public:
    // width * height * 4 bytes.
    using Pixels = std::shared_ptr<const uint8_t[]>;
    using Done = std::function<void(Pixels rgba, int width, int height)>;

    struct Options {
        int bands = 8;
        // While this holds, the view is changing: the bands drawn so far are dropped and the
        // capture waits, so that no image mixes two moments.
        std::function<bool()> holdWhile;
    };

    // Draws `camera` with `cullingMask` into `target`, starting this frame; the camera's own
    // target, mask and view are untouched between bands. Returns the capture's id.
    static int Start(Camera* camera, uint32_t cullingMask, std::shared_ptr<RenderTexture> target, Options options,
                     Done done);
    // Drops a capture without calling its done.
    static void Cancel(int id);
    // Captures not finished yet.
    static int activeCount();
    // Draws and reads what is left of every capture now (quitting: results must not be lost).
    static void FinishAll();
};

}  // namespace Engine
