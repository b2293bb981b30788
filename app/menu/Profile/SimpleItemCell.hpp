#pragma once
// A cell that shows one local picture file; a file that cannot be read or decoded removes the
// cell. ProfileAvatarCell adds what the avatar picker needs: the file's path once shown, and a
// tap that picks it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/net/HttpHandle.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/RawImage.hpp"

namespace Tintora::Menu {

class SimpleItemCell : public Engine::Component {
    ENGINE_COMPONENT(SimpleItemCell)
public:
    static constexpr float kFade = 0.2f;

    Engine::Ref<Engine::UI::RawImage> rawImage;
    std::function<void(SimpleItemCell*)> onLoaded;

    void LoadImage(const std::string& path);
    const std::shared_ptr<Engine::Texture2D>& texture() const { return texture_; }
    const std::string& pathToFile() const { return path_; }

    void VisitReferences(Engine::ReferenceVisitor& visit) override { visit(rawImage); }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Engine::Texture2D> texture_;
    Engine::HttpHandle request_;
    std::string path_;
};

}  // namespace Tintora::Menu
