#pragma once
// The state of one run; nothing here is saved.
#include <memory>
#include <string>

#include "app/core/Struct/ColoringMode.hpp"

namespace Tintora::Struct {
class Item;
}

namespace Tintora::Utils {

class GameSessionData {
public:
    static inline int CollectionId = 0;
    static inline std::string CollectionName;
    // Shared, so that the record stays valid after a catalogue reload.
    static inline std::shared_ptr<Struct::Item> Item;
    static inline Struct::ColoringMode DefaultColoringMode = Struct::ColoringMode::Free;
    static inline bool wasMenuLoaded = false;
    static inline std::string place;
    static inline bool imgWasPublished = false;
    static inline bool isFirstSaveOnDevice = true;
    static inline bool wasContentCatalogUpdated = false;
    static inline bool wasConsentCompleted = false;
    static inline bool wasDataDeserialised = false;
    static inline std::string overrideHost;
    static inline bool needOverrideHost = false;
    static inline bool isHostAvailable = false;

    // Made once per installation and kept in the preferences under "UserID".
    static std::string UserId();
    // A random version-4 GUID, 8-4-4-4-12 lower-case hex.
    static std::string NewGuid();
    // Back to the values of a fresh run.
    static void Reset();
};

}  // namespace Tintora::Utils
