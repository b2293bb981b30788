/*
 * Brings the two catalogue files up to date and reads them back. LoadXmlData starts a chain: the
 * category list is downloaded first, the picture list only after the first was saved, and then
 * Parse calls the loadLocalItemsData hook. The chain also ends in Parse when a download fails, so
 * the hook then works from what is on disk. The static LoadLocalItemsData does the reading, trying
 * each cached file before its shipped copy.
 */
#include "app/core/Remote/XmlLoader.hpp"

#include <pugixml.hpp>

#include <cstdio>

#include "app/core/Configs/GameConfig.hpp"
#include "app/core/Struct/Vindel/Categories.hpp"
#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/Http.hpp"
#include "engine/storage/FileIO.hpp"

namespace Tintora::Remote {

using Struct::Vindel::Categories;
using Utils::GameSessionData;

namespace {

std::string InData(const char* name) { return Engine::Application::persistentDataPath() + "/" + name; }

// An empty `from` is refused because find would match it at every position and the loop would not
// end. The search resumes behind the inserted text, so a `to` that contains `from` is not expanded
// again within the same call.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Writes a downloaded catalogue file over the cached one only when it is the expected catalogue.
bool KeepDownload(const Engine::HttpResponse& r, const std::string& path, const char* rootName) {
    if (!r.ok()) {
        Engine::LogError(r.error);
        return false;
    }
    std::string why;
    if (!XmlLoader::IsCatalogueText(r.body, rootName, why)) {
        Engine::LogError("Catalogue download " + r.url + " ignored, cached file kept: " + why);
        return false;
    }
    // The text is checked before this point, so a bad answer never reaches the cached file.
    Engine::FileResult written = Engine::AtomicWrite(path, r.body);
    if (!written) {
        Engine::LogError("Could not save the downloaded catalogue: " + written.error);
        return false;
    }
    return true;
}

}  // namespace

std::string XmlLoader::localTagsPath() { return InData("my_tags.xml"); }
std::string XmlLoader::localDataPath() { return InData("my_data.xml"); }

std::string XmlLoader::ApplyHostOverride(const std::string& url, const std::string& defaultHost) {
    if (!GameSessionData::needOverrideHost || defaultHost.empty()) return url;
    const std::string& to = GameSessionData::overrideHost;
    std::string out = url;
    if (to.find("://") != std::string::npos) {
        ReplaceAll(out, "https://" + defaultHost, to);
        ReplaceAll(out, "http://" + defaultHost, to);
    }
    ReplaceAll(out, defaultHost, to);
    return out;
}

bool XmlLoader::IsCatalogueText(std::string_view text, const char* rootName, std::string& error) {
    // Catches a blank answer before the XML parser does, so that the log says "empty answer"
    // rather than giving a parser message.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        error = "empty answer";
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        error =
            std::string("not well-formed XML: ") + parsed.description() + " at offset " + std::to_string(parsed.offset);
        return false;
    }
    const std::string root = doc.document_element().name();
    if (root != rootName) {
        error = "root element is <" + root + ">, expected <" + rootName + ">";
        return false;
    }
    // A catalogue without a single page or picture would blank the gallery.
    const char* entry = root == "tags" ? "tag" : root == "data" ? "picture" : nullptr;
    // A root name other than "tags" or "data" leaves `entry` null and passes on the name alone.
    // Only direct children of the root count, so a <picture> nested deeper does not satisfy this
    // test.
    if (entry && !doc.document_element().child(entry)) {
        error = std::string("<") + rootName + "> holds no <" + entry + ">";
        return false;
    }
    return true;
}

void XmlLoader::LoadXmlData() {
    // Offline mode takes the same way out as a failed category download: the hook is told first,
    // then the files on disk are parsed.
    if (config && config->useOfflineData) {
        if (onXmlDataNotLoaded) onXmlDataNotLoaded();
        Parse();
        return;
    }
    DownloadXml();
}

