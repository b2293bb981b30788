#pragma once
// tintora-studio's authoring commands: `edit` opens a picture in the authoring scene as a
// window of the tool (headless and scripted like the app), `prepare` runs the whole preparation
// of a folder of pictures without a window.
#include <iosfwd>
#include <string>
#include <vector>

namespace Tintora::Studio {

class StudioAuthoring {
public:
    // `args` start after the command's name.
    static int Edit(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static int Prepare(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // "{id} {name}" of the picture's collection: its folder's name is the id, the name comes
    // from the catalogue (for an XML catalogue, from "my_tags.xml" beside it); the id alone
    // when no name is known.
    static std::string CollectionNameFor(const std::string& assetPath, const std::string& catalogueFile);

    static void PrintUsage(std::ostream& os);
};

}  // namespace Tintora::Studio
