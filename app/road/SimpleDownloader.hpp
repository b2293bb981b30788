#pragma once
// Downloads queued gallery previews into the content cache strictly one at a time, in queue
// order, for as long as it lives.
#include <deque>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/routine/Routine.hpp"

namespace Engine {
class ContentService;
}
namespace Tintora::Struct::Vindel::Data {
class XmlItem;
}

namespace Tintora::Remote {

class RemoteDataUpdater;

class SimpleDownloader : public Engine::Component {
    ENGINE_COMPONENT(SimpleDownloader)
public:
    std::deque<std::shared_ptr<Struct::Vindel::Data::XmlItem>> _downloadableQueue;
    // The service previews come from (the app object's when not set), and who hears of them.
    Engine::ContentService* content = nullptr;
    Engine::Ref<RemoteDataUpdater> remoteDataUpdater;

    void Download(std::shared_ptr<Struct::Vindel::Data::XmlItem> item);
    void ClearQueue();

    // The picture whose preview is downloading now, if any.
    const std::shared_ptr<Struct::Vindel::Data::XmlItem>& current() const { return current_; }

    void VisitReferences(Engine::ReferenceVisitor& visit) override;

protected:
    void Start() override;

private:
    Engine::Routine DownloadLoop();
    Engine::Routine DownloadImage(std::shared_ptr<Struct::Vindel::Data::XmlItem> item);

    std::shared_ptr<Struct::Vindel::Data::XmlItem> current_;
};

}  // namespace Tintora::Remote
