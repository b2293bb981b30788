#pragma once
// What reading a record from text gave: tells "does not parse" apart from "parses to nothing".
#include <string>
#include <utility>

namespace Engine {

enum class ParseStatus {
    Ok,          // read; fields absent from the text kept their values
    Empty,       // empty text, null or an empty record: nothing was read, the record is untouched
    ParseError,  // not well-formed, or not the expected shape; `error` says why
};

struct ParseResult {
    ParseStatus status = ParseStatus::Ok;
    std::string error;

    bool ok() const { return status == ParseStatus::Ok; }
    explicit operator bool() const { return ok(); }
    static ParseResult Ok() { return {}; }
    static ParseResult Empty() { return {ParseStatus::Empty, {}}; }
    static ParseResult Error(std::string text) { return {ParseStatus::ParseError, std::move(text)}; }
};

}  // namespace Engine
