#include "engine/render/Png.hpp"

#include <climits>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/routine/MainThread.hpp"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace Engine {
namespace {

// stb's default (8) searches longer for matches: a fifth slower on previews for files under
// one percent smaller. Set once, before any thread encodes.
[[maybe_unused]] const int compressionLevel = (stbi_write_png_compression_level = 4);

// One worker, started with the first job, joined at exit.
class Encoder {
    struct Job {
        Image image;
        std::function<void(std::string)> done;
        std::function<void()> work, after;  // a job of its own instead of an encode
    };

public:
    ~Encoder() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    void Add(Image image, std::function<void(std::string)> done) { Push(Job{std::move(image), std::move(done), {}, {}}); }
    void AddWork(std::function<void()> work, std::function<void()> after) {
        Push(Job{Image{}, {}, std::move(work), std::move(after)});
    }
    void Push(Job job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            ++pending_;
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_all();
    }
    int pending() {
        std::lock_guard lock(mutex_);
        return pending_;
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return pending_ == 0; });
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping with nothing left
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            if (job.work) {
                job.work();
                if (job.after) MainThread::Post(std::move(job.after));
            } else {
                std::string png = Png::Encode(job.image);
                if (job.done) MainThread::Post([done = std::move(job.done), png = std::move(png)]() mutable {
                    done(std::move(png));
                });
            }
            lock.lock();
            if (--pending_ == 0) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    int pending_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

Encoder& TheEncoder() {
    static Encoder encoder;
    return encoder;
}

}  // namespace

std::string Png::Encode(const Image& image) {
    if (image.empty() || image.channels < 1 || image.channels > 4) return {};
    size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) *
                      static_cast<size_t>(image.channels);
    if (image.pixels.size() < expected) return {};
    std::string out;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    int ok = stbi_write_png_to_func(append, &out, image.width, image.height, image.channels, image.pixels.data(),
                                    image.width * image.channels);
    if (!ok) out.clear();
    return out;
}

bool Png::Decode(std::string_view bytes, Image& out, std::string& error) {
    out = Image{};
    if (bytes.empty()) {
        error = "no data";
        return false;
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "too large";
        return false;
    }
    int w = 0, h = 0, n = 0;
    const auto* input = reinterpret_cast<const stbi_uc*>(bytes.data());
    stbi_uc* data = stbi_load_from_memory(input, static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "unknown format";
        return false;
    }
    out.width = w;
    out.height = h;
    out.channels = 4;
    out.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

void Png::EncodeAsync(Image image, std::function<void(std::string png)> done) {
    TheEncoder().Add(std::move(image), std::move(done));
}

void Png::RunOnEncoder(std::function<void()> work, std::function<void()> done) {
    TheEncoder().AddWork(std::move(work), std::move(done));
}

int Png::pendingEncodes() { return TheEncoder().pending(); }

void Png::WaitForEncodes() { TheEncoder().Wait(); }

}  // namespace Engine
