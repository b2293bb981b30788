/*
 * Collects joined edges into an outline and detects when it closes.
 */
#include "app/preprocessing/Contour.hpp"

namespace Tintora::Preprocessing {

bool Contour::AddEdge(const Edge& edge) {
    Edges.push_back(edge);
    // A second edge already touches the first at their joint, so only a third or later one can
    // close the outline.
    return Edges.size() >= 3 && edge.SharesEndPoint(Edges.front());
}

bool Contour::IsEdge(Engine::Vector2 a, Engine::Vector2 b) const {
    const Edge e{a, b};
    for (const Edge& x : Edges)
        if (x.Equals(e)) return true;
    return false;
}

}  // namespace Tintora::Preprocessing
