/*
 * Keeps the coloured flags parallel to the inherited tap lists and carries them through JSON and
 * the state file. Load reads the file and passes its text to FromJsonText, which replaces the
 * object only after a successful parse.
 */
#include "app/coloring/Model/ByNumbers/ByNumbersPreservationData.hpp"

#include <algorithm>

#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/storage/FileIO.hpp"
#include "engine/storage/JsonSerializer.hpp"

namespace Tintora::Coloring {

ByNumbersPreservationData::ByNumbersPreservationData(int version, int layersCount) : apiVersion(version) {
    // A negative count becomes 0, as its cast to size_t would ask for a huge allocation.
    const size_t n = static_cast<size_t>(std::max(layersCount, 0));
    tapId.assign(n, -1);
    tapPosition.assign(n, Engine::Vector2());
    layersState.assign(n, false);
}

void ByNumbersPreservationData::MarkAsColored(int layerId, Engine::Vector2 position, int id) {
    if (layerId < 0 || layerId >= static_cast<int>(layersState.size())) return;
    layersState[static_cast<size_t>(layerId)] = true;
    ColoringPreservationData::MarkAsColored(layerId, position, id);
}

bool ByNumbersPreservationData::IsEmpty() const {
    for (bool s : layersState)
        if (s) return false;
    return true;
}

bool ByNumbersPreservationData::IsFinished() const {
    for (bool s : layersState)
        if (!s) return false;
    return true;
}

std::string ByNumbersPreservationData::ToJsonText() const { return Engine::ToJsonString(*this); }

Engine::ParseResult ByNumbersPreservationData::FromJsonText(std::string_view text) {
    // Parsing goes into a separate object, so a failed parse leaves this one unchanged.
    ByNumbersPreservationData read;
    Engine::ParseResult r = Engine::FromJsonString(text, read);
    if (r.status != Engine::ParseStatus::Ok) return r;
    // The flags decide the length: shorter tap lists are padded and longer ones cut.
    const size_t n = read.layersState.size();
    read.tapId.resize(n, -1);
    read.tapPosition.resize(n, Engine::Vector2());
    // The counter is not among the visited fields, so it is rebuilt from the tap ids; ids 0, 1 and
    // 2 make the next one 3.
    read.GetMaxTapId();
    *this = std::move(read);
    return r;
}

std::optional<ByNumbersPreservationData> ByNumbersPreservationData::Load(const std::string& path) {
    Engine::FileData file = Engine::ReadFile(path);
    // A missing file is reported as none without a log entry, unlike a read error, which is logged
    // and leaves the file in place.
    if (file.notFound) return std::nullopt;
    if (!file) {
        Engine::LogError("By-numbers state not read: " + file.error);
        return std::nullopt;
    }
    ByNumbersPreservationData data;
    Engine::ParseResult parsed = data.FromJsonText(*file.bytes);
    if (parsed.ok()) return data;
    const std::string problem = parsed.status == Engine::ParseStatus::Empty ? "it holds no record" : parsed.error;
    std::error_code ec;
    // The error_code overload does not throw, so a failed rename only alters the logged message
    // and the result is still none.
    std::filesystem::rename(path, path + ".bad", ec);
    Engine::LogError("By-numbers state file '" + path + "' is damaged (" + problem + ")" +
                     (ec ? "; it could not be moved aside: " + ec.message() : "; kept as '" + path + ".bad'"));
    return std::nullopt;
}

}  // namespace Tintora::Coloring
