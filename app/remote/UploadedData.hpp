#pragma once
// A community list answer: the publications in server order until reordered.
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/remote/UploadedFile.hpp"

namespace Tintora::Remote {

class UploadedData {
public:
    std::vector<UploadedFile> files;

    // Reads {"files":[{"url","likes","dislikes"},...]}. False with `error` set when the text is
    // not such an object. Entries whose address is not http(s) are dropped, and at most
    // `maxFiles` are kept, so that a server list never reaches a local file nor floods a page.
    static bool Parse(std::string_view body, UploadedData& out, std::string& error, size_t maxFiles = 500);
    // An absolute http:// or https:// address with a host and no byte that needs escaping.
    static bool IsServerUrl(std::string_view url);

    // Highest likes first, cut into three bands, each band shuffled, then dealt out in turn
    // top, middle, bottom, so that every stretch of the page mixes popular and fresh ones.
    void SortFilesBy3();
    void SortFilesBy3(std::mt19937& random);
    static void ShuffleFiles(std::vector<UploadedFile>& list);
    static void ShuffleFiles(std::vector<UploadedFile>& list, std::mt19937& random);

    template <class V>
    void Visit(V& v) {
        v("files", files);
    }
};

}  // namespace Tintora::Remote
