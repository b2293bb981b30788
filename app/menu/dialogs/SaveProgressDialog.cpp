/*
 * Reads both preview files again at each showing and hands the textures to their images before the
 * base class shows the dialog.
 */
#include "app/menu/dialogs/SaveProgressDialog.hpp"

#include <filesystem>
#include <system_error>

#include "app/core/Utils/Pathes.hpp"

namespace Tintora::Dialogs {

namespace {

// The file's picture, or the texture as it was when the file is missing or broken.
void Reload(std::shared_ptr<Engine::Texture2D>& texture, const std::string& path, Engine::UI::RawImage* image) {
    // With an error code, a failed file query counts as a missing file instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        if (auto loaded = Engine::Texture2D::LoadFromFile(path)) texture = std::move(loaded);
    }
    if (image) image->SetTexture(texture);
}

}  // namespace

void SaveProgressDialog::ShowDialog() {
    // Created only while still null, so Reload has a texture to fall back on and a later failed
    // load keeps the last picture.
    if (!_byNumbersTexture) _byNumbersTexture = std::make_shared<Engine::Texture2D>(2, 2);
    if (!_freeModeTexture) _freeModeTexture = std::make_shared<Engine::Texture2D>(2, 2);
    Reload(_byNumbersTexture, Utils::Pathes::GetPathToCurrentPreviewByNumbers(), previewByNumbers);
    Reload(_freeModeTexture, Utils::Pathes::GetPathToCurrentPreviewFreeMode(), previewFreeMode);
    DialogManager::ShowDialog();
}

void SaveProgressDialog::HideDialog() { DialogManager::HideDialog(); }

}  // namespace Tintora::Dialogs
