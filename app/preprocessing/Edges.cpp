/*
 * Keeps unpaired edges by searching the list for an equal one.
 */
#include "app/preprocessing/Edges.hpp"

namespace Tintora::Preprocessing {

void Edges::AddEdge(const Edge& edge) {
    for (size_t i = 0; i < edges.size(); ++i)
        if (edges[i].Equals(edge)) {
            // Neither copy stays, so a third equal edge would be stored again.
            edges.erase(edges.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    edges.push_back(edge);
}

}  // namespace Tintora::Preprocessing
