/*
 * Renders a vector asset, with an optional raster front over it, into an image in memory through
 * OpenGL. Arguments, canvas and front are checked first; then the shapes' colours go into a colour
 * texture, and mesh and front are drawn into an offscreen target k times the output size. The
 * pixels are read back and averaged down by Downsample, which also flips the rows. It needs a
 * current GL context on the calling thread, and failures come back as text in `error`.
 */
#include "engine/vector/RenderAssetToImage.hpp"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/DistanceFieldShader.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/vector/RasterFrontSprite.hpp"
#include "engine/vector/VectorColorTexture.hpp"
#include "engine/vector/VectorRenderer.hpp"

namespace Engine {
namespace {

constexpr int kMaxSize = 8192;

// Each step can be undone, so different inputs never collide. Zero maps to zero, and
// RandomLayerColor therefore adds a constant to the layer number before mixing it.
uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Hue is a fraction of a turn. For h = 0.5, s = v = 1: hp = 3, c = 1, x = 1, m = 0, and case 3
// gives cyan. The modulo wraps h = 1 back to red.
Color32 FromHsv(float h, float s, float v) {
    const float c = v * s, hp = h * 6.0f, x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f)), m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hp) % 6) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return Color32(Color(r + m, g + m, b + m, 1.0f));
}

// The pivot is a fraction of the size and lands on the origin: a 10 by 5 sprite with pivot 0.5,
// 0.5 spans -5..5 and -2.5..2.5.
Mesh SpriteQuad(const Sprite& sprite) {
    const Vector2 size = sprite.size(), pivot = sprite.pivot();
    const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
    Mesh quad;
    quad.SetVertices({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
    quad.SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    quad.SetTriangles({0, 1, 2, 0, 2, 3});
    return quad;
}

// Averages k x k blocks of the RGBA read-back (rows bottom to top) into the output image
// (rows top to bottom). On a transparent background colours were blended onto black, so they
// are premultiplied: sum them as they are and divide by the coverage.
Image Downsample(const std::vector<uint8_t>& rgba, int width, int height, int k, bool transparent) {
    Image out;
    out.width = width;
    out.height = height;
    out.channels = transparent ? 4 : 3;
    out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(out.channels));
    const size_t srcRow = static_cast<size_t>(width) * static_cast<size_t>(k) * 4;
    const float n = static_cast<float>(k * k);
    for (int y = 0; y < height; ++y) {
        // First source row of the block, counted from the bottom. With height 100 and k = 2,
        // output row 0 averages source rows 198 and 199.
        const int sy = (height - 1 - y) * k;
        uint8_t* dst = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * out.channels;
        for (int x = 0; x < width; ++x, dst += out.channels) {
            float sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < k; ++j) {
                const uint8_t* p = rgba.data() + static_cast<size_t>(sy + j) * srcRow + static_cast<size_t>(x) * k * 4;
                for (int i = 0; i < k; ++i, p += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
            }
            if (!transparent) {
                for (int c = 0; c < 3; ++c) dst[c] = static_cast<uint8_t>(std::lround(sum[c] / n));
            } else {
                // Dividing by summed alpha undoes the premultiplication. If one of four samples is
                // opaque red, red is 255 * 255 / 255 = 255 and alpha is 255 / 4, rounded to 64, so
                // edges don't darken. The cap at 255 catches colour sums that rounding left above
                // the alpha sum, and zero coverage gives black without dividing.
                const float a = sum[3];
                for (int c = 0; c < 3; ++c)
                    dst[c] = a > 0 ? static_cast<uint8_t>(std::min(255L, std::lround(sum[c] * 255.0f / a))) : 0;
                dst[3] = static_cast<uint8_t>(std::lround(a / n));
            }
        }
    }
    return out;
}

}  // namespace

// Matches exact lower-case words; on any other text `mode` keeps its value.
bool ParseVectorColorsMode(std::string_view text, VectorColorsMode& mode) {
    if (text == "original")
        mode = VectorColorsMode::Original;
    else if (text == "white")
        mode = VectorColorsMode::White;
    else if (text == "random")
        mode = VectorColorsMode::Random;
    else
        return false;
    return true;
}

// One hash supplies all three parts: the low 16 bits the hue, the next 8 the saturation (0.45 to
// 0.9), the top 8 the value (0.75 to 1). The same seed and layer always give the same colour.
Color32 RandomLayerColor(uint32_t seed, int layer) {
    const uint32_t h = Mix(seed * 0x9e3779b9U ^ Mix(static_cast<uint32_t>(layer) + 0x632be5abU));
    const float hue = static_cast<float>(h & 0xffffU) / 65536.0f;
    const float sat = 0.45f + 0.45f * static_cast<float>((h >> 16) & 0xffU) / 255.0f;
    const float val = 0.75f + 0.25f * static_cast<float>(h >> 24) / 255.0f;
    return FromHsv(hue, sat, val);
}

