/*
 * Builds the app object: one root whose children hold the loaders, sound, analytics, ads and
 * shared UI, all linked through GameManager. BuildStartScene asks for it with a splash; when an
 * app object already runs, the running one is returned instead. Order matters throughout: configs
 * are read first, then the language and hosts are settled, then the parts that depend on them are
 * created, and GameManager is added and filled near the end. Components mostly hold plain pointers
 * to the configs and services, while GameManager holds the shared pointers that keep those alive.
 */
#include "app/scenes/StartScene.hpp"

#include "app/common/JapanLocalization.hpp"
#include "app/scenes/NativeBackController.hpp"

#include "app/scenes/StartAdsBuilder.hpp"
#include "app/services/AdMobConsentManager.hpp"
#include "app/core/Core/AdsManager.hpp"
#include "app/services/AppGalleryAdsManager.hpp"
#include "app/services/GooglePlayAdsManager.hpp"
#include "app/services/IosTrackingManager.hpp"
#include "engine/services/ConsentService.hpp"

#include <memory>

#include "app/common/SceneTransitionManager.hpp"
#include "app/common/SplashScreenManager.hpp"
#include "app/common/UiTheme.hpp"
#include "app/core/Configs/AnalyticsConfig.hpp"
#include "app/core/Configs/AudioConfig.hpp"
#include "app/core/Configs/ConfigLoader.hpp"
#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Core/Analytics/AmplitudeManager.hpp"
#include "app/core/Core/Analytics/AnalyticsManager.hpp"
#include "app/core/Core/Analytics/AppsFlyerManager.hpp"
#include "app/core/Core/Analytics/FacebookManager.hpp"
#include "app/core/Core/Analytics/FirebaseManager.hpp"
#include "app/core/Core/EngineReviewService.hpp"
#include "app/core/Core/MusicManager.hpp"
#include "app/core/Core/NotificationAndroid.hpp"
#include "app/core/Core/NotificationsManager.hpp"
#include "app/core/Core/ReviewRequester.hpp"
#include "app/core/Core/SoundsVibroManager.hpp"
#include "app/core/Events/ProgressEvents.hpp"
#include "app/core/Remote/ContentCatalogManager.hpp"
#include "app/core/Remote/HostController.hpp"
#include "app/core/Remote/PromoLoader.hpp"
#include "app/core/Remote/XmlLoader.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "app/dialogs/CommonUiManager.hpp"
#include "app/game/GameManager.hpp"
#include "app/menu/MenuSessionData.hpp"
#include "app/menu/dialogs/DialogText.hpp"
#include "app/remote/CommunityImagesLoader.hpp"
#include "app/remote/CommunitySettings.hpp"
#include "app/road/RemoteDataUpdater.hpp"
#include "app/road/SimpleDownloader.hpp"
#include "app/scenes/StartRoadBuilder.hpp"
#include "engine/app/AppHost.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/content/ContentService.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/services/LocalNotifications.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

using namespace Engine;

