/*
 * Starts the analytics services after consent and passes app events on to them. Init checks
 * consent once and does not wait, so a call made too early starts nothing and has to be repeated.
 * An absent service is skipped.
 */
#include "app/core/Core/Analytics/AnalyticsManager.hpp"

#include "app/core/Core/Analytics/AmplitudeManager.hpp"
#include "app/core/Core/Analytics/AppsFlyerManager.hpp"
#include "app/core/Core/Analytics/FacebookManager.hpp"
#include "app/core/Core/Analytics/FirebaseManager.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"

namespace Tintora::Core {

void AnalyticsManager::Init() {
    Engine::Log(std::string(TAG) + "Try Init Analytics.");
    if (Engine::Application::isEditor()) return;
    // An unset consentCompleted counts as no consent.
    if (consentCompleted && consentCompleted()) HandleInitCompleted();
}

void AnalyticsManager::HandleInitCompleted() {
    if (amplitude) amplitude->Init();
    // The five-second delay means a picture opened within it goes unreported.
    if (firebase) firebase->Init(5.0f);
}

void AnalyticsManager::LogOnPicOpen(const std::string& picName) {
    if (firebase) firebase->LogOnPicOpen(picName);
}

void AnalyticsManager::VisitReferences(Engine::ReferenceVisitor& visit) {
    visit(firebase);
    visit(amplitude);
    visit(appsFlyer);
    visit(facebook);
}

}  // namespace Tintora::Core