AssetImageResult RenderAssetToImage(const VectorAsset& asset, const std::string& rasterFrontPath, int sizePx,
                                    VectorColorsMode colors, const AssetImageOptions& options) {
    AssetImageResult result;
    if (!SDL_GL_GetCurrentContext()) {
        result.error = "no OpenGL context to render the picture in";
        return result;
    }
    if (sizePx < 1 || sizePx > kMaxSize) {
        result.error = "image size " + std::to_string(sizePx) + " is outside 1.." + std::to_string(kMaxSize);
        return result;
    }
    const Rect canvas = asset.canvas;
    // Written as a negated comparison so that NaN is refused too; infinity needs its own test.
    if (!(canvas.width > 0.0f) || !(canvas.height > 0.0f) || !std::isfinite(canvas.width) ||
        !std::isfinite(canvas.height)) {
        result.error = "the picture's canvas is empty";
        return result;
    }
    // The longer side gets `sizePx`: a 200 by 100 canvas at 1000 gives 1000x500. The shorter side
    // is held to at least one pixel, as a very thin canvas would round to 0.
    const bool wide = canvas.width >= canvas.height;
    const float aspect = canvas.height / canvas.width;
    const int width = wide ? sizePx : std::max(1, static_cast<int>(std::lround(sizePx / aspect)));
    const int height = wide ? std::max(1, static_cast<int>(std::lround(sizePx * aspect))) : sizePx;

    // Loaded before the GL state below is saved and changed, so these early returns have nothing
    // to restore.
    RasterFrontSprite front;
    if (!rasterFrontPath.empty()) {
        front = LoadRasterFrontSprite(rasterFrontPath);
        if (!front) {
            result.error = front.error;
            return result;
        }
        if (front.isDistanceField && !DistanceFieldShader::EnsureShader(*front.material)) {
            result.error = "the distance-field shader is not available";
            return result;
        }
    }

    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Supersampling drops until the target fits the renderbuffer limit: 8192 pixels at 4 under a
    // limit of 16384 goes to 3, then 2. If the query wrote nothing, `maxSize` is still 0 and k
    // ends at 1.
    int k = std::clamp(options.supersample, 1, 4);
    while (k > 1 && std::max(width, height) * k > maxSize) --k;

    // Colours per shape entry, in the asset's order.
    int entries = 0;
    for (const VectorLayer& layer : asset.layers) entries += static_cast<int>(layer.shapes.size());
    VectorColorTexture colorTexture(entries);
    int entry = 0;
    for (size_t i = 0; i < asset.layers.size(); ++i)
        for (const VectorShape& shape : asset.layers[i].shapes) {
            // `entry` runs on across layers, one slot per shape, while the random colour depends
            // on the layer index, so the shapes of one layer share it.
            Color32 c = shape.fill;
            if (colors == VectorColorsMode::White)
                c = Color32(255, 255, 255, 255);
            else if (colors == VectorColorsMode::Random)
                c = RandomLayerColor(options.seed, static_cast<int>(i));
            colorTexture.Set(entry++, c);
        }
    std::shared_ptr<Mesh> mesh = VectorRenderer::BuildMesh(asset);
    const std::shared_ptr<Material>& fill = VectorRenderer::defaultMaterial();

    RenderTexture target(width * k, height * k);
    const GLuint framebuffer = target.framebuffer();
    if (!framebuffer) {
        result.error =
            "cannot make a " + std::to_string(width * k) + "x" + std::to_string(height * k) + " render target";
        return result;
    }
    // Saved after the last early return before drawing, and put back right after the read-back.
    GLint previousFramebuffer = 0, previousViewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    const GLboolean scissorWasOn = glIsEnabled(GL_SCISSOR_TEST);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width * k, height * k);
    // Both the scissor box and the colour mask limit glClear, so a leftover setting would leave
    // parts of the target uncleared.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (options.transparentBackground)
        glClearColor(0, 0, 0, 0);
    else
        glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Graphics::SetDrawState();

    // The canvas rectangle fills the target exactly, with y upwards; both meshes lie within its
    // depth range.
    const Matrix4x4 viewProjection =
        Matrix4x4::Ortho(canvas.xMin(), canvas.xMax(), canvas.yMin(), canvas.yMax(), -1, 1);
    const Matrix4x4 identity;
    if (mesh->indexCount() > 0 && fill->shader())
        Graphics::DrawMeshNow(*mesh, *fill, identity, viewProjection, &colorTexture);
    // Drawn after the fills so that it blends over them; there is no sprite when no front path was
    // given.
    if (front.sprite) {
        Mesh quad = SpriteQuad(*front.sprite);
        Graphics::DrawMeshNow(quad, *front.material, identity, viewProjection, front.sprite->texture().get());
    }

    // Multiplied as size_t: at 32768 pixels a side the byte count is 2^32, past a 32-bit int.
    std::vector<uint8_t> rgba(static_cast<size_t>(width * k) * static_cast<size_t>(height * k) * 4);
    // RGBA rows are multiples of 4 bytes, so this alignment adds no padding. Under 8, a row of 3
    // pixels would take 16 bytes instead of 12 and break Downsample's row arithmetic.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Clears errors left by earlier calls, so that the check after glReadPixels speaks for that
    // call alone.
    while (glGetError() != GL_NO_ERROR) {}
    glReadPixels(0, 0, width * k, height * k, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const bool readOk = glGetError() == GL_NO_ERROR;

    // Restored before `readOk` is tested, so a failed read also leaves the caller's framebuffer,
    // viewport and scissor test as they were.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    if (scissorWasOn) glEnable(GL_SCISSOR_TEST);
    if (!readOk) {
        result.error = "cannot read the rendered picture back";
        return result;
    }
    result.image = Downsample(rgba, width, height, k, options.transparentBackground);
    return result;
}

}  // namespace Engine
