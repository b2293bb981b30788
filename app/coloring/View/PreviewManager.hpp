#pragma once
// Renders the picture with its own orthographic camera into offscreen targets and writes the
// images the rest of the app uses: the free-mode preview beside the state file, the shared
// image and the image saved to the photo gallery. PNG encoding and the file's write run on the
// encoder's thread; a file being written is pending until it is whole on disk. The large shared
// and gallery images are drawn a band a frame (see CameraCapture), so no frame pays for all of
// one; they arrive a few frames later.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraCapture.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/routine/Routine.hpp"

namespace Tintora::Coloring {

class PreviewManager : public Engine::Component {
    ENGINE_COMPONENT(PreviewManager)
public:
    static constexpr uint32_t PreviewMask = 257;  // picture and line art
    static constexpr uint32_t ImageMask = 2305;   // also the watermark
    static constexpr uint32_t AfterShareBytesMask = 1;
    // Bands of the shared and gallery images, one drawn each frame.
    static constexpr int CaptureBands = 6;

    Engine::Ref<Engine::Camera> previewCamera;
    void VisitReferences(Engine::ReferenceVisitor& visit) override;
    std::shared_ptr<Engine::RenderTexture> previewRT;
    std::shared_ptr<Engine::RenderTexture> saveRT;
    std::shared_ptr<Engine::RenderTexture> shareRT;
    // Shows the dialog that sends the user to the app's system settings.
    std::function<void()> systemSettingsDialog;
    // True while the picture is changing (a replay): a capture waits for it to hold still.
    std::function<bool()> pictureChanging;
    Engine::Image PreviewTexture;
    Engine::Image SharedTexture;
    Engine::Image SavedTexture;
    std::function<void()> OnImageSavedSuccess;
    std::function<void()> OnImageSavedFailed;
    bool IsVertical = false;

    void InitCamera(float width, float height, float offset);
    void SetOffset(float offset);
    float GetOffset() const;

    void MakePreview();
    // Render now, write in the background; false when nothing could be rendered.
    bool SavePreviewFreeMode();
    bool SavePreviewByNumbers();
    // The path the shared image goes to; pending until it is whole there, and SharedTexture is
    // set then (left empty when it could not be drawn or written).
    std::string MakeSharedImage();
    std::string GetShareImageBytes();
    // The gallery's answer comes through OnImageSavedSuccess or OnImageSavedFailed.
    void SaveImageToDevice();

    // "{hour}-{minute}-{second}.png", numbers without leading zeros.
    static std::string GalleryFileName(const Engine::DateTime& time);
    // A file that is being encoded or written; readers of it wait.
    static bool IsPending(const std::string& path);
    static int PendingCount();

private:
    // Renders `target` with `mask` and reads it back; empty when there is no camera or target.
    Engine::Image RenderInto(const std::shared_ptr<Engine::RenderTexture>& target, uint32_t mask);
    // The target's pixels as GL reads them (RGBA, rows bottom to top) after a render.
    bool RenderRaw(const std::shared_ptr<Engine::RenderTexture>& target, uint32_t mask, std::vector<uint8_t>& rgba);
    // The targets are only read back: their GPU memory goes once their pixels are in.
    static void ReleaseTarget(const std::shared_ptr<Engine::RenderTexture>& target);
    // `make` gives the image on the encoder's thread; `written` gets it back on the main thread,
    // with whether the file is whole on disk.
    static void Encode(const std::string& path, std::function<Engine::Image()> make,
                       std::function<void(Engine::Image, bool)> written);
    // Starts a banded capture of `target`; false when there is no camera or target.
    bool Capture(const std::shared_ptr<Engine::RenderTexture>& target, uint32_t mask,
                 Engine::CameraCapture::Done ready);
    bool SavePreview(const std::string& path);
    Engine::Routine SaveImageToDeviceRoutine();
};

}  // namespace Tintora::Coloring
