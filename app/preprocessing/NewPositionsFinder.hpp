#pragma once
// Where a layer's palette number goes: of the candidate points its triangulation gives (edge
// midpoints inside the layer, centroids and the points halfway to them), the one farthest
// from every outline of the layer; the label's size follows from that clearance. Only the
// layer's first shape is used.
#include <vector>

#include "app/coloring/Model/ByNumbers/NData.hpp"
#include "app/preprocessing/Contour.hpp"
#include "app/preprocessing/Edges.hpp"
#include "app/preprocessing/PointWithRadius.hpp"
#include "engine/vector/VectorAsset.hpp"

namespace Tintora::Preprocessing {

class NewPositionsFinder {
public:
    static constexpr int kMaxContours = 100000;
    static constexpr int kMaxPasses = 100000;

    // `id` names the layer in warnings (negative when there is none). A layer without
    // triangles gets no label (scale 0) and a warning rather than stopping the caller.
    static Coloring::NData FindLayerCenterStraight(const Engine::VectorLayer& layer, int id);

    // An outline that does not close is kept open, with a warning, once a joining pass adds
    // nothing more.
    static std::vector<Contour> FindContours(const Engine::VectorLayer& layer);
    static std::vector<PointWithRadius> FindInnerPoints(const Engine::VectorLayer& layer,
                                                        const std::vector<Contour>& contours);
    static void SetRadiuses(const std::vector<Contour>& contours, std::vector<PointWithRadius>& points);
    // The first point of the strictly largest radius. Throws std::runtime_error("Empty list")
    // for no points.
    static PointWithRadius FindMaxRadius(const std::vector<PointWithRadius>& points);
    static Coloring::NData ConvertPointWithRadiusToNdata(const PointWithRadius& point, int id);
    static bool IsInContours(const std::vector<Contour>& contours, Engine::Vector2 a, Engine::Vector2 b);
    static float FindDistanceToContour(const Contour& contour, Engine::Vector2 point);
    static float DistanceToEdge(const Edge& edge, Engine::Vector2 point);
};

}  // namespace Tintora::Preprocessing
