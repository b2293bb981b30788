#pragma once
// Renders the picture with its own orthographic camera into offscreen targets and writes the
// images the rest of the app uses: the free-mode preview beside the state file, the shared
// image and the image saved to the photo gallery. PNG encoding and the file's write run on the
// encoder's thread; a file being written is pending until it is whole on disk.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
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

    Engine::Ref<Engine::Camera> previewCamera;
    std::shared_ptr<Engine::RenderTexture> previewRT;
    std::shared_ptr<Engine::RenderTexture> saveRT;
    std::shared_ptr<Engine::RenderTexture> shareRT;
    // Shows the dialog that sends the user to the app's system settings.
    std::function<void()> systemSettingsDialog;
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
    std::string MakeSharedImage();
    std::string GetShareImageBytes();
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
    bool WriteInBackground(Engine::Image image, const std::string& path);
    // `make` gives the image on the encoder's thread; `written` gets it back on the main thread.
    void Encode(const std::string& path, std::function<Engine::Image()> make, std::function<void(Engine::Image)> written);
    bool SavePreview(const std::string& path);
    Engine::Routine SaveImageToDeviceRoutine();
};

}  // namespace Tintora::Coloring
