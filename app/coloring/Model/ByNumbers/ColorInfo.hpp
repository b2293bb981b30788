#pragma once
// One palette entry of a by-numbers picture: which of the picture's distinct fills it is (by
// first appearance) and whether its number is drawn dark on its palette button.
namespace Tintora::Coloring {

struct ColorInfo {
    int id = -1;
    bool isBlack = false;

    ColorInfo() = default;
    explicit ColorInfo(int i) : id(i) {}

    void NegateBlackState() { isBlack = !isBlack; }
    bool operator==(const ColorInfo&) const = default;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("isBlack", isBlack);
    }
};

}  // namespace Tintora::Coloring
