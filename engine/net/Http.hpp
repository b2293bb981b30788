#pragma once
// The HTTP client. Transfers run on one worker thread; every callback runs on the main thread at
// the start of a frame, exactly once, unless the request was aborted first. Call from the main
// thread only. Callbacks must not hold raw pointers to scene objects: capture a Ref and check it.
// A space in an address is sent as "%20" (local paths in file:// addresses).
//
//     Http::Get(MakeUrl(host, "/list?q=" + EscapeURL(q)), [self = Ref(this)](const HttpResponse& r) {
//         if (!self) return;
//         r.ok() ? self->Show(r.body) : self->Fail(r.error);
//     }, {.timeoutSeconds = 4});
#include <functional>
#include <string>

#include "engine/net/HttpForm.hpp"
#include "engine/net/HttpHandle.hpp"
#include "engine/net/HttpOptions.hpp"
#include "engine/net/HttpResponse.hpp"

namespace Engine {

class Http {
public:
    using Callback = std::function<void(HttpResponse&&)>;

    static HttpHandle Get(const std::string& url, Callback done, const HttpOptions& options = {});
    // multipart/form-data with the form's parts in order.
    static HttpHandle Post(const std::string& url, HttpForm form, Callback done, const HttpOptions& options = {});
    // Streams the answer into a temporary file beside `path` and renames it over `path` only when
    // the whole answer arrived; a failure leaves an existing file untouched. Missing folders are made.
    static HttpHandle Download(const std::string& url, const std::string& path, Callback done,
                               const HttpOptions& options = {});
    // Fetches and decodes an image (http, https or file://) off the main thread into
    // HttpResponse::image; the raw bytes stay in body.
    static HttpHandle GetTexture(const std::string& url, Callback done, const HttpOptions& options = {});

    // Requests started and neither delivered nor aborted.
    static int pendingCount();
    // Aborts everything in flight and joins the worker; the next request starts a new one.
    static void Shutdown();
};

}  // namespace Engine
