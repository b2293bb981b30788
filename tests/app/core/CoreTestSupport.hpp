/*
 * DataFolder points the process-wide storage paths and preferences at a new temporary directory
 * and takes them down again when it is destroyed. A test therefore creates it before anything that
 * loads or saves, and keeps only one alive at a time, because those settings are shared. The free
 * functions write and read whole files as raw bytes and build catalogue XML from short lists.
 */
#pragma once
// A fresh data folder and preferences per test, the session reset, and small catalogue texts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/Utils/GameSessionData.hpp"
#include "app/core/Utils/Pathes.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/Prefs.hpp"

namespace CoreTest {

class DataFolder {
public:
    DataFolder() {
        const char* base = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tintora-core-XXXXXX";
        // mkdtemp replaces the six X characters in place, so the buffer must be writable and holds
        // the real name afterwards.
        if (::mkdtemp(pattern.data())) path = pattern;
        std::filesystem::create_directories(path + "/content");
        Engine::Application::SetPersistentDataPath(path);
        Engine::Prefs::Open(path);
        Tintora::Utils::Pathes::SetContentRoot(path + "/content");
        Tintora::Utils::GameSessionData::Reset();
    }
    ~DataFolder() {
        // The preferences are closed before their folder is removed.
        Engine::Prefs::Close();
        Tintora::Utils::Pathes::SetContentRoot({});
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // A copy would delete the same folder a second time.
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    std::string operator/(const std::string& name) const { return path + "/" + name; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path)) names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, so sorting lets tests compare the list directly.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string path;
};

inline void Write(const std::string& path, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text can be read back as
    // soon as the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A missing file reads as an empty string; use Exists to tell the two apart.
inline std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

struct Page {
    std::string title;
    int categoryId;
};

// Titles are inserted as they are, so they must not contain characters that XML reserves.
inline std::string TagsXml(const std::vector<Page>& pages) {
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<tags>\n";
    for (const auto& p : pages)
        s += "  <tag en=\"" + p.title + "\" ru=\"r\" es=\"e\" pt=\"p\" categoryId=\"" + std::to_string(p.categoryId) +
             "\" main=\"false\">" + p.title + "</tag>\n";
    return s + "</tags>\n";
}

struct Picture {
    std::string name;
    int category;
    std::vector<std::pair<std::string, int>> tags;  // page title, order
    std::string type = "Free";
};

// Only name, category, type and tags vary; the other attributes are fixed. A tag {"Cats", 2}
// becomes a tag element with name "Cats" and order "2".
inline std::string DataXml(const std::vector<Picture>& pictures) {
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n";
    for (const auto& p : pictures) {
        s += "  <picture name=\"" + p.name + "\" category=\"" + std::to_string(p.category) + "\" type=\"" + p.type +
             "\" online=\"true\" offset=\"0.5\" back=\"false\" raster_back=\"false\" raster_front=\"true\" "
             "color32=\"#FFFFFF\" new=\"false\" special=\"false\">\n    <tags>\n";
        for (const auto& [name, order] : p.tags)
            s += "      <tag name=\"" + name + "\" order=\"" + std::to_string(order) + "\" />\n";
        s += "    </tags>\n  </picture>\n";
    }
    return s + "</data>\n";
}

}  // namespace CoreTest
