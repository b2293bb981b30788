#include "app/dialogs/TikTokDialog.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/Intents.hpp"

namespace Tintora::Dialogs {

void TikTokDialog::OnOkClick() {
    Engine::Log("Open TikTok");
    CloseDialog();
    if (Engine::Application::isEditor()) return;
    // The desktop opener takes web and mail links only.
    if (Engine::Intents::IsAllowedUrl(Link))
        Engine::Intents::OpenUrl(Link);
    else
        Engine::LogWarning(std::string("No program here opens ") + Link);
}

}  // namespace Tintora::Dialogs