namespace Tintora::Scenes {

namespace {

// The splash has the higher order, so it covers the shell with its dialogs and transition overlay.
constexpr int kShellSortingOrder = 90;
constexpr int kSplashSortingOrder = 100;
constexpr const char* kMainCatalogId = "main";

// Replaces `from` (a host name, or a URL with its scheme) in `url` by `to`, scheme included
// when `to` carries one.
std::string ReplaceHost(std::string url, const std::string& from, const std::string& to) {
    // An empty `from` matches at every position, so the replacing loop would never end; equal
    // names need no work.
    if (from.empty() || from == to) return url;
    auto replaceAll = [&url](const std::string& a, const std::string& b) {
        // The search goes on after the inserted text, so a `to` that contains `from` is not
        // replaced again within the same pass: "ab" to "abab" ends after one step.
        for (size_t at = url.find(a); at != std::string::npos; at = url.find(a, at + b.size()))
            url.replace(at, a.size(), b);
    };
    // Scheme and host are swapped as one piece first; the plain pass alone would leave the old
    // scheme standing in front of the new one. When `from` has its own scheme, these two passes
    // find nothing and the last one does the work.
    if (to.find("://") != std::string::npos) {
        replaceAll("https://" + from, to);
        replaceAll("http://" + from, to);
    }
    replaceAll(from, to);
    return url;
}

UI::RectTransform* Stretch(GameObject* go) {
    // The cast is unchecked: the object must have been created with a RectTransform, as the
    // helpers here do.
    auto* rt = static_cast<UI::RectTransform*>(go->transform());
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

GameObject* FullImage(const char* name, Transform* parent, Color color) {
    GameObject* go = GameObject::CreateWith<UI::RectTransform>(name, parent);
    Stretch(go);
    go->AddComponent<UI::Image>()->SetColor(color);
    return go;
}

// The text is set once and does not follow a later language change; a label that must do so needs
// a DialogText as well.
UI::Text* Label(const char* name, Transform* parent, Vector2 pos, Vector2 size, const std::string& text, int fontSize,
                Color color) {
    GameObject* go = GameObject::CreateWith<UI::RectTransform>(name, parent);
    auto* rt = static_cast<UI::RectTransform*>(go->transform());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    auto* t = go->AddComponent<UI::Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(UI::TextAnchor::MiddleCenter);
    return t;
}

GameObject* Canvas(const char* name, Transform* parent, int sortingOrder) {
    GameObject* go = GameObject::CreateWith<UI::RectTransform>(name, parent);
    go->AddComponent<UI::Canvas>()->sortingOrder = sortingOrder;
    go->AddComponent<UI::CanvasScaler>();
    return go;
}

// The shared UI: the dialogs' layer, the transition overlay above it, and the splash (when
// asked for) above everything.
struct UiShell {
    // What BuildUiShell hands back: the manager on the shell's canvas and the layer that dialogs
    // are built into.
    Dialogs::CommonUiManager* manager = nullptr;
    Transform* dialogsRoot = nullptr;
};

UiShell BuildUiShell(Transform* parent, bool withSplash) {
    const Common::UiTheme& theme = Common::UiTheme::Get();
    GameObject* shell = Canvas("UiManager", parent, kShellSortingOrder);
    UiShell out;
    out.manager = shell->AddComponent<Dialogs::CommonUiManager>();
    // Created before the transition overlay, because later siblings are drawn on top.
    // BuildSharedDialogs finds this layer by its name, so the two must agree.
    GameObject* dialogs = GameObject::CreateWith<UI::RectTransform>("Dialogs", shell->transform());
    Stretch(dialogs);
    out.dialogsRoot = dialogs->transform();

    GameObject* transitionGo = FullImage("SceneTransition", shell->transform(), theme.background);
    auto* transition = transitionGo->AddComponent<Common::SceneTransitionManager>();
    transition->canvasGroup = transitionGo->AddComponent<UI::CanvasGroup>();
    transition->logo =
        Label("Logo", transitionGo->transform(), {0, 80}, {800, 160}, "Tintora", theme.titleSize * 3, theme.accent)
            ->gameObject();
    GameObject* loadAd = Label("LoadAd", transitionGo->transform(), {0, -120}, {800, 80},
                               Localization::GetTranslation("Shell/LoadingAd"), theme.bodySize * 2, theme.textMuted)
                             ->gameObject();
    // It lives for the whole run: a language picked in the settings reaches it too.
    loadAd->AddComponent<Menu::DialogText>()->term = "Shell/LoadingAd";
    // Hidden at first; the transition manager holds the object through `loadAd`.
    loadAd->SetActive(false);
    transition->loadAd = loadAd;

    Common::SplashScreenManager* splash = nullptr;
    if (withSplash) {
        // A canvas of its own beside the shell, not inside it, so that its sorting order is
        // weighed against the shell's.
        GameObject* splashGo = Canvas("SplashScreen", parent, kSplashSortingOrder);
        auto* group = splashGo->AddComponent<UI::CanvasGroup>();
        FullImage("SplashBackground", splashGo->transform(), theme.background);
        Label("SplashTitle", splashGo->transform(), {0, 120}, {900, 200}, "Tintora", theme.titleSize * 4, theme.accent);
        Label("SplashSubtitle", splashGo->transform(), {0, -40}, {900, 80},
              Localization::GetTranslation("Shell/Tagline"), theme.bodySize * 2, theme.textMuted);
        splash = splashGo->AddComponent<Common::SplashScreenManager>();
        splash->splashCanvasGroup = group;
    }
    // Without a splash the second argument is null.
    out.manager->SetOverlays(transition, splash);
    return out;
}

// --host: both content hosts become the given one, and the catalogue URLs name it.
void ApplyHostOption(const std::optional<std::string>& host, Remote::HostController& hosts, Remote::XmlLoader& loader) {
    // No option, or an empty one, leaves the hosts and URLs as configured.
    if (!host || host->empty()) return;
    // The old host names are needed to find them in the URLs, so the hosts themselves are
    // overwritten only after this loop. Done earlier, `from` would equal the new host and
    // ReplaceHost would return each URL unchanged.
    for (const std::string* from : {&hosts.qintaro, &hosts.zelvora}) {
        for (std::string* url : {&loader.dataAndroid, &loader.tagsAndroid, &loader.dataIos, &loader.tagsIos,
                                 &loader.dataTest, &loader.tagsTest})
            *url = ReplaceHost(*url, *from, *host);
    }
    hosts.qintaro = *host;
    hosts.zelvora = *host;
}

// The colouring models report their progress without knowing the app object; the running one
// keeps it. Subscribed once for the process, whichever app object is running then.
void KeepReportedProgress() {
    // The flag is static, so building the app object again adds no second handler.
    static bool keeping = false;
    if (keeping) return;
    keeping = true;
    Events::ProgressEvents::OnByNumbersProgressSaved.Subscribe(
        [](int collectionId, const std::string& itemName, int percent) {
            // Looked up at each report instead of being captured, so the handler follows whichever
            // app object runs. Reports that come before the catalogue is loaded are dropped here.
            GameManager* app = GameManager::Instance.get();
            if (!app || !app->itemsData) return;
            app->itemsData->SetByNumbersModeProgressItem(collectionId, itemName, percent);
            // Exactly 100 also marks the picture finished; 99 only stores the progress.
            if (percent == 100) app->itemsData->SetItemWasFinished(collectionId, itemName);
        });
}

}  // namespace

GameManager* BuildAppObject(bool withSplash) { return BuildAppObject(withSplash, AppHost::options().host); }

// Takes the host explicitly; the overload above passes the one from the command line.
GameManager* BuildAppObject(bool withSplash, const std::optional<std::string>& host) {
    // Created before the check for a running app object, because the copy needs an object to sit
    // on.
    GameObject* root = GameObject::Create("GameManager");
    if (GameManager* running = GameManager::Instance.get()) {
        // The copy destroys itself when it wakes.
        root->AddComponent<GameManager>();
        return running;
    }

    // These shared pointers go to GameManager further down. Until then only this function keeps
    // them alive, and the components get plain pointers that rely on them.
    auto config = std::make_shared<Configs::GameConfig>();
    Configs::ConfigLoader::Load("game.json", *config);
    auto audio = std::make_shared<Configs::AudioConfig>();
    Configs::ConfigLoader::Load("audio.json", *audio);
    auto analyticsConfig = std::make_shared<Configs::AnalyticsConfig>();
    Configs::ConfigLoader::Load("analytics.json", *analyticsConfig);

    // The folder comes before the language, and both come before the UI shell, which fetches
    // translated texts while it is built.
    Localization::SetFolder(Utils::Pathes::AssetsFolder() + "/l10n");
    // The language picked in the settings is the next start's, unless the command line names one.
    constexpr const char* kLanguageKey = "Language";
    // A language on the command line rules out the saved one even when its code is unknown: the
    // error is logged and the current language stays.
    if (const std::optional<std::string>& lang = AppHost::options().lang) {
        if (!Localization::SetLanguageByCode(*lang)) LogError("Unknown language code: " + *lang);
    } else if (Prefs::HasKey(kLanguageKey)) {
        Localization::SetLanguage(Prefs::GetString(kLanguageKey));
    }
    // Subscribed after the starting language is set, so on the first build a command-line language
    // is not written over the player's saved choice. The flag keeps it to one handler per process.
    static bool remembering = false;
    if (!remembering) {
        remembering = true;
        Localization::languageChanged().Subscribe(
            [] { Prefs::SetString(kLanguageKey, Localization::CurrentLanguage()); });
    }
    JapanLocalization::FollowLanguageForFallback();
    KeepReportedProgress();

    // Loaders and the host check.
    GameObject* hostsGo = GameObject::Create("HostController", root->transform());
    auto* hosts = hostsGo->AddComponent<Remote::HostController>();
    Configs::ConfigLoader::Load("hosts.json", *hosts);
    GameObject* loaderGo = GameObject::Create("XmlLoader", root->transform());
    auto* loader = loaderGo->AddComponent<Remote::XmlLoader>();
    Configs::ConfigLoader::Load("xml_loader.json", *loader);
    // Has to come after both files are loaded, which would otherwise overwrite the new host, and
    // before the lines below that read `hosts->qintaro` for the loader, the content catalogue and
    // the community client.
    ApplyHostOption(host, *hosts, *loader);
    loader->config = config.get();
    // Leaves a mark in the menu's session data when the catalogue could not be loaded.
    loader->onXmlDataNotLoaded = [] { Menu::MenuSessionData::xmlDataNotLoaded = true; };
    // With --host the URLs already name it; the fallback then only ever replaces it by itself.
    loader->defaultHost = hosts->qintaro;

    auto content = std::make_shared<ContentService>();
    content->SetShippedContentRoot(Utils::Pathes::ContentRoot());
    // The catalogue's address is built from the host as it stands now; this string does not follow
    // a later change of `hosts`.
    content->AddRemoteCatalog(kMainCatalogId,
                              Remote::HostController::RootUrl(hosts->qintaro) + "/content_catalog.json");
    GameObject* catalogsGo = GameObject::Create("ContentCatalogManager", root->transform());
    auto* catalogs = catalogsGo->AddComponent<Remote::ContentCatalogManager>();
    Configs::ConfigLoader::Load("content_catalog.json", *catalogs);
    catalogs->content = content.get();
    catalogs->defaultHost = hosts->qintaro;

    // The community client; its requests go to the default content host unless the run's host
    // check switches to the fallback one.
    Remote::CommunityEndpoint::SetDefaultHost(hosts->qintaro);
    GameObject* communityGo = GameObject::Create("CommunityImagesLoader", root->transform());
    auto* communityLoader = communityGo->AddComponent<Remote::CommunityImagesLoader>();

    // The gallery's preview walk and its downloader.
    Remote::RemoteDataUpdater* updater = BuildRemoteDataUpdater(root->transform());
    updater->content = content.get();
    updater->config = config.get();
    // The link was set by BuildRemoteDataUpdater; both the updater and its downloader use the same
    // content service.
    if (Remote::SimpleDownloader* downloader = updater->simpleDownloader.get()) downloader->content = content.get();

    // Music and sounds.
    GameObject* musicGo = GameObject::Create("MusicManager", root->transform());
    auto* music = musicGo->AddComponent<Core::MusicManager>();
    music->config = audio.get();
    // Music and sounds share the audio config, but each has an audio source of its own.
    music->audioSource = musicGo->AddComponent<AudioSource>();
    GameObject* soundsGo = GameObject::Create("SoundVibroManager", root->transform());
    auto* sounds = soundsGo->AddComponent<Core::SoundsVibroManager>();
    sounds->config = audio.get();
    sounds->gameConfig = config.get();
    sounds->audioSource = soundsGo->AddComponent<AudioSource>();

    // Reminder, analytics, review.
    auto localNotifications = std::make_shared<LocalNotifications>();
    // Opened before the notification component receives it.
    localNotifications->Open();
    GameObject* notificationsGo = GameObject::Create("NotificationsManager", root->transform());
    auto* android = notificationsGo->AddComponent<Core::NotificationAndroid>();
    android->service = localNotifications.get();
    android->config = config.get();
    auto* notifications = notificationsGo->AddComponent<Core::NotificationsManager>();
    notifications->notificationAndroid = android;

    GameObject* analyticsGo = GameObject::Create("Analytics", root->transform());
    auto* analytics = analyticsGo->AddComponent<Core::AnalyticsManager>();
    analytics->firebase = analyticsGo->AddComponent<Core::FirebaseManager>();
    auto* amplitude = analyticsGo->AddComponent<Core::AmplitudeManager>();
    // The Amplitude and AppsFlyer parts read the analytics config through plain pointers; it stays
    // alive through GameManager's `services`.
    amplitude->config = analyticsConfig.get();
    analytics->amplitude = amplitude;
    auto* appsFlyer = analyticsGo->AddComponent<Core::AppsFlyerManager>();
    appsFlyer->config = analyticsConfig.get();
    analytics->appsFlyer = appsFlyer;
    analytics->facebook = analyticsGo->AddComponent<Core::FacebookManager>();

    // The device's back key, for both screens.
    GameObject::Create("NativeBackController", root->transform())->AddComponent<Core::NativeBackController>();

    GameObject* reviewGo = GameObject::Create("ReviewRequester", root->transform());
    auto* review = reviewGo->AddComponent<ReviewRequester>();
    // The requester shares ownership of this service, so it need not go into `services`.
    review->service = std::make_shared<Core::EngineReviewService>();

    // The one event system of the run: every scene's UI takes taps through it.
    GameObject::Create("EventSystem", root->transform())->AddComponent<UI::EventSystem>();
    UiShell shell = BuildUiShell(root->transform(), withSplash);
    Dialogs::CommonUiManager* ui = shell.manager;
    // Runs after the shell is built, since it looks for the "Dialogs" layer there.
    BuildSharedDialogs(ui, config.get());

    // Added once the parts made above exist, so its fields can be filled in one go. The code below
    // still adds the promo loader and the ads.
    auto* gm = root->AddComponent<GameManager>();
    gm->config = config;
    gm->audioConfig = audio;
    gm->content = content;
    // Nothing else here owns these two; without this list they would be destroyed when the
    // function returns, while components still point at them.
    gm->services = {localNotifications, analyticsConfig};
    gm->xmlLoader = loader;
    gm->hostController = hosts;
    // The promo list's loader: present, though nothing asks it for a list yet.
    GameObject* promoGo = GameObject::Create("PromoLoader", root->transform());
    auto* promo = promoGo->AddComponent<Remote::PromoLoader>();
    Configs::ConfigLoader::Load("promo.json", *promo);
    promo->config = config.get();
    gm->promoLoader = promo;
    gm->contentCatalogManager = catalogs;
    gm->remoteDataUpdater = updater;
    gm->communityImagesLoader = communityLoader;
    gm->musicManager = music;
    gm->soundVibroManager = sounds;
    gm->notificationsManager = notifications;
    gm->analytics = analytics;
    gm->reviewRequester = review;
    gm->uiManager = ui;
    // Ads and the consent step, with the rewarded-ad dialogs on the shared dialogs' canvas.
    StartAdsInputs adsIn;
    // The unit and the config file name keep their defaults: 3 and "ads.json".
    adsIn.host = root;
    adsIn.dialogsParent = shell.dialogsRoot;
    adsIn.uiManager = ui;
    adsIn.gameConfig = config.get();
    adsIn.soundsManager = sounds;
    adsIn.analytics = analytics;
    StartAds ads = BuildStartAds(adsIn);
    gm->googlePlayAdsManager = ads.googlePlayAdsManager;
    gm->appGalleryAdsManager = ads.appGalleryAdsManager;
    gm->consentManager = ads.consentManager;
    gm->iosTrackingManager = ads.iosTrackingManager;
    if (Application::isEditor() && ads.consentManager) {
        // A scene played on its own is not held up by a consent form.
        auto consent = std::make_shared<ConsentService>();
        // With consent not required, the service has no form to wait for.
        consent->SetConsentRequired(false);
        ads.consentManager->consentService = consent.get();
        // The consent manager was given a plain pointer, so the list keeps the service alive.
        gm->services.push_back(consent);
    }

    // The callbacks hold a Ref and ask it each time, so one that runs after GameManager is gone
    // finds null and does nothing.
    Ref<GameManager> self(gm);
    loader->loadLocalItemsData = [self] {
        if (GameManager* g = self.get()) g->LoadLocalItemsData();
    };
    // Asked for at each call, because `itemsData` may be loaded or replaced later; the result is
    // null until then.
    updater->catalogue = [self]() -> std::shared_ptr<Struct::Vindel::Categories> {
        GameManager* g = self.get();
        return g ? g->itemsData : nullptr;
    };

    // In the editor the local catalogue is loaded at once. Otherwise this function leaves it to
    // the loader, through the callback set above.
    if (Application::isEditor()) gm->LoadLocalItemsData();
    // Comes last, when everything under the root has been built.
    JapanLocalization::AttachToAll(root);
    return gm;
}

void BuildStartScene(Scene& scene) {
    (void)scene;
    // The result is not needed here: the app object is reached through GameManager::Instance.
    BuildAppObject(true);
}

}  // namespace Tintora::Scenes
