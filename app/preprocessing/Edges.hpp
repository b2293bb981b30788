#pragma once
// The outline edges of a triangulation being collected: an edge offered twice (by the two
// triangles that share it) cancels out.
#include <vector>

#include "app/preprocessing/Edge.hpp"

namespace Tintora::Preprocessing {

class Edges {
public:
    std::vector<Edge> edges;

    void AddEdge(const Edge& edge);
};

}  // namespace Tintora::Preprocessing
