/*
 * Feeds integer contours to GLU and collects the triangles it reports. The callbacks have no
 * object of their own and share one Context, passed to GLU as the user pointer: vertices are
 * appended to it as contours are sent, and GLU's answers come back as indices into it. Once the
 * polygon has ended, the collected triangles are filtered, wound one way and copied into the
 * result with a compact vertex list.
 */
#include "engine/vector/Tessellator.hpp"

#include <GL/glu.h>

#include <cstdint>

namespace Engine {
namespace {
// GLU hands our vertex data back as pointers; we store index + 1 so that no vertex is null
// (the tessellator reads a null combine result as "no vertex made").
void* ToData(size_t index) { return reinterpret_cast<void*>(static_cast<uintptr_t>(index + 1)); }
// Undoes the + 1 of ToData.
uint32_t FromData(void* data) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data) - 1); }

// State of one Tessellate call. Vertex i occupies xy[2 * i] and xy[2 * i + 1], so values must be
// appended in pairs.
struct Context {
    std::vector<double> xy;  // world coordinates, two per vertex, combined vertices appended
    std::vector<uint32_t> indices;
    GLenum error = 0;
};

// The primitive type can be ignored because the edge-flag callback below limits it to plain
// triangles.
void GLAPIENTRY OnBegin(GLenum, void*) {}

// Registering an edge-flag callback makes GLU emit plain triangles only (no fans or strips).
void GLAPIENTRY OnEdgeFlag(GLboolean, void*) {}

void GLAPIENTRY OnVertex(void* vertex, void* user) { static_cast<Context*>(user)->indices.push_back(FromData(vertex)); }

// GLU calls this where edges cross or points merge and a new vertex is needed. Without it, such
// input ends in an error. The source vertices and weights are ignored because a vertex here has
// nothing but a position to blend.
void GLAPIENTRY OnCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* user) {
    Context* ctx = static_cast<Context*>(user);
    const size_t index = ctx->xy.size() / 2;
    ctx->xy.push_back(coords[0]);
    ctx->xy.push_back(coords[1]);
    *out = ToData(index);
}

// A later error overwrites an earlier one; any error makes Tessellate discard the triangles.
void GLAPIENTRY OnError(GLenum error, void* user) { static_cast<Context*>(user)->error = error; }

template <typename F>
_GLUfuncptr Callback(F* f) {
    return reinterpret_cast<_GLUfuncptr>(f);
}
}  // namespace

Triangulation Tessellator::Tessellate(const ClipperLib::Paths& paths, double unitsPerWorld, Winding winding) {
    Triangulation result;
    Context ctx;
    size_t total = 0;
    for (const ClipperLib::Path& p : paths) total += p.size();
    // Too few points for a triangle is an empty result, not an error.
    if (total < 3) return result;
    ctx.xy.reserve(total * 2 + 64);
    const double inv = 1.0 / unitsPerWorld;

    GLUtesselator* tess = gluNewTess();
    if (!tess) {
        result.error = "the tessellator could not be created";
        return result;
    }
    gluTessProperty(tess, GLU_TESS_WINDING_RULE,
                    winding == Winding::NonZero ? GLU_TESS_WINDING_NONZERO : GLU_TESS_WINDING_ODD);
    // The input is flat, so giving the normal spares GLU from working out a plane and fixes the
    // orientation.
    gluTessNormal(tess, 0, 0, 1);
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, Callback(&OnBegin));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, Callback(&OnEdgeFlag));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, Callback(&OnVertex));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, Callback(&OnCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, Callback(&OnError));

    gluTessBeginPolygon(tess, &ctx);
    for (const ClipperLib::Path& p : paths) {
        if (p.size() < 3) continue;
        gluTessBeginContour(tess);
        for (const ClipperLib::IntPoint& ip : p) {
            // GLU copies the coordinates; the array only has to live through the call.
            GLdouble c[3] = {double(ip.X) * inv, double(ip.Y) * inv, 0.0};
            // Taken before the push, so it is the number of the vertex about to be stored.
            const size_t index = ctx.xy.size() / 2;
            ctx.xy.push_back(c[0]);
            ctx.xy.push_back(c[1]);
            gluTessVertex(tess, c, ToData(index));
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);

    if (ctx.error != 0) {
        const GLubyte* text = gluErrorString(ctx.error);
        result.error =
            std::string("tessellation failed: ") + (text ? reinterpret_cast<const char*>(text) : "unknown error");
        return result;
    }

    // Keep only the vertices the triangles use, and wind every triangle counter-clockwise.
    const size_t vertexCount = ctx.xy.size() / 2;
    // Maps old vertex numbers to new ones; UINT32_MAX marks a vertex no kept triangle has used
    // yet.
    std::vector<uint32_t> remap(vertexCount, UINT32_MAX);
    result.triangles.reserve(ctx.indices.size());
    for (size_t t = 0; t + 2 < ctx.indices.size(); t += 3) {
        uint32_t i0 = ctx.indices[t], i1 = ctx.indices[t + 1], i2 = ctx.indices[t + 2];
        if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) continue;
        const double ax = ctx.xy[2 * i0], ay = ctx.xy[2 * i0 + 1];
        // Twice the signed area, negative when clockwise. For (0,0), (0,1), (1,0) it is 0 * 0 - 1
        // * 1 = -1, so the last two corners are swapped. Zero means the triangle has no area, and
        // it is dropped.
        const double cross =
            (ctx.xy[2 * i1] - ax) * (ctx.xy[2 * i2 + 1] - ay) - (ctx.xy[2 * i2] - ax) * (ctx.xy[2 * i1 + 1] - ay);
        if (cross == 0) continue;
        if (cross < 0) std::swap(i1, i2);
        for (uint32_t i : {i0, i1, i2}) {
            // The first use copies the vertex and gives it the next number, so triangles that
            // share a corner share one output vertex.
            if (remap[i] == UINT32_MAX) {
                remap[i] = static_cast<uint32_t>(result.vertices.size());
                result.vertices.emplace_back(static_cast<float>(ctx.xy[2 * i]), static_cast<float>(ctx.xy[2 * i + 1]));
            }
            result.triangles.push_back(remap[i]);
        }
    }
    return result;
}

}  // namespace Engine