void XmlLoader::DownloadXml() {
    const std::string url = ApplyHostOverride(_tagsUrl(), defaultHost);
    Engine::Log("Load xml Tags from url - " + url);
    // The handle is kept in `request` so that OnDestroy can abort the download. The callback still
    // tests its Ref, since the component may be gone when it runs.
    request = Engine::Http::Get(url,
                                [self = Engine::Ref<XmlLoader>(this)](Engine::HttpResponse&& r) {
                                    if (!self) return;
                                    // The picture list is requested only once the new category
                                    // list is on disk. Otherwise neither file changes, and the
                                    // parse sees the same pair as before.
                                    if (KeepDownload(r, localTagsPath(), "tags")) {
                                        self->DownloadData();
                                        return;
                                    }
                                    if (self->onXmlDataNotLoaded) self->onXmlDataNotLoaded();
                                    self->Parse();
                                },
                                {.timeoutSeconds = static_cast<double>(timeout)});
}

void XmlLoader::DownloadData() {
    const std::string url = ApplyHostOverride(_xmlDataUrl(), defaultHost);
    Engine::Log("Load xml Data from url - " + url);
    // Replaces the handle of the category request, which has already been answered here, so one
    // member is enough for both downloads.
    request = Engine::Http::Get(url,
                                [self = Engine::Ref<XmlLoader>(this)](Engine::HttpResponse&& r) {
                                    if (!self) return;
                                    // The result is not needed: Parse follows either way and reads
                                    // the new picture list or the one cached earlier.
                                    KeepDownload(r, localDataPath(), "data");
                                    self->Parse();
                                },
                                {.timeoutSeconds = static_cast<double>(timeout)});
}

void XmlLoader::Parse() {
    if (loadLocalItemsData) loadLocalItemsData();
}

void XmlLoader::OnDestroy() { request.Abort(); }

// Fills one catalogue from two files, each with its own fallback, so a cached category list can be
// combined with the shipped picture list. The pointer returned is never null, but the catalogue
// behind it may be empty. useTestStruct changes only which shipped copies are used; the cached
// files are still tried first.
std::shared_ptr<Categories> XmlLoader::LoadLocalItemsData(bool useTestStruct) {
    auto catalogue = std::make_shared<Categories>();
    const std::string content = Utils::Pathes::ContentRoot();
    const std::string shippedTags = content + (useTestStruct ? "/my_tags_test.xml" : "/my_tags.xml");
    const std::string shippedData = content + (useTestStruct ? "/my_data_test.xml" : "/my_data.xml");

    // The cached file first, the shipped copy when it is missing, does not parse or lists
    // nothing. A cached file that cannot be used is kept aside as ".bad" for a person to look at;
    // the next download writes a fresh one.
    auto parseFirstGood = [](const std::string& cached, const std::string& shipped, auto&& parse, auto&& listsAny) {
        // The loop goes over pointers so that comparing addresses tells the cached path from the
        // shipped one, whatever the strings hold.
        for (const std::string* path : {&cached, &shipped}) {
            Engine::FileData file = Engine::ReadFile(*path);
            if (!file) {
                // A missing cached file is normal before the first successful download and stays
                // silent. Any other read error is logged, and so is a missing shipped file.
                if (!file.notFound || path == &shipped) Engine::LogError("Catalogue file not read: " + file.error);
                continue;
            }
            Engine::ParseResult parsed = parse(*file.bytes);
            std::string problem;
            if (parsed.status == Engine::ParseStatus::ParseError)
                problem = "does not parse: " + parsed.error;
            else if (!listsAny())
                problem = "lists nothing";
            if (problem.empty()) return true;
            if (path == &cached) {
                const std::string aside = cached + ".bad";
                // The rename is done at best effort: if it fails, only the log text differs and
                // the shipped copy is still read.
                const bool moved = std::rename(cached.c_str(), aside.c_str()) == 0;
                Engine::LogError("Catalogue file " + *path + " " + problem + "; " +
                                 (moved ? "kept as " + aside : std::string("it could not be moved aside")) +
                                 ", the shipped copy is read");
            } else {
                Engine::LogError("Catalogue file " + *path + " " + problem);
            }
        }
        return false;
    };
    const bool tags = parseFirstGood(
        localTagsPath(), shippedTags, [&](const std::string& text) { return catalogue->DeserializationTags(text); },
        [&] { return !catalogue->categories.empty(); });
    const bool data = parseFirstGood(
        localDataPath(), shippedData, [&](const std::string& text) { return catalogue->DeserializationData(text); },
        [&] { return !catalogue->allItems.empty(); });
    if (!tags || !data) Engine::LogError("The catalogue is incomplete: no readable category or picture list");
    return catalogue;
}

}  // namespace Tintora::Remote
