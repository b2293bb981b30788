/*
 * Loads the theme's colours and sizes from a config file, and paints the sprites for cards,
 * shadows, glints and list edges into white textures whose alpha carries the shape. Get loads the
 * theme on its first call and returns the same const object from then on. LoadFile reads into a
 * holder of "not given" values, then copies over the fields that hold a usable one. The rounded,
 * frame and shine sprites are shared through maps of weak pointers, so each lives as long as
 * somebody holds it, while the fade sprite is kept for good.
 */
#include "app/common/UiTheme.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/core/Configs/ConfigLoader.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Texture2D.hpp"

namespace Tintora::Common {
namespace {
// What the file holds: colours as hex strings, sizes as numbers.
struct ThemeFile {
    // An empty string or a negative number means "not given": TakeColor and TakeSize then leave
    // the theme's own value in place.
    std::string background, surface, accent, onAccent, text, textMuted, backdrop, shadow;
    float cardRadius = -1, buttonRadius = -1, shadowSoftness = -1, spacing = -1, buttonHeight = -1;
    int titleSize = -1, bodySize = -1, buttonTextSize = -1;

    // The names are what the visitor matches against the file's keys, so they must stay the same
    // as the keys in the theme file.
    template <class V>
    void Visit(V& v) {
        v("background", background);
        v("surface", surface);
        v("accent", accent);
        v("onAccent", onAccent);
        v("text", text);
        v("textMuted", textMuted);
        v("backdrop", backdrop);
        v("shadow", shadow);
        v("cardRadius", cardRadius);
        v("buttonRadius", buttonRadius);
        v("shadowSoftness", shadowSoftness);
        v("spacing", spacing);
        v("buttonHeight", buttonHeight);
        v("titleSize", titleSize);
        v("bodySize", bodySize);
        v("buttonTextSize", buttonTextSize);
    }
};

// Returns 0 to 15 for a digit in either case and -1 for any other character: '7' gives 7, 'c'
// gives 12.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A bad colour is logged and the field keeps its value, because ParseColor writes its result only
// on success.
void TakeColor(const std::string& name, const std::string& hex, Engine::Color& field) {
    if (hex.empty()) return;
    if (!UiTheme::ParseColor(hex, field)) Engine::LogError("ui_theme.json: " + name + " is not a colour: " + hex);
}

// Zero is a valid size and is stored. NaN is not less than 0, so it gets past the first test and
// is caught, like positive infinity, by the finite check.
template <class T>
void TakeSize(const std::string& name, T value, T& field) {
    if (value < 0) return;
    if (!std::isfinite(static_cast<double>(value))) {
        Engine::LogError("ui_theme.json: " + name + " is not a size");
        return;
    }
    field = value;
}
}  // namespace

bool UiTheme::ParseColor(const std::string& hex, Engine::Color& out) {
    // A hash and three or four digit pairs. With the length fixed here, hex[i + 1] below stays
    // inside the string.
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return false;
    // Alpha starts at 1, so a colour of six digits is opaque. "#FF8000" gives 1, 128 / 255 (about
    // 0.502) and 0.
    float parts[4] = {0, 0, 0, 1};
    for (size_t i = 1, k = 0; i < hex.size(); i += 2, ++k) {
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        parts[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written after all pairs have parsed, so a bad digit near the end cannot leave a half-changed
    // colour.
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

// On false no field has changed. True can still come with logged errors: each bad value leaves
// just its own field alone.
bool UiTheme::LoadFile(const std::string& path) {
    ThemeFile file;
    if (!Configs::ConfigLoader::LoadFile(path, file)) return false;
    TakeColor("background", file.background, background);
    TakeColor("surface", file.surface, surface);
    TakeColor("accent", file.accent, accent);
    TakeColor("onAccent", file.onAccent, onAccent);
    TakeColor("text", file.text, text);
    TakeColor("textMuted", file.textMuted, textMuted);
    TakeColor("backdrop", file.backdrop, backdrop);
    TakeColor("shadow", file.shadow, shadow);
    TakeSize("cardRadius", file.cardRadius, cardRadius);
    TakeSize("buttonRadius", file.buttonRadius, buttonRadius);
    TakeSize("shadowSoftness", file.shadowSoftness, shadowSoftness);
    TakeSize("spacing", file.spacing, spacing);
    TakeSize("buttonHeight", file.buttonHeight, buttonHeight);
    TakeSize("titleSize", file.titleSize, titleSize);
    TakeSize("bodySize", file.bodySize, bodySize);
    TakeSize("buttonTextSize", file.buttonTextSize, buttonTextSize);
    return true;
}

const UiTheme& UiTheme::Get() {
    // A local static is initialised once, even if threads race to the first call. The result of
    // LoadFile needs no check, since a failure leaves the defaults in t.
    static const UiTheme theme = [] {
        UiTheme t;
        t.LoadFile(Configs::ConfigLoader::ConfigPath("ui_theme.json"));
        return t;
    }();
    return theme;
}

namespace {

// A sliced square whose corners are rounded by `radius`, with `softness` pixels of soft edge:
// white inside the rounded shape, or, `outside`, white only beyond it (a frame that rounds the
// corners of what lies under it).
std::shared_ptr<Engine::Texture2D> CornerTexture(float radius, float softness, bool outside) {
    // Rounding up keeps the whole curve within the corner, and the two extra pixels are the middle
    // that slicing stretches. A radius of 26 gives a square of 54.
    const int corner = static_cast<int>(std::ceil(radius));
    const int size = corner * 2 + 2;
    Engine::Image image;
    image.width = size;
    image.height = size;
    image.channels = 4;
    image.pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 255);
    // Where the corner arcs have their centres on each axis: 26 and 28 for a radius of 26.
    const float centreLo = radius, centreHi = static_cast<float>(size) - radius;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // How far the pixel's centre lies beyond the nearer arc centre, 0 between the two.
            // Along the straight sides one of them is 0, so the same formula serves sides and
            // corners.
            float dx = std::max({centreLo - px, px - centreHi, 0.0f});
            float dy = std::max({centreLo - py, py - centreHi, 0.0f});
            // Distance inside the edge of the rounded shape.
            float inside = radius - std::sqrt(dx * dx + dy * dy);
            // Alpha climbs from 0 at the edge to 1 at `softness` pixels inside it: with a softness
            // of 14, a pixel 7 inside gets 0.5.
            float a = std::clamp(inside / softness, 0.0f, 1.0f);
            // Eases both ends of a wide ramp, so a shadow shows no visible start or stop: 0.25
            // becomes about 0.16. A crisp edge stays linear.
            if (softness > 1.0f) a = a * a * (3.0f - 2.0f * a);
            if (outside) a = 1.0f - a;
            // Only the alpha byte changes. Colour stays white even in clear pixels, so bilinear
            // filtering brings no dark fringe to the edge.
            image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4 + 3] =
                static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    }
    return Engine::Texture2D::FromImage(image);
}

// Null when the texture cannot be made. Corner and size must be computed just as in CornerTexture:
// the border is cut at `corner`, and a smaller one would stretch part of the curve.
std::shared_ptr<Engine::Sprite> CornerSprite(float radius, float softness, bool outside, const std::string& name) {
    auto texture = CornerTexture(radius, softness, outside);
    if (!texture) return nullptr;
    const int corner = static_cast<int>(std::ceil(radius));
    const int size = corner * 2 + 2;
    texture->SetName(name + " " + std::to_string(corner));
    texture->SetFilterMode(Engine::FilterMode::Bilinear);
    // Only drawn; made again should a new GL context need it.
    texture->MakeNoLongerReadable([radius, softness, outside] { return CornerTexture(radius, softness, outside); });
    const auto border = static_cast<float>(corner);
    return Engine::Sprite::Create(texture, Engine::Rect{0, 0, static_cast<float>(size), static_cast<float>(size)},
                                  {0.5f, 0.5f}, 100.0f, {border, border, border, border});
}

}  // namespace

std::shared_ptr<Engine::Sprite> UiTheme::RoundedSprite(float radius, float softness) {
    // The radius is clamped first, as the next clamp needs an upper bound of at least 1. The limit
    // of 256 keeps the texture within 514 pixels a side, and a softness no larger than the radius
    // lets the middle reach full alpha. Clamping before the lookup also makes radius 300 and 256
    // share one sprite.
    radius = std::clamp(radius, 1.0f, 256.0f);
    softness = std::clamp(softness, 1.0f, radius);
    // Screens ask for the same few shapes hundreds of times; make each once while it is in use.
    static std::map<std::pair<float, float>, std::weak_ptr<Engine::Sprite>> made;
    // A new or expired slot locks to null and the sprite is built again; a failed build leaves the
    // slot empty, so the next call retries.
    std::weak_ptr<Engine::Sprite>& slot = made[{radius, softness}];
    if (auto sprite = slot.lock()) return sprite;
    auto sprite = CornerSprite(radius, softness, false, "rounded");
    slot = sprite;
    return sprite;
}

std::shared_ptr<Engine::Sprite> UiTheme::CornerFrameSprite(float radius) {
    radius = std::clamp(radius, 1.0f, 256.0f);
    static std::map<float, std::weak_ptr<Engine::Sprite>> made;
    // The radius alone is the key, since the frame's edge has a fixed softness of 1.
    std::weak_ptr<Engine::Sprite>& slot = made[radius];
    if (auto sprite = slot.lock()) return sprite;
    auto sprite = CornerSprite(radius, 1.0f, true, "corner frame");
    slot = sprite;
    return sprite;
}

std::shared_ptr<Engine::Sprite> UiTheme::ShineSprite(float bandWidth) {
    // The lower bound also keeps the half widths above zero, which `band` divides by.
    bandWidth = std::clamp(bandWidth, 0.01f, 0.5f);
    static std::map<float, std::weak_ptr<Engine::Sprite>> made;
    std::weak_ptr<Engine::Sprite>& slot = made[bandWidth];
    if (auto sprite = slot.lock()) return sprite;
    constexpr int size = 256;
    const float side = static_cast<float>(size);
    // Soft to the edges: full in the middle, nothing at `half` from it.
    auto band = [](float d, float half) {
        const float t = std::clamp(1.0f - std::abs(d) / half, 0.0f, 1.0f);
        return t * t * (3.0f - 2.0f * t);
    };
    // At the default width of 0.11 the main band reaches 14.08 pixels to each side. The trail is
    // centred near -29.6 and reaches about 4.5 pixels to each side, so a clear gap remains between
    // the two.
    const float mainHalf = bandWidth * 0.5f * side;
    const float trailHalf = mainHalf * 0.32f;
    const float trailAt = -mainHalf * 2.1f;
    Engine::Image image;
    image.width = size;
    image.height = size;
    image.channels = 4;
    image.pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Image rows run top down: the rising diagonal is x + y = side; negative is above it.
            const float along = (static_cast<float>(x) + static_cast<float>(y) + 1.0f - side) * 0.70710678f;
            // `along` is the distance in pixels from the diagonal, with the + 1 accounting for
            // pixel centres. Taking the larger band keeps alpha within 1; the trail peaks at 0.55.
            const float a = std::max(band(along, mainHalf), 0.55f * band(along - trailAt, trailHalf));
            image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4 + 3] =
                static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    }
    auto texture = Engine::Texture2D::FromImage(image);
    if (!texture) return nullptr;
    texture->SetName("shine");
    texture->SetFilterMode(Engine::FilterMode::Bilinear);
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect{0, 0, side, side});
    slot = sprite;
    return sprite;
}

