#pragma once
// Progress that the colouring models report to whoever keeps the saved progress. The models know
// nothing above them: the app's start scene subscribes the app object's saved progress; with no
// subscriber a percentage goes nowhere.
#include <string>

#include "engine/core/Event.hpp"

namespace Tintora::Events {

class ProgressEvents {
public:
    // A picture's by-numbers state was written: its collection id, its name and its whole
    // percentage.
    static inline Engine::Event<int, const std::string&, int> OnByNumbersProgressSaved;
};

}  // namespace Tintora::Events
