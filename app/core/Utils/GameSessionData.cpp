/*
 * Keeps one lasting id per installation in the preferences and puts the run's shared static state
 * back to its starting values.
 */
#include "app/core/Utils/GameSessionData.hpp"

#include <random>

#include "app/core/Struct/Item.hpp"
#include "app/core/Utils/CommonStrings.hpp"
#include "engine/storage/Prefs.hpp"

namespace Tintora::Utils {

std::string GameSessionData::UserId() {
    std::string id = Engine::Prefs::GetString(CommonStrings::UserID);
    if (!id.empty()) return id;
    // Reached only when nothing is stored; saving before returning makes later calls give the same
    // id.
    id = NewGuid();
    Engine::Prefs::SetString(CommonStrings::UserID, id);
    return id;
}

std::string GameSessionData::NewGuid() {
    // Seeded once, on the first call; later calls continue the same sequence.
    static std::mt19937_64 engine{std::random_device{}()};
    unsigned char bytes[16];
    for (int i = 0; i < 16; i += 8) {
        const uint64_t v = engine();
        for (int k = 0; k < 8; ++k) bytes[i + k] = static_cast<unsigned char>(v >> (8 * k));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the 36 characters reserved above: 32 digits and
        // 4 dashes.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += hex[bytes[i] >> 4];
        out += hex[bytes[i] & 0x0F];
    }
    return out;
}

// Repeats the header's initial values, so a new field needs a line here too. The stored user id
// stays.
void GameSessionData::Reset() {
    CollectionId = 0;
    CollectionName.clear();
    Item.reset();
    DefaultColoringMode = Struct::ColoringMode::Free;
    wasMenuLoaded = false;
    place.clear();
    imgWasPublished = false;
    isFirstSaveOnDevice = true;
    wasContentCatalogUpdated = false;
    wasConsentCompleted = false;
    wasDataDeserialised = false;
    overrideHost.clear();
    needOverrideHost = false;
    isHostAvailable = false;
}

}  // namespace Tintora::Utils
