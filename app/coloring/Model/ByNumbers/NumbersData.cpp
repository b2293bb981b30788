/*
 * Turns number labels and palette info into JSON files and back. Loading reads the file, parses
 * into a local object and moves that into the caller's object when the status is Ok, so a failed
 * or empty load leaves the caller's data as it was. Saving makes the whole text first and hands it
 * to one atomic write.
 */
#include "app/coloring/Model/ByNumbers/NumbersData.hpp"

#include <cmath>

#include "engine/storage/JsonSerializer.hpp"

namespace Tintora::Coloring {

namespace {

// Shared path for records that need no clean-up after parsing. The word in what goes into the
// error text, to tell which kind of file failed.
template <class T>
Engine::ParseResult LoadRecord(const std::string& path, T& out, const char* what) {
    Engine::FileData file = Engine::ReadFile(path);
    if (!file) {
        // A missing file is a normal state and carries no error text; other read failures pass
        // theirs on.
        if (file.notFound) return Engine::ParseResult::Empty();
        return Engine::ParseResult::Error(file.error);
    }
    T read;
    Engine::ParseResult r = Engine::FromJsonString(*file.bytes, read);
    if (r.status == Engine::ParseStatus::ParseError) {
        r.error = std::string(what) + " " + path + " does not parse: " + r.error;
        return r;
    }
    if (r.status == Engine::ParseStatus::Ok) out = std::move(read);
    return r;
}

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

std::string NumbersData::ToJsonText() const { return Engine::ToJsonString(*this); }

Engine::ParseResult NumbersData::FromJsonText(std::string_view text) {
    NumbersData read;
    Engine::ParseResult r = Engine::FromJsonString(text, read);
    // Empty returns here as well, so the current labels are replaced after a full parse and not
    // before.
    if (r.status != Engine::ParseStatus::Ok) return r;
    for (NData& d : read.data) {
        d.position = {Finite(d.position.x), Finite(d.position.y)};
        d.scale = Finite(d.scale);
    }
    *this = std::move(read);
    return r;
}

Engine::ParseResult NumbersFiles::LoadNumbers(const std::string& path, NumbersData& out) {
    Engine::FileData file = Engine::ReadFile(path);
    if (!file) {
        if (file.notFound) return Engine::ParseResult::Empty();
        return Engine::ParseResult::Error(file.error);
    }
    NumbersData read;
    Engine::ParseResult r = read.FromJsonText(*file.bytes);
    // The path is added here because FromJsonText sees just the text and cannot name the file.
    if (r.status == Engine::ParseStatus::ParseError) {
        r.error = "numbers file " + path + " does not parse: " + r.error;
        return r;
    }
    if (r.status == Engine::ParseStatus::Ok) out = std::move(read);
    return r;
}

Engine::ParseResult NumbersFiles::LoadPaletteInfo(const std::string& path, ByNumbersPaletteColors& out) {
    return LoadRecord(path, out, "palette-info file");
}

Engine::FileResult NumbersFiles::SaveNumbers(const std::string& path, const NumbersData& data) {
    return Engine::AtomicWrite(path, data.ToJsonText());
}

Engine::FileResult NumbersFiles::SavePaletteInfo(const std::string& path, const ByNumbersPaletteColors& info) {
    return Engine::AtomicWrite(path, Engine::ToJsonString(info));
}

}  // namespace Tintora::Coloring
