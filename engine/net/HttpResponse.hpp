#pragma once
// What a finished request hands to its caller on the main thread.
#include <cstdint>
#include <string>

#include "engine/render/Image.hpp"

namespace Engine {

enum class HttpResult {
    InProgress,
    Success,
    ConnectionError,      // no answer: refused, closed, timed out, name not resolved, TLS failure
    ProtocolError,        // an answer with an HTTP error status (400 and up), or too many redirects
    DataProcessingError,  // the answer arrived but could not be used: over the size cap, not an image, not writable
};

const char* ToString(HttpResult result);

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    long status = 0;    // HTTP status of the last answer; 0 when there was none (and for file://)
    std::string error;  // set whenever result is not Success
    std::string url;    // the address asked for
    std::string body;   // the answer's bytes (empty for downloads to a file)
    uint64_t receivedBytes = 0;
    Image image;  // texture requests: RGBA8, rows top to bottom

    bool ok() const { return result == HttpResult::Success; }
};

}  // namespace Engine
