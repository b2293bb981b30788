/*
 * Moves a free-mode record between memory and disk. Saving prints the text and replaces the file;
 * loading tries the fast fixed-layout reader, then the general JSON parser, and validates the
 * indices of what came out. A record that fails is moved aside so the picture can start again.
 */
#include "app/coloring/Model/FreeMode/FreeModeStateFile.hpp"

#include <filesystem>
#include <system_error>

#include "app/coloring/Model/FreeMode/FreeModeStateText.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/JsonSerializer.hpp"

namespace Tintora::Coloring {

namespace fs = std::filesystem;

std::string FreeModeStateFile::ToText(const FreeModePreservationData& data) { return FreeModeStateText::Write(data); }

Engine::FileResult FreeModeStateFile::Save(const std::string& path, const FreeModePreservationData& data) {
    // The error_code overload keeps a folder failure from throwing; the result comes from the
    // write alone.
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    Engine::FileResult result = Engine::AtomicWrite(path, ToText(data));
    if (!result) Engine::LogError("Free-mode state not saved: " + result.error);
    return result;
}

std::optional<FreeModePreservationData> FreeModeStateFile::Load(const std::string& path, bool* unreadable) {
    if (unreadable) *unreadable = false;
    Engine::FileData file = Engine::ReadFile(path);
    // Tested before the general failure, because a picture without a saved state is no error and
    // is not logged.
    if (file.notFound) return std::nullopt;
    if (!file) {
        if (unreadable) *unreadable = true;
        Engine::LogError("Free-mode state not read: " + file.error + "; the file is kept and not written over");
        return std::nullopt;
    }
    FreeModePreservationData data;
    Engine::ParseResult parsed;
    // The file as this app writes it reads directly; anything else goes through the serializer.
    if (!FreeModeStateText::Read(*file.bytes, data)) {
        // Read fills the record as it goes, so a refused text can leave it half filled; the parser
        // must start from a new one.
        data = FreeModePreservationData();
        parsed = Engine::FromJsonStringStrict(*file.bytes, data);
    }
    std::string problem;
    if (parsed.status == Engine::ParseStatus::ParseError)
        problem = parsed.error;
    else if (parsed.status == Engine::ParseStatus::Empty)
        problem = "it holds no record";
    else
        problem = data.Validate();
    if (problem.empty()) return data;

    // Kept for a person to look at; the next save writes a fresh file in its place.
    const std::string aside = path + ".bad";
    std::error_code ec;
    // Renaming replaces an earlier .bad file of the same picture, so one damaged copy is kept at
    // most. The unreadable flag stays false here, which leaves the caller free to save.
    fs::rename(path, aside, ec);
    if (ec)
        Engine::LogError("Free-mode state file '" + path + "' is damaged (" + problem +
                         ") and could not be moved aside: " + ec.message() + "; the picture opens fresh");
    else
        Engine::LogError("Free-mode state file '" + path + "' is damaged (" + problem + "); kept as '" + aside +
                         "', the picture opens fresh");
    return std::nullopt;
}

}  // namespace Tintora::Coloring
