#include "app/scenes/StartRoadBuilder.hpp"

#include "app/dialogs/CommonUiManager.hpp"
#include "app/menu/dialogs/DialogsBuilder.hpp"
#include "engine/core/GameObject.hpp"

namespace Tintora::Scenes {

void BuildSharedDialogs(Dialogs::CommonUiManager* ui, const Configs::GameConfig* config) {
    if (!ui) return;
    Engine::Transform* layer = ui->transform();
    for (int i = 0; i < layer->childCount(); ++i) {
        if (layer->GetChild(i)->gameObject()->name() == "Dialogs") {
            layer = layer->GetChild(i);
            break;
        }
    }
    ui->downloadDialog = Menu::DialogsBuilder::BuildDownloadingBundleDialog(layer);
    Dialogs::RateUsDialog* rateUs = Menu::DialogsBuilder::BuildRateUsDialog(layer);
    rateUs->config = config;
    ui->rateUsDialog = rateUs;
    ui->tikTokDialog = Menu::DialogsBuilder::BuildTikTokDialog(layer);
}

}  // namespace Tintora::Scenes
