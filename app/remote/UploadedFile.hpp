#pragma once
// One publication of a community list answer.
#include <climits>
#include <string>

namespace Tintora::Remote {

class UploadedFile {
public:
    // Shown by the community dialogs as an unknown count.
    static constexpr int UnknownLikes = INT_MIN;

    std::string url;
    std::string likes;
    std::string dislikes;

    const std::string& GetUrl() const { return url; }
    // `likes` as a 32-bit integer; UnknownLikes when it is not one.
    int GetLikes() const;
    int GetRating() const { return GetLikes(); }
    int rating() const { return GetLikes(); }
    int GetDislikes() const { return 0; }
    // The last "/" segment holding "_color"; empty when none does.
    std::string GetPictureId() const;
    // The last "/" segment holding ".png", cut before its last "." when asked; empty when none.
    std::string GetFileName(bool removeExtension) const;

    // Rules shared with the items and cells that hold a publication's address.
    static std::string PictureIdOf(const std::string& url);
    static std::string FileNameOf(const std::string& url, bool removeExtension);
    // Decimal text of a 32-bit signed integer, nothing else; UnknownLikes otherwise.
    static int ParseCount(const std::string& text);

    template <class V>
    void Visit(V& v) {
        v("url", url);
        v("likes", likes);
        v("dislikes", dislikes);
    }
};

}  // namespace Tintora::Remote
