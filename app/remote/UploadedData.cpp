/*
 * Turns the server's JSON list into UploadedFile entries and reorders them for display. Parse
 * drops single bad entries but fails as a whole when the outer shape is wrong. SortFilesBy3 works
 * on the parsed list, ranking by the like counts that UploadedFile reads from their text. The
 * overloads without a generator share one random engine; those with one let the caller control the
 * order.
 */
#include "app/remote/UploadedData.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Tintora::Remote {

namespace {

// Seeded once, on first use; later calls continue the same sequence.
std::mt19937& SharedRandom() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

// Counts arrive as text; a number is taken as its decimal text.
bool ReadCount(const nlohmann::json& entry, const char* key, std::string& out) {
    auto it = entry.find(key);
    // A missing or null count is no error: `out` stays empty, which UploadedFile::ParseCount later
    // reads as UnknownLikes.
    if (it == entry.end() || it->is_null()) return true;
    if (it->is_string()) {
        out = it->get<std::string>();
        return true;
    }
    if (it->is_number_integer()) {
        out = std::to_string(it->get<long long>());
        return true;
    }
    // Other types, such as 1.5, true or a list, make Parse drop the whole entry.
    return false;
}

}  // namespace

bool UploadedData::IsServerUrl(std::string_view url) {
    std::string_view rest;
    if (url.rfind("http://", 0) == 0)
        rest = url.substr(7);
    else if (url.rfind("https://", 0) == 0)
        rest = url.substr(8);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        // The unsigned cast matters: where char is signed, bytes from 0x80 up would be negative
        // and compare as below a space. The range refuses blanks, control bytes and non-ASCII
        // text.
        return u <= ' ' || u >= 0x7f || c == '"' || c == '\\' || c == '<' || c == '>';
    });
}

bool UploadedData::Parse(std::string_view body, UploadedData& out, std::string& error, size_t maxFiles) {
    // Cleared before parsing, so a failed call leaves an empty list and not the previous one.
    out.files.clear();
    // The last argument turns exceptions off; malformed text then gives a discarded value, tested
    // next.
    nlohmann::json doc = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the answer is not a JSON object";
        return false;
    }
    auto list = doc.find("files");
    if (list == doc.end() || !list->is_array()) {
        error = "the answer has no \"files\" list";
        return false;
    }
    for (const nlohmann::json& entry : *list) {
        // Counts kept entries, so dropped ones do not use up the limit.
        if (out.files.size() >= maxFiles) break;
        if (!entry.is_object()) continue;
        auto url = entry.find("url");
        if (url == entry.end() || !url->is_string()) continue;
        UploadedFile file;
        file.url = url->get<std::string>();
        if (!IsServerUrl(file.url)) continue;
        if (!ReadCount(entry, "likes", file.likes) || !ReadCount(entry, "dislikes", file.dislikes)) continue;
        out.files.push_back(std::move(file));
    }
    return true;
}

void UploadedData::ShuffleFiles(std::vector<UploadedFile>& list) { ShuffleFiles(list, SharedRandom()); }

void UploadedData::ShuffleFiles(std::vector<UploadedFile>& list, std::mt19937& random) {
    const size_t count = list.size();
    if (count < 2) return;
    // Each place takes a random entry from itself to the end. With 3 entries, place 0 picks from 0
    // to 2 and place 1 from 1 to 2; the last has nothing left to swap with.
    for (size_t i = 0; i + 1 < count; ++i) {
        std::uniform_int_distribution<size_t> pick(i, count - 1);
        std::swap(list[i], list[pick(random)]);
    }
}

void UploadedData::SortFilesBy3() { SortFilesBy3(SharedRandom()); }

void UploadedData::SortFilesBy3(std::mt19937& random) {
    const size_t n = files.size();
    if (n == 0) return;
    std::vector<std::pair<int, size_t>> keyed;
    keyed.reserve(n);
    // The count text is parsed once per entry here and not in each comparison. UnknownLikes is
    // INT_MIN, so unknown counts sort last and fall toward the bottom band.
    for (size_t i = 0; i < n; ++i) keyed.emplace_back(files[i].GetLikes(), i);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<UploadedFile> sorted;
    sorted.reserve(n);
    for (const auto& k : keyed) sorted.push_back(std::move(files[k.second]));

    // The remainder goes to the top band first, then the middle: 7 entries split 3, 2, 2 and 8
    // split 3, 3, 2.
    const size_t topCount = n / 3 + (n % 3 > 0 ? 1 : 0);
    const size_t middleCount = n / 3 + (n % 3 == 2 ? 1 : 0);
    std::vector<UploadedFile> top(std::make_move_iterator(sorted.begin()),
                                  std::make_move_iterator(sorted.begin() + static_cast<long>(topCount)));
    std::vector<UploadedFile> middle(
        std::make_move_iterator(sorted.begin() + static_cast<long>(topCount)),
        std::make_move_iterator(sorted.begin() + static_cast<long>(topCount + middleCount)));
    std::vector<UploadedFile> bottom(
        std::make_move_iterator(sorted.begin() + static_cast<long>(topCount + middleCount)),
        std::make_move_iterator(sorted.end()));
    ShuffleFiles(bottom, random);
    ShuffleFiles(middle, random);
    ShuffleFiles(top, random);

    files.clear();
    size_t t = 0, m = 0, b = 0;
    // The bands add up to n, so each round adds at least one entry and the loop ends. Five entries
    // split 2, 2, 1 and come out top, middle, bottom, top, middle.
    while (files.size() < n) {
        if (t < top.size()) files.push_back(std::move(top[t++]));
        if (m < middle.size()) files.push_back(std::move(middle[m++]));
        if (b < bottom.size()) files.push_back(std::move(bottom[b++]));
    }
}

}  // namespace Tintora::Remote
