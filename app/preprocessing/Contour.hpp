#pragma once
// One outline of a layer (its outer border or a hole), edges in the order they were joined.
#include <vector>

#include "app/preprocessing/Edge.hpp"

namespace Tintora::Preprocessing {

class Contour {
public:
    std::vector<Edge> Edges;

    // Appends; true when the contour has at least 3 edges and this one meets the first.
    bool AddEdge(const Edge& edge);
    bool IsEdge(Engine::Vector2 a, Engine::Vector2 b) const;
};

}  // namespace Tintora::Preprocessing
