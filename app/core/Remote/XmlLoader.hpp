#pragma once
// Downloads the category list and the picture list into the data folder, then hands over to
// the parse. A download that fails, or whose answer is not the expected catalogue, leaves the
// cached file as it was.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/net/HttpHandle.hpp"

namespace Tintora::Configs {
class GameConfig;
}
namespace Tintora::Struct::Vindel {
class Categories;
}

namespace Tintora::Remote {

class XmlLoader : public Engine::Component {
    ENGINE_COMPONENT(XmlLoader)

public:
    std::string dataAndroid;
    std::string tagsAndroid;
    std::string dataIos;
    std::string tagsIos;
    int timeout = 10;  // seconds per request
    bool useTestingURL = false;
    std::string dataTest;
    std::string tagsTest;

    // Set by the app object: its config, the content host name that the session's host
    // override replaces, the menu's "catalogue not downloaded" flag, and its catalogue parse.
    const Configs::GameConfig* config = nullptr;
    std::string defaultHost;
    std::function<void()> onXmlDataNotLoaded;
    std::function<void()> loadLocalItemsData;

    // The authoring values, as "xml_loader.json" holds them.
    template <class V>
    void Visit(V& v) {
        v("dataAndroid", dataAndroid);
        v("tagsAndroid", tagsAndroid);
        v("dataIos", dataIos);
        v("tagsIos", tagsIos);
        v("timeout", timeout);
        v("useTestingURL", useTestingURL);
        v("dataTest", dataTest);
        v("tagsTest", tagsTest);
    }

    static std::string localTagsPath();
    static std::string localDataPath();
    std::string _tagsUrl() const { return useTestingURL ? tagsTest : tagsAndroid; }
    std::string _xmlDataUrl() const { return useTestingURL ? dataTest : dataAndroid; }

    void LoadXmlData();
    void DownloadXml();

    // The URL with the default host replaced by the session's override host, when one applies.
    // An override with its own scheme ("http://127.0.0.1:8080") replaces the scheme too.
    static std::string ApplyHostOverride(const std::string& url, const std::string& defaultHost);
    // Well-formed XML whose root element is `rootName`; `error` says what is wrong otherwise.
    static bool IsCatalogueText(std::string_view text, const char* rootName, std::string& error);

    // Parses the cached catalogue files, or the shipped copies where none is cached or a cached
    // one does not parse; an empty catalogue when both fail. Does not read the saved progress.
    static std::shared_ptr<Struct::Vindel::Categories> LoadLocalItemsData(bool useTestStruct);

protected:
    void OnDestroy() override;

private:
    void DownloadData();
    void Parse();

    Engine::HttpHandle request;
};

}  // namespace Tintora::Remote
