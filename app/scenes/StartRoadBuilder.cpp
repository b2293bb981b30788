/*
 * Creates the remote data updater with its downloader, and places the download, rating and TikTok
 * dialogs in the shell.
 */
#include "app/scenes/StartRoadBuilder.hpp"

#include "app/dialogs/CommonUiManager.hpp"
#include "app/menu/dialogs/DialogsBuilder.hpp"
#include "app/road/RemoteDataUpdater.hpp"
#include "app/road/SimpleDownloader.hpp"
#include "engine/core/GameObject.hpp"

namespace Tintora::Scenes {

Remote::RemoteDataUpdater* BuildRemoteDataUpdater(Engine::Transform* appRoot) {
    Engine::GameObject* go = Engine::GameObject::Create("RemoteDataUpdater", appRoot);
    auto* updater = go->AddComponent<Remote::RemoteDataUpdater>();
    auto* downloader = go->AddComponent<Remote::SimpleDownloader>();
    // The two components point at each other, so both links are set here once both exist.
    updater->simpleDownloader = downloader;
    downloader->remoteDataUpdater = updater;
    return updater;
}

void BuildSharedDialogs(Dialogs::CommonUiManager* ui, const Configs::GameConfig* config) {
    if (!ui) return;
    Engine::Transform* layer = ui->transform();
    for (int i = 0; i < layer->childCount(); ++i) {
        // Only direct children are looked at, and the first match wins. The loop must stop right
        // there, because its condition reads `layer`, which now points at the child.
        if (layer->GetChild(i)->gameObject()->name() == "Dialogs") {
            layer = layer->GetChild(i);
            break;
        }
    }
    ui->downloadDialog = Menu::DialogsBuilder::BuildDownloadingBundleDialog(layer);
    Dialogs::RateUsDialog* rateUs = Menu::DialogsBuilder::BuildRateUsDialog(layer);
    // Only the rating dialog receives the game config.
    rateUs->config = config;
    ui->rateUsDialog = rateUs;
    ui->tikTokDialog = Menu::DialogsBuilder::BuildTikTokDialog(layer);
}

}  // namespace Tintora::Scenes
