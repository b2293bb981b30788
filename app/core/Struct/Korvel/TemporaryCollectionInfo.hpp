#pragma once
// How a collection shown for a limited time looks: its dates and three colour pairs.
#include <optional>
#include <string>

#include "engine/core/Math.hpp"

namespace Tintora::Struct::Korvel {

class TemporaryCollectionInfo {
public:
    std::string initiateDate;
    std::string expirationDate;
    std::string leftSubstrateStr;
    std::string rightSubstrateStr;
    std::string leftFrameStr;
    std::string rightFrameStr;
    std::string leftTextStr;
    std::string rightTextStr;

    // Each text parsed once; a text that is no colour gives opaque white.
    Engine::Color32 LeftSubstrateColor() const;
    Engine::Color32 RightSubstrateColor() const;
    Engine::Color32 LeftFrameColor() const;
    Engine::Color32 RightFrameColor() const;
    Engine::Color32 LeftTextColor() const;
    Engine::Color32 RightTextColor() const;

    template <class V>
    void Visit(V& v) {
        v("initiateDate", initiateDate);
        v("expirationDate", expirationDate);
        v("leftSubstrateStr", leftSubstrateStr);
        v("rightSubstrateStr", rightSubstrateStr);
        v("leftFrameStr", leftFrameStr);
        v("rightFrameStr", rightFrameStr);
        v("leftTextStr", leftTextStr);
        v("rightTextStr", rightTextStr);
    }

private:
    mutable std::optional<Engine::Color32> _leftSubstrateColor, _rightSubstrateColor, _leftFrameColor, _rightFrameColor,
        _leftTextColor, _rightTextColor;
};

// An HTML colour text as a colour; opaque white when it does not parse.
Engine::Color32 ParseCollectionColor(const std::string& text);

}  // namespace Tintora::Struct::Korvel
