#pragma once
// The debug panel's picture switch: each pick clears the screen's picture and starts the other
// of two test pictures of collection 0 in the same screen.
#include <memory>
#include <string>

#include "engine/core/Component.hpp"

namespace Tintora::Struct {
class Items;
}

namespace Tintora::Coloring {

class ColoringScene;

class ColoringDebugManager : public Engine::Component {
    ENGINE_COMPONENT(ColoringDebugManager)
public:
    static constexpr const char* FirstPicture = "1_color";
    static constexpr const char* SecondPicture = "87_color";

    Engine::Ref<ColoringScene> generalColoringManager;
    // The catalogue the pictures are looked up in.
    std::shared_ptr<Struct::Items> data;

    void StartNewPic();
    void SetData() {}
    bool firstPick() const { return _firstPick; }

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Start() override {}

private:
    bool _firstPick = false;
};

}  // namespace Tintora::Coloring