std::shared_ptr<Engine::Sprite> UiTheme::FadeSprite() {
    // A strong pointer, so the sprite is never rebuilt once made. After a failure it stays empty
    // and the next call tries again.
    static std::shared_ptr<Engine::Sprite> slot;
    if (slot) return slot;
    constexpr int height = 64;
    Engine::Image image;
    // One column is enough, as alpha changes only from row to row.
    image.width = 1;
    image.height = height;
    image.channels = 4;
    image.pixels.assign(static_cast<size_t>(height) * 4, 255);
    for (int y = 0; y < height; ++y) {
        // Image rows run top down; eased so the list thins out before it is gone.
        const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        // The top row rounds to alpha 0 and the bottom row to 255, so neither end shows a step.
        image.pixels[static_cast<size_t>(y) * 4 + 3] =
            static_cast<uint8_t>(std::lround(t * t * (3.0f - 2.0f * t) * 255.0f));
    }
    auto texture = Engine::Texture2D::FromImage(image);
    if (!texture) return nullptr;
    texture->SetName("fade");
    texture->SetFilterMode(Engine::FilterMode::Bilinear);
    slot = Engine::Sprite::Create(texture, Engine::Rect{0, 0, 1.0f, static_cast<float>(height)});
    return slot;
}

}  // namespace Tintora::Common
