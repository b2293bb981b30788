/*
 * Turns SVG text into coloured, tessellated regions plus one distance field for the ink. Ids are
 * indexed and the canvas is fixed first; then the tree is walked with transform and style handed
 * down from parent to child, and each painted fill or stroke is queued as polygons in painting
 * order. After the walk the queue is cut so that an item keeps what nothing later covers, and the
 * pieces become layers or line art. The steps share the importer's state and depend on that order.
 * An error stops the work and empties the result, while warnings let the import go on.
 */
#include "engine/vector/SvgImport.hpp"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <ranges>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include <pugixml.hpp>

#include "engine/storage/FileIO.hpp"
#include "engine/vector/DistanceField.hpp"
#include "engine/vector/PathFlattener.hpp"
#include "engine/vector/PolygonOps.hpp"
#include "engine/vector/SdfPng.hpp"
#include "engine/vector/SvgPathParser.hpp"
#include "engine/vector/SvgValues.hpp"
#include "engine/vector/Tessellator.hpp"

namespace Engine {
namespace {
namespace V = SvgValues;
using ClipperLib::Paths;
using FillRule = PolygonOps::FillRule;
using LineCap = PolygonOps::LineCap;
using LineJoin = PolygonOps::LineJoin;

// Walk calls itself once per level, so this also bounds the stack a deeply nested document can
// use.
constexpr int kMaxDepth = 256;       // element nesting we follow
constexpr int kMaxUseDepth = 32;     // nested use references we follow
constexpr int kMaxElements = 50000;  // elements drawn, counting every use; guards against use bombs
constexpr size_t kMaxWarnings = 50;
constexpr float kRegionDepth = 0;  // regions never overlap, so they share one depth

// Current stands for the keyword currentColor and stays unresolved until Shape paints. An
// inherited currentColor therefore takes the `color` of the shape itself, and the order in which
// the two properties are read does not matter.
struct Paint {
    enum class Kind { None, Color, Current } kind = Kind::None;
    Color32 color{0, 0, 0, 255};
};

// The computed values of one element; a child starts from a copy of its parent's. The defaults are
// what the root inherits: black fill and no stroke, so a bare path comes out solid black.
// strokeWidth is in the element's own units and is scaled only in Shape.
struct Style {
    Paint fill{Paint::Kind::Color, Color32(0, 0, 0, 255)};
    Paint stroke;
    double fillOpacity = 1, strokeOpacity = 1;
    double opacity = 1;  // product of the element's and its ancestors' opacity
    double strokeWidth = 1, miterLimit = 4;
    LineJoin join = LineJoin::Miter;
    LineCap cap = LineCap::Butt;
    FillRule rule = FillRule::NonZero;
    Color32 color{0, 0, 0, 255};
    bool visible = true;
};

// What one element paints, in painting order: its fill or its stroke.
struct Item {
    Paths polygons;
    // Must stay the bounds of `polygons`: the neighbour search relies on it, and a box that is too
    // small would leave overlaps uncut.
    ClipperLib::IntRect box{};
    // True makes a coloured layer. False sends the polygons to the line-art field, where their
    // colour is dropped.
    bool region = false;
    Color32 color;
    std::string name;
};

// Lets documents that bind SVG to the prefix "svg:" read like ordinary ones. Other prefixes stay
// in the name, and Walk knows foreign elements by the colon that is left.
std::string_view LocalName(const pugi::xml_node& n) {
    std::string_view name = n.name();
    if (name.rfind("svg:", 0) == 0) name.remove_prefix(4);
    return name;
}

// Takes a number or a percentage and clamps it: "50%" gives 0.5 and "1.7" gives 1. Trailing text,
// as in "0.5x", makes it fail, and the callers then keep the value they had.
std::optional<double> ParseOpacity(std::string_view v) {
    v = V::Trim(v);
    size_t pos = 0;
    double x;
    if (!V::ReadNumber(v, pos, x)) return std::nullopt;
    if (pos < v.size() && v[pos] == '%') {
        x /= 100.0;
        ++pos;
    }
    if (pos != v.size() || !std::isfinite(x)) return std::nullopt;
    return std::clamp(x, 0.0, 1.0);
}

// Rounds to the nearest byte: 0.5 gives 127.5 and so 128. Shape paints nothing when the result is
// 0, which happens for opacities below about 0.002.
uint8_t AlphaByte(double a) { return static_cast<uint8_t>(std::lround(std::clamp(a, 0.0, 1.0) * 255.0)); }

// The properties we read, as presentation attributes or in a style attribute.
constexpr std::string_view kProperties[] = {
    "fill",           "fill-opacity",      "fill-rule", "stroke", "stroke-width", "stroke-opacity", "stroke-linejoin",
    "stroke-linecap", "stroke-miterlimit", "opacity",   "color",  "visibility",
};

// Serves a single import, since the members gather state from one document. Options and result are
// held by reference and must outlive the object.
class Importer {
public:
    Importer(const SvgImportOptions& options, SvgImportResult& result) : opt_(options), res_(result) {}

    void Run(const std::string& text) {
        // ids_ and activeUses_ hold node handles that point into this document, so they are
        // meaningful only until Run returns.
        pugi::xml_document doc;
        const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
        if (!parsed) {
            res_.error = std::string("the SVG is not well-formed XML: ") + parsed.description() + " at offset " +
                         std::to_string(parsed.offset);
            return;
        }
        const pugi::xml_node root = doc.document_element();
        if (!root || LocalName(root) != "svg") {
            res_.error = std::string("not an SVG document: the root element is <") + (root ? root.name() : "") + ">";
            return;
        }
        // The index comes first because gradients and uses may refer to elements further down. The
        // canvas comes before the root's style because percentage stroke widths are worked out
        // from percentW_ and percentH_.
        IndexIds(root);
        if (!SetUpCanvas(root)) return;

        const Style style = ComputeStyle(root, Style());
        Affine2D ctm = docToWorld_;
        if (const pugi::xml_attribute t = root.attribute("transform")) ApplyTransform(ctm, t.value(), root);
        const bool line = IsLineGroup(root);
        NoteUnsupported(root);
        // The root is handled here and not by Walk: its viewBox is already part of docToWorld_,
        // and Walk would apply it a second time as for a nested svg.
        for (pugi::xml_node child : root.children()) Walk(child, ctm, style, line, {}, 1);
        // During the walk only an outline over the segment limit sets an error. Nothing is built
        // from the items queued until then.
        if (!res_.error.empty()) return;

        BuildLayers();
        if (!skipped_.empty()) {
            std::string w = "skipped unsupported SVG content:";
            bool first = true;
            for (const std::string& s : skipped_) {
                w += first ? " " : ", ";
                w += s;
                first = false;
            }
            // Added directly and not through Warn, so the summary still appears when the list has
            // reached its cap.
            res_.warnings.push_back(w);
        }
        if (suppressedWarnings_ > 0) res_.warnings.push_back(std::to_string(suppressedWarnings_) + " more warnings");
    }

private:
    // Uses an explicit stack because this pass has no depth limit of its own. Children are pushed
    // last to first and so come off in document order, which is what lets emplace keep the first
    // of two equal ids.
    void IndexIds(const pugi::xml_node& root) {
        std::vector<pugi::xml_node> stack{root};
        while (!stack.empty()) {
            const pugi::xml_node n = stack.back();
            stack.pop_back();
            if (const char* id = n.attribute("id").value(); *id) ids_.emplace(id, n);  // the first one wins
            for (pugi::xml_node c = n.last_child(); c; c = c.previous_sibling())
                if (c.type() == pugi::node_element) stack.push_back(c);
        }
    }

    // Settles the document's size and its mapping to world units; false means res_.error is set.
    // Percentage sizes count as missing, as there is no page around the picture to measure them
    // by. A missing side follows the viewBox: "0 0 200 100" with width 50 gives height 25.
    bool SetUpCanvas(const pugi::xml_node& root) {
        std::vector<double> vb;
        const pugi::xml_attribute vbAttr = root.attribute("viewBox");
        const bool hasViewBox = vbAttr && V::ReadNumberList(vbAttr.value(), vb) && vb.size() == 4;
        if (vbAttr && !hasViewBox) Warn("ignored a malformed viewBox");
        auto length = [&](const char* name) -> std::optional<double> {
            const pugi::xml_attribute a = root.attribute(name);
            if (!a || V::IsPercentage(a.value())) return std::nullopt;
            return V::ParseLength(a.value(), 0);
        };
        std::optional<double> w = length("width"), h = length("height");
        // Written as a negated comparison so that NaN fails as well. It has to come before the
        // divisions by vb[2] and vb[3] below.
        if (hasViewBox && !(vb[2] > 0 && vb[3] > 0 && std::isfinite(vb[2]) && std::isfinite(vb[3]))) {
            res_.error = "the SVG has a degenerate size: viewBox " + Number(vb[2]) + " x " + Number(vb[3]);
            return false;
        }
        if (!w && !h && !hasViewBox) {
            res_.error = "the SVG has no size: neither width and height nor a viewBox";
            return false;
        }
        if (hasViewBox) {
            if (!w && !h) {
                w = vb[2];
                h = vb[3];
            } else if (!w) {
                w = *h * vb[2] / vb[3];
            } else if (!h) {
                h = *w * vb[3] / vb[2];
            }
        } else if (!w || !h) {
            res_.error = "the SVG has no size: it gives only one of width and height and no viewBox";
            return false;
        }
        // Checked again because width and height have not been tested yet, and a side derived from
        // the other can still overflow or come out as zero.
        if (!(*w > 0 && *h > 0 && std::isfinite(*w) && std::isfinite(*h))) {
            res_.error = "the SVG has a degenerate size: " + Number(*w) + " x " + Number(*h);
            return false;
        }
        width_ = *w;
        height_ = *h;
        Affine2D viewBox;
        if (hasViewBox) {
            viewBox = ViewBoxTransform(vb, *w, *h, root.attribute("preserveAspectRatio").value());
            // Lengths inside the picture are in viewBox units, so 100% means the viewBox's size
            // and not the outer width and height.
            percentW_ = vb[2];
            percentH_ = vb[3];
        } else {
            percentW_ = *w;
            percentH_ = *h;
        }
        // The longer side becomes 10 world units, centred on the origin with y pointing up. For
        // 200 x 100, s is 0.05: the top left corner (0, 0) lands on (-5, 2.5) and (200, 100) on
        // (5, -2.5). The viewBox transform stands on the right and so applies first.
        const double s = 10.0 / std::max(*w, *h);
        docToWorld_ = Affine2D{s, 0, 0, -s, -*w / 2 * s, *h / 2 * s} * viewBox;
        const double cw = *w * s, ch = *h * s;
        res_.asset.canvas = Rect(static_cast<float>(-cw / 2), static_cast<float>(-ch / 2), static_cast<float>(cw),
                                 static_cast<float>(ch));
        canvasPath_ = {PolygonOps::Rectangle(-cw / 2, -ch / 2, cw / 2, ch / 2)};
        canvasBox_ = PolygonOps::Bounds(canvasPath_);
        return true;
    }

    // Fits the viewBox into a w x h viewport; callers have checked that vb[2] and vb[3] are
    // positive. A 100 x 100 viewBox in 200 x 100 gives sx 2 and sy 1. By default k is 1 and tx 50,
    // which centres the picture; with "slice" k is 2 and ty -50, so it fills the width and
    // overhangs above and below. "none" stretches each axis by itself.
    static Affine2D ViewBoxTransform(const std::vector<double>& vb, double w, double h, std::string_view par) {
        double sx = w / vb[2], sy = h / vb[3];
        std::string_view align = "xMidYMid";
        bool slice = false;
        par = V::Trim(par);
        if (!par.empty()) {
            const size_t space = par.find(' ');
            align = par.substr(0, space);
            slice = space != std::string_view::npos && V::Trim(par.substr(space)) == "slice";
        }
        if (align == "none") return Affine2D{sx, 0, 0, sy, -vb[0] * sx, -vb[1] * sy};
        const double k = slice ? std::max(sx, sy) : std::min(sx, sy);
        auto offset = [](std::string_view part, double room) {
            if (part == "Min") return 0.0;
            if (part == "Max") return room;
            return room / 2;
        };
        // The alignment word is read by position: in "xMinYMax" characters 1 to 3 are the
        // horizontal part and 5 to 7 the vertical one. A part other than Min or Max is centred,
        // and so is one that is missing because the word is too short.
        const double tx = align.size() >= 4 ? offset(align.substr(1, 3), w - vb[2] * k) : (w - vb[2] * k) / 2;
        const double ty = align.size() >= 8 ? offset(align.substr(5, 3), h - vb[3] * k) : (h - vb[3] * k) / 2;
        return Affine2D{k, 0, 0, k, tx - vb[0] * k, ty - vb[1] * k};
    }

    static std::string Number(double v) {
        std::ostringstream s;
        s.imbue(std::locale::classic());
        s << v;
        return s.str();
    }

    // A broken document can repeat one problem endlessly: the list stays short.
    void Warn(std::string text) {
        if (res_.warnings.size() < kMaxWarnings)
            res_.warnings.push_back(std::move(text));
        else
            ++suppressedWarnings_;
    }

    // ---- styles ----

    Style ComputeStyle(const pugi::xml_node& node, const Style& parent) {
        // Starting from the parent's copy is what makes unset properties inherit; for opacity it
        // carries the ancestors' product down. Attributes are applied before the style attribute
        // so that the style wins: fill="red" with style="fill:blue" is blue.
        Style s = parent;
        for (std::string_view prop : kProperties)
            if (const pugi::xml_attribute a = node.attribute(std::string(prop).c_str()))
                ApplyProperty(s, parent, prop, V::Trim(a.value()));
        if (const pugi::xml_attribute a = node.attribute("style"))
            for (const auto& [name, value] : V::ParseStyle(a.value())) ApplyProperty(s, parent, name, value);
        return s;
    }

    // Sets one property. A value that does not parse leaves `s` as it is, so the inherited or
    // earlier value stands. `inherit` is copied from `parent` explicitly because an attribute may
    // already have changed `s`: fill="red" with style="fill:inherit" has to get the parent's fill
    // back.
    void ApplyProperty(Style& s, const Style& parent, std::string_view name, std::string_view value) {
        const bool inherit = value == "inherit";
        if (name == "fill") {
            if (inherit)
                s.fill = parent.fill;
            else if (auto p = ParsePaint(value))
                s.fill = *p;
        } else if (name == "stroke") {
            if (inherit)
                s.stroke = parent.stroke;
            else if (auto p = ParsePaint(value))
                s.stroke = *p;
        } else if (name == "fill-opacity") {
            if (auto v = ParseOpacity(value))
                s.fillOpacity = *v;
            else if (inherit)
                s.fillOpacity = parent.fillOpacity;
        } else if (name == "stroke-opacity") {
            if (auto v = ParseOpacity(value))
                s.strokeOpacity = *v;
            else if (inherit)
                s.strokeOpacity = parent.strokeOpacity;
        } else if (name == "opacity") {
            // Multiplies the parent's product and not s.opacity. With 0.5 given both as attribute
            // and in the style, the second replaces the first and the result is 0.5, not 0.25.
            if (auto v = ParseOpacity(value)) s.opacity = parent.opacity * *v;
        } else if (name == "fill-rule") {
            if (value == "evenodd")
                s.rule = FillRule::EvenOdd;
            else if (value == "nonzero")
                s.rule = FillRule::NonZero;
            else if (inherit)
                s.rule = parent.rule;
        } else if (name == "stroke-width") {
            // A percentage without a direction is measured against this normalised diagonal. On a
            // 100 x 100 canvas it is 100, so a width of 5% is 5 units.
            const double diagonal = std::sqrt((percentW_ * percentW_ + percentH_ * percentH_) / 2);
            if (auto v = V::ParseLength(value, diagonal); v && *v >= 0 && std::isfinite(*v))
                s.strokeWidth = *v;
            else if (inherit)
                s.strokeWidth = parent.strokeWidth;
        } else if (name == "stroke-miterlimit") {
            size_t pos = 0;
            double v;
            if (V::ReadNumber(value, pos, v) && pos == value.size() && v >= 1 && std::isfinite(v))
                s.miterLimit = v;
            else if (inherit)
                s.miterLimit = parent.miterLimit;
        } else if (name == "stroke-linejoin") {
            if (value == "round")
                s.join = LineJoin::Round;
            else if (value == "bevel")
                s.join = LineJoin::Bevel;
            else if (value == "miter" || value == "miter-clip" || value == "arcs")
                s.join = LineJoin::Miter;
            else if (inherit)
                s.join = parent.join;
        } else if (name == "stroke-linecap") {
            if (value == "round")
                s.cap = LineCap::Round;
            else if (value == "square")
                s.cap = LineCap::Square;
            else if (value == "butt")
                s.cap = LineCap::Butt;
            else if (inherit)
                s.cap = parent.cap;
        } else if (name == "color") {
            if (auto c = V::ParseColor(value))
                s.color = *c;
            else if (inherit)
                s.color = parent.color;
        } else if (name == "visibility") {
            if (value == "hidden" || value == "collapse")
                s.visible = false;
            else if (value == "visible")
                s.visible = true;
            else if (inherit)
                s.visible = parent.visible;
        }
    }

    // Two outcomes must be kept apart: nullopt means the value was not understood and the caller
    // keeps its old paint, while a Paint of kind None means paint nothing.
    std::optional<Paint> ParsePaint(std::string_view v) {
        Paint p;
        if (v == "none") return p;
        if (v == "currentColor" || v == "currentcolor") {
            p.kind = Paint::Kind::Current;
            return p;
        }
        // The reference may be quoted and may have a fallback after the bracket: "url(#gone) red"
        // paints red when the id leads to no gradient or pattern. When the id does resolve, the
        // fallback is not looked at.
        if (v.rfind("url(", 0) == 0) {
            const size_t close = v.find(')');
            if (close == std::string_view::npos) return std::nullopt;
            std::string_view ref = V::Trim(v.substr(4, close - 4));
            if (ref.size() >= 2 && (ref.front() == '"' || ref.front() == '\'')) ref = ref.substr(1, ref.size() - 2);
            if (!ref.empty() && ref.front() == '#') ref.remove_prefix(1);
            if (auto c = GradientColor(std::string(ref))) {
                p.kind = Paint::Kind::Color;
                p.color = *c;
                return p;
            }
            const std::string_view fallback = V::Trim(v.substr(close + 1));
            if (!fallback.empty() && fallback != "none") return ParsePaint(fallback);
            return p;  // nothing to paint with
        }
        if (auto c = V::ParseColor(v)) {
            // A fully transparent colour counts as no paint, so Shape does not build polygons for
            // it.
            p.kind = c->a == 0 ? Paint::Kind::None : Paint::Kind::Color;
            p.color = *c;
            return p;
        }
        return std::nullopt;
    }

    // A gradient is reduced to the mean of its stops.
    std::optional<Color32> GradientColor(const std::string& id) {
        auto it = ids_.find(id);
        if (it == ids_.end()) return std::nullopt;
        pugi::xml_node g = it->second;
        // The hop limit ends chains of gradients that refer to one another in a circle; after 8
        // the reference counts as unresolved.
        for (int hop = 0; hop < 8 && g; ++hop) {
            const std::string_view tag = LocalName(g);
            if (tag == "pattern") {
                // A pattern is not averaged: it is painted mid grey and named in the skipped
                // content.
                skipped_.insert("pattern");
                return Color32(128, 128, 128, 255);
            }
            if (tag != "linearGradient" && tag != "radialGradient") return std::nullopt;
            double sum[4] = {0, 0, 0, 0};
            int n = 0;
            for (pugi::xml_node stop : g.children()) {
                if (LocalName(stop) != "stop") continue;
                Color32 c(0, 0, 0, 255);
                double opacity = 1;
                auto apply = [&](std::string_view name, std::string_view value) {
                    if (name == "stop-color") {
                        if (auto parsed = V::ParseColor(value)) c = *parsed;
                    } else if (name == "stop-opacity") {
                        if (auto o = ParseOpacity(value)) opacity = *o;
                    }
                };
                // Attribute first, style second, the same precedence as in ComputeStyle.
                apply("stop-color", V::Trim(stop.attribute("stop-color").value()));
                apply("stop-opacity", V::Trim(stop.attribute("stop-opacity").value()));
                for (const auto& [name, value] : V::ParseStyle(stop.attribute("style").value())) apply(name, value);
                sum[0] += c.r;
                sum[1] += c.g;
                sum[2] += c.b;
                sum[3] += c.a * opacity;
                ++n;
            }
            if (n > 0) {
                // A plain mean over the stops, whatever their offsets: black and white give 127.5
                // per channel, rounded to 128. A stop's opacity only weighs into the alpha, so one
                // opaque stop and one at opacity 0 give alpha 128.
                auto byte = [&](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v / n, 0.0, 255.0))); };
                return Color32(byte(sum[0]), byte(sum[1]), byte(sum[2]), byte(sum[3]));
            }
            // Stops may come from the gradient this one refers to.
            std::string_view href = g.attribute("href").value();
            if (href.empty()) href = g.attribute("xlink:href").value();
            if (href.size() < 2 || href.front() != '#') return std::nullopt;
            auto next = ids_.find(std::string(href.substr(1)));
            g = next == ids_.end() ? pugi::xml_node() : next->second;
        }
        return std::nullopt;
    }

    // ---- the element tree ----

    bool IsLineGroup(const pugi::xml_node& node) const {
        // An empty option switches line-art detection off. Without that test, elements that have
        // no id, whose value reads as an empty string, would match it.
        return !opt_.lineArtGroupId.empty() && opt_.lineArtGroupId == node.attribute("id").value();
    }

    // A hidden element is dropped with its whole subtree, so a child cannot bring itself back.
    // `visibility` works differently: it travels down in Style and is tested in Shape, which lets
    // a visible child show inside a hidden group.
    static bool Hidden(const pugi::xml_node& node) {
        if (V::Trim(node.attribute("display").value()) == "none") return true;
        for (const auto& [name, value] : V::ParseStyle(node.attribute("style").value()))
            if (name == "display" && value == "none") return true;
        return false;
    }

    void ApplyTransform(Affine2D& ctm, const char* text, const pugi::xml_node& node) {
        if (auto t = V::ParseTransform(text)) {
            // The right-hand factor acts first, so the element's own transform applies before
            // those of its ancestors. A malformed one leaves ctm alone and the element is drawn as
            // if it had none.
            ctm = ctm * *t;
        } else {
            Warn("ignored a malformed transform on " + Describe(node));
        }
    }

    static std::string Describe(const pugi::xml_node& node) {
        std::string d = "<" + std::string(LocalName(node));
        if (const char* id = node.attribute("id").value(); *id) d += " id=\"" + std::string(id) + "\"";
        return d + ">";
    }

    // The element is still drawn, only without the clip, mask, filter or marker. The set keeps one
    // entry per kind, however many elements ask for it.
    void NoteUnsupported(const pugi::xml_node& node) {
        static constexpr std::pair<const char*, const char*> kRefs[] = {
            {"clip-path", "clipPath"},  {"mask", "mask"},         {"filter", "filter"},    {"marker", "marker"},
            {"marker-start", "marker"}, {"marker-mid", "marker"}, {"marker-end", "marker"}};
        for (const auto& [attr, what] : kRefs) {
            std::string_view v = V::Trim(node.attribute(attr).value());
            if (!v.empty() && v != "none") skipped_.insert(what);
        }
        for (const auto& [name, value] : V::ParseStyle(node.attribute("style").value()))
            for (const auto& [attr, what] : kRefs)
                if (name == attr && value != "none") skipped_.insert(what);
    }

    void Walk(const pugi::xml_node& node, const Affine2D& ctm, const Style& parent, bool inLine,
              const std::string& nameOverride, int depth) {
        if (node.type() != pugi::node_element || depth > kMaxDepth || !res_.error.empty()) return;
        // Counts an element as soon as it is reached, before its kind is known, so titles and
        // hidden elements use up the allowance too. Copies made by uses count again: ten nested
        // levels of ten uses each would come to 10,000,000,000 elements, and the walk stops at
        // 50,000. What was queued by then is kept, and the warning is added once, past the cap in
        // Warn.
        if (++elements_ > kMaxElements) {
            if (elements_ == kMaxElements + 1)
                res_.warnings.push_back("more than " + std::to_string(kMaxElements) + " elements; the rest is skipped");
            return;
        }
        const std::string_view tag = LocalName(node);
        if (tag.find(':') != std::string_view::npos) return;  // another application's data
        static const std::unordered_set<std::string_view> kSilent = {
            "defs",           "title", "desc",   "metadata", "linearGradient",
            "radialGradient", "stop",  "symbol", "pattern",  "marker"};
        // Definitions paint nothing where they stand and are reached by id instead. `symbol` is
        // among them, which is why Use walks a symbol's children itself.
        if (kSilent.count(tag)) return;
        // Comes before the test for unsupported tags, so a hidden element is not reported as
        // skipped content.
        if (Hidden(node)) return;
        static const std::unordered_set<std::string_view> kShapes = {"path", "rect",     "circle", "ellipse",
                                                                     "line", "polyline", "polygon"};
        const bool container = tag == "g" || tag == "a" || tag == "svg";
        if (!container && tag != "use" && !kShapes.count(tag)) {
            skipped_.insert(std::string(tag));
            return;
        }
        const Style style = ComputeStyle(node, parent);
        Affine2D m = ctm;
        if (const pugi::xml_attribute t = node.attribute("transform")) ApplyTransform(m, t.value(), node);
        // Once true it stays true for the whole subtree, so groups nested inside the line-art
        // group are ink as well.
        const bool line = inLine || IsLineGroup(node);
        NoteUnsupported(node);

        // A nested svg opens its own viewport: shift to x and y, then fit the viewBox into width
        // and height, which default to the full 100%. Without a usable viewBox only the shift
        // applies.
        if (tag == "svg") {
            m = m * Affine2D::Translate(LengthAttr(node, "x", percentW_), LengthAttr(node, "y", percentH_));
            std::vector<double> vb;
            const double w = LengthAttr(node, "width", percentW_, percentW_),
                         h = LengthAttr(node, "height", percentH_, percentH_);
            if (V::ReadNumberList(node.attribute("viewBox").value(), vb) && vb.size() == 4 && vb[2] > 0 && vb[3] > 0 &&
                w > 0 && h > 0)
                m = m * ViewBoxTransform(vb, w, h, node.attribute("preserveAspectRatio").value());
        }
        if (container) {
            // The empty name keeps a use's id from spreading over a group: it would give the same
            // name to each shape inside.
            for (pugi::xml_node child : node.children()) Walk(child, m, style, line, {}, depth + 1);
        } else if (tag == "use") {
            Use(node, m, style, line, depth);
        } else {
            Shape(node, tag, m, style, line, nameOverride);
        }
    }

    // Draws the referenced element as if it stood here. Its style inherits from the use and not
    // from the place where the target is defined, so one target can show in several colours.
    void Use(const pugi::xml_node& node, Affine2D m, const Style& style, bool line, int depth) {
        std::string_view href = node.attribute("href").value();
        if (href.empty()) href = node.attribute("xlink:href").value();
        if (href.size() < 2 || href.front() != '#') {
            Warn(Describe(node) + " refers to nothing we can draw");
            return;
        }
        auto it = ids_.find(std::string(href.substr(1)));
        if (it == ids_.end()) {
            Warn(Describe(node) + ": no element with id \"" + std::string(href.substr(1)) + "\"");
            return;
        }
        const pugi::xml_node target = it->second;
        // Expanding a target inside itself would recurse until another limit stopped it, so
        // targets in progress are refused; nesting beyond kMaxUseDepth ends with the same warning.
        // The list holds targets and is popped on the way out, so two uses of one target side by
        // side both draw.
        if (std::find(activeUses_.begin(), activeUses_.end(), target) != activeUses_.end() ||
            activeUses_.size() >= kMaxUseDepth) {
            Warn(Describe(node) + " refers to itself; the loop is cut");
            return;
        }
        // activeUses_ does not know about elements entered by the ordinary walk. For a use of "#a"
        // lying inside the group "a", the group would be drawn once more within itself before the
        // loop was noticed; the parent chain catches it at once.
        for (pugi::xml_node up = node; up; up = up.parent())
            if (up == target) {
                Warn(Describe(node) + " lies inside the element it refers to; skipped");
                return;
            }
        // The shift goes inside the use's own transform, which m already holds: with scale(2) and
        // x = 10 the target moves by 20.
        m = m * Affine2D::Translate(LengthAttr(node, "x", percentW_), LengthAttr(node, "y", percentH_));
        activeUses_.push_back(target);
        const std::string_view tag = LocalName(target);
        if (tag == "symbol") {
            // Walk would return at the symbol tag, so the hidden test, the style and the
            // line-group test it does for other elements are repeated here.
            if (!Hidden(target)) {
                const Style s = ComputeStyle(target, style);
                const bool inLine = line || IsLineGroup(target);
                for (pugi::xml_node child : target.children()) Walk(child, m, s, inLine, {}, depth + 1);
            }
        } else {
            // A use of one shape names its layer after the use when it has an id.
            Walk(target, m, style, line, node.attribute("id").value(), depth + 1);
        }
        activeUses_.pop_back();
    }

    // Missing, malformed and non-finite lengths give `fallback`, so a shape with a broken
    // coordinate is drawn at 0 and not dropped.
    double LengthAttr(const pugi::xml_node& node, const char* name, double percentBase, double fallback = 0) {
        const pugi::xml_attribute a = node.attribute(name);
        if (!a) return fallback;
        const std::optional<double> v = V::ParseLength(a.value(), percentBase);
        return v && std::isfinite(*v) ? *v : fallback;
    }

    // ---- shapes ----

    void Shape(const pugi::xml_node& node, std::string_view tag, const Affine2D& m, const Style& style, bool line,
               const std::string& nameOverride) {
        // Counted before the early returns, so a hidden or empty shape still uses up its number. A
        // name such as "path3" then does not change when a neighbour is hidden.
        const int ordinal = shapeCount_++;
        if (!style.visible) return;
        // The flattener takes the full transform, so the points come out already placed in the
        // world. That is why the stroke width has to be scaled separately further down.
        PathFlattener path(m, opt_.tolerance);
        path.LimitSegments(opt_.maxPathSegments);
        const double pw = percentW_, ph = percentH_, pd = std::sqrt((pw * pw + ph * ph) / 2);
        if (tag == "path") {
            const std::string problem = SvgPathParser::Parse(node.attribute("d").value(), path);
            // The shape is not given up: what reached the flattener before the problem is still
            // drawn.
            if (!problem.empty()) Warn(Describe(node) + ": " + problem);
        } else if (tag == "rect") {
            const double x = LengthAttr(node, "x", pw), y = LengthAttr(node, "y", ph);
            const double w = LengthAttr(node, "width", pw), h = LengthAttr(node, "height", ph);
            if (!(w > 0 && h > 0)) return;
            const bool hasRx = node.attribute("rx") && V::Trim(node.attribute("rx").value()) != "auto";
            const bool hasRy = node.attribute("ry") && V::Trim(node.attribute("ry").value()) != "auto";
            double rx = LengthAttr(node, "rx", pw), ry = LengthAttr(node, "ry", ph);
            // One radius stands for both, and "auto" counts as not given. The clamp comes after
            // that, each axis by itself: a 100 x 20 rectangle with only rx = 30 gets rx 30 and ry
            // 10. A zero on either axis gives square corners.
            if (hasRx && !hasRy) ry = rx;
            if (hasRy && !hasRx) rx = ry;
            rx = std::clamp(rx, 0.0, w / 2);
            ry = std::clamp(ry, 0.0, h / 2);
            if (rx > 0 && ry > 0) {
                path.MoveTo(x + rx, y);
                path.LineTo(x + w - rx, y);
                path.ArcTo(rx, ry, 0, false, true, x + w, y + ry);
                path.LineTo(x + w, y + h - ry);
                path.ArcTo(rx, ry, 0, false, true, x + w - rx, y + h);
                path.LineTo(x + rx, y + h);
                path.ArcTo(rx, ry, 0, false, true, x, y + h - ry);
                path.LineTo(x, y + ry);
                path.ArcTo(rx, ry, 0, false, true, x + rx, y);
            } else {
                path.MoveTo(x, y);
                path.LineTo(x + w, y);
                path.LineTo(x + w, y + h);
                path.LineTo(x, y + h);
            }
            path.Close();
        } else if (tag == "circle" || tag == "ellipse") {
            const double cx = LengthAttr(node, "cx", pw), cy = LengthAttr(node, "cy", ph);
            double rx, ry;
            if (tag == "circle") {
                rx = ry = LengthAttr(node, "r", pd);
            } else {
                rx = LengthAttr(node, "rx", pw);
                ry = LengthAttr(node, "ry", ph);
                // As with rectangles, one radius stands for both and the ellipse becomes a circle.
                // With neither, both are 0 and nothing is drawn.
                if (!node.attribute("rx")) rx = ry;
                if (!node.attribute("ry")) ry = rx;
            }
            if (!(rx > 0 && ry > 0)) return;
            // Four quarter turns, because an arc that ends where it starts does not determine an
            // ellipse, so one full turn cannot be expressed as a single arc.
            path.MoveTo(cx + rx, cy);
            path.ArcTo(rx, ry, 0, false, true, cx, cy + ry);
            path.ArcTo(rx, ry, 0, false, true, cx - rx, cy);
            path.ArcTo(rx, ry, 0, false, true, cx, cy - ry);
            path.ArcTo(rx, ry, 0, false, true, cx + rx, cy);
            path.Close();
        } else if (tag == "line") {
            path.MoveTo(LengthAttr(node, "x1", pw), LengthAttr(node, "y1", ph));
            path.LineTo(LengthAttr(node, "x2", pw), LengthAttr(node, "y2", ph));
        } else {  // polyline, polygon
            std::vector<double> pts;
            const std::string_view text = node.attribute("points").value();
            if (!V::ReadNumberList(text, pts)) {
                // Draw the pairs before the error, as a browser does.
                pts.clear();
                size_t pos = 0;
                double v;
                V::SkipSeparators(text, pos);
                while (V::ReadNumber(text, pos, v)) {
                    pts.push_back(v);
                    V::SkipSeparators(text, pos);
                }
                Warn(Describe(node) + ": malformed points");
            }
            // Takes the numbers in pairs and drops an odd one at the end: five numbers make two
            // points.
            for (size_t i = 0; i + 1 < pts.size(); i += 2) {
                if (i == 0)
                    path.MoveTo(pts[0], pts[1]);
                else
                    path.LineTo(pts[i], pts[i + 1]);
            }
            if (tag == "polygon") path.Close();
        }
        // Unlike the other problems of a shape this is an error: Walk returns at once for the
        // remaining elements and the whole import fails, so no picture with a silently missing
        // outline comes out.
        if (path.OverLimit()) {
            res_.error = Describe(node) + " has more than " + std::to_string(opt_.maxPathSegments) +
                         " segments, the most one outline may have (the setting is maxPathSegments)";
            return;
        }
        std::vector<Subpath> subpaths = path.Take();
        if (subpaths.empty()) return;
        // A single non-finite coordinate drops the whole shape, before the points are handed to
        // the polygon operations, whose integer coordinates cannot express infinity or NaN.
        for (const Subpath& s : subpaths)
            for (const PathPoint& p : s.points)
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                    Warn(Describe(node) + ": coordinates out of range; skipped");
                    return;
                }

        // The use's id comes first, then the shape's own id, then tag and number. BuildLayers
        // takes care of names that occur more than once.
        std::string name = nameOverride;
        if (name.empty()) name = node.attribute("id").value();
        if (name.empty()) name = std::string(tag) + std::to_string(ordinal);

        Paths filled;
        Color32 fillColor;
        // A line encloses no area, so it is left out here even though the default fill is black.
        if (style.fill.kind != Paint::Kind::None && tag != "line") {
            fillColor = style.fill.kind == Paint::Kind::Current ? style.color : style.fill.color;
            // The opacities multiply: an opaque colour with fill-opacity 0.5 and opacity 0.5 gives
            // 0.25, alpha 64. Opacity goes into fill and stroke separately because each becomes an
            // item of its own.
            fillColor.a = AlphaByte(fillColor.a / 255.0 * style.fillOpacity * style.opacity);
            if (fillColor.a > 0) filled = PolygonOps::Fill(subpaths, style.rule);
        }
        Paths outline;
        Color32 strokeColor;
        if (style.stroke.kind != Paint::Kind::None && style.strokeWidth > 0) {
            strokeColor = style.stroke.kind == Paint::Kind::Current ? style.color : style.stroke.color;
            strokeColor.a = AlphaByte(strokeColor.a / 255.0 * style.strokeOpacity * style.opacity);
            if (strokeColor.a > 0) {
                PolygonOps::StrokeStyle stroke;
                // The points are already transformed but the width is not, so it is scaled here.
                // One mean factor is used, so under an uneven scale the stroke has the same width
                // in all directions.
                stroke.width = style.strokeWidth * m.MeanScale();
                stroke.join = style.join;
                stroke.cap = style.cap;
                stroke.miterLimit = style.miterLimit;
                outline = PolygonOps::Stroke(subpaths, stroke, opt_.tolerance);
            }
        }
        // A stroke in the region's own colour only widens it (openmoji pads its colour shapes
        // so): part of the region, not an outline to ink.
        if (!line && !filled.empty() && !outline.empty() && strokeColor == fillColor) {
            filled.insert(filled.end(), outline.begin(), outline.end());
            // Joined into one shape; as two items the stroke, being painted later, would cut the
            // fill and leave two regions of the same colour.
            filled = PolygonOps::Union(filled);
            outline.clear();
        }
        // The fill is queued before the stroke because queue order is painting order, and later
        // items cut earlier ones. Inside the line-art group a fill is ink as well.
        if (!filled.empty()) AddItem(std::move(filled), !line, fillColor, name);
        // Ink is black: a stroke in another colour outside the line art is a coloured detail.
        const bool ink = strokeColor.r == 0 && strokeColor.g == 0 && strokeColor.b == 0;
        if (!outline.empty()) AddItem(std::move(outline), !line && !ink, strokeColor, name);
    }

    void AddItem(Paths polygons, bool region, Color32 color, const std::string& name) {
        if (polygons.empty()) return;
        ClipperLib::IntRect box = PolygonOps::Bounds(polygons);
        // Shapes that lie wholly on the canvas skip the clipping. The others are clipped now, and
        // the box is taken anew, so that the cutting stage deals only with what can be seen.
        if (box.left < canvasBox_.left || box.right > canvasBox_.right || box.top < canvasBox_.top ||
            box.bottom > canvasBox_.bottom) {
            polygons = PolygonOps::Intersect(polygons, canvasPath_);
            if (polygons.empty()) return;
            box = PolygonOps::Bounds(polygons);
        }
        items_.push_back({std::move(polygons), box, region, color, name});
    }

    // ---- regions and line art ----

    // The later items whose boxes come near item i's, nearest first: the only ones whose
    // visible parts can cut it. False when that is far more than a few per item (many shapes
    // piled on one spot), where cutting one item after another is the cheaper way.
    bool LaterNeighbours(const std::vector<ClipperLib::IntRect>& near,
                         std::vector<std::vector<uint32_t>>& later) const {
        const size_t n = items_.size();
        constexpr int kCells = 64;
        const ClipperLib::IntRect& c = canvasBox_;
        // The + 1 keeps a cell from having zero width, and the clamp puts coordinates beyond the
        // edge, such as those of grown boxes, into the outermost cells.
        const double cw = double(c.right - c.left + 1) / kCells, ch = double(c.bottom - c.top + 1) / kCells;
        auto cellX = [&](ClipperLib::cInt x) { return std::clamp(static_cast<int>((x - c.left) / cw), 0, kCells - 1); };
        auto cellY = [&](ClipperLib::cInt y) { return std::clamp(static_cast<int>((y - c.top) / ch), 0, kCells - 1); };
        std::vector<std::vector<uint32_t>> grid(kCells * kCells);
        for (size_t j = 0; j < n; ++j) {
            const ClipperLib::IntRect& b = items_[j].box;
            for (int y = cellY(b.top); y <= cellY(b.bottom); ++y)
                for (int x = cellX(b.left); x <= cellX(b.right); ++x)
                    grid[y * kCells + x].push_back(static_cast<uint32_t>(j));
        }
        constexpr size_t kPile = 2048;  // items in one cell
        // Items in one cell have to be compared pair by pair, and 2048 of them already make about
        // two million pairs.
        for (const std::vector<uint32_t>& cell : grid)
            if (cell.size() > kPile) return false;
        // An average of 256 neighbours per item over the whole picture: one crowded item may have
        // more as long as others have fewer. On false, `later` is only partly filled and is not to
        // be used.
        size_t budget = 256 * n;  // neighbours in all
        later.assign(n, {});
        // An item spanning several cells is met once per cell: the first meeting stamps it.
        std::vector<uint32_t> seenBy(n, UINT32_MAX);
        for (size_t i = 0; i < n; ++i) {
            // Tests the grown box of i against the plain boxes of later items. The cut uses the
            // same grown box, and visible parts lie within their item's box, so no neighbour the
            // cut needs is missed.
            const ClipperLib::IntRect& b = near[i];
            std::vector<uint32_t>& l = later[i];
            for (int y = cellY(b.top); y <= cellY(b.bottom); ++y)
                for (int x = cellX(b.left); x <= cellX(b.right); ++x) {
                    for (uint32_t j : grid[y * kCells + x])
                        if (j > i && seenBy[j] != i) {
                            seenBy[j] = static_cast<uint32_t>(i);
                            if (PolygonOps::Overlap(b, items_[j].box)) l.push_back(j);
                        }
                }
            // The grid is met in cell order; sorting by index restores painting order, nearest
            // later item first.
            std::sort(l.begin(), l.end());
            if (l.size() > budget) return false;
            budget -= l.size();
        }
        return true;
    }

    // Cuts every item once the later items near it are cut, on all cores.
    template <typename Cut>
    static void CutApart(size_t n, const std::vector<std::vector<uint32_t>>& later, Cut& cut) {
        // Runs the cuts as a dependency graph: waiting[i] counts the neighbours of i still uncut,
        // and earlier[j] lists the items that wait for j. Neighbours have higher indices, so there
        // is no cycle and the last item can start at once. If item 0 waits for 1 and 2, and 1
        // waits for 2, the order is 2, 1, 0.
        std::vector<uint32_t> waiting(n);
        std::vector<std::vector<uint32_t>> earlier(n);
        std::vector<uint32_t> ready;
        for (size_t i = 0; i < n; ++i) {
            waiting[i] = static_cast<uint32_t>(later[i].size());
            for (uint32_t j : later[i]) earlier[j].push_back(static_cast<uint32_t>(i));
            if (waiting[i] == 0) ready.push_back(static_cast<uint32_t>(i));
        }
        std::mutex mutex;
        std::condition_variable wake;
        size_t done = 0;
        auto work = [&] {
            std::unique_lock lock(mutex);
            for (;;) {
                // An empty `ready` is not the end, since a cut still running may release more
                // items. Only done == n lets the workers leave, and with no items that holds from
                // the start.
                wake.wait(lock, [&] { return !ready.empty() || done == n; });
                if (ready.empty()) return;
                const uint32_t i = ready.back();
                ready.pop_back();
                // The cut runs unlocked. Taking the mutex again afterwards makes its results
                // visible to the thread that later cuts a dependent item, so `cut` needs no lock
                // of its own as long as it writes to item i's slots alone.
                lock.unlock();
                cut(i, later[i]);
                lock.lock();
                ++done;
                bool more = false;
                for (uint32_t e : earlier[i])
                    if (--waiting[e] == 0) {
                        ready.push_back(e);
                        more = true;
                    }
                // One finished cut can release several items, and the last one has to send the
                // idle workers home, so all are woken. When nothing changed for them, they are
                // left asleep.
                if (more || done == n) wake.notify_all();
            }
        };
        // hardware_concurrency may return 0, hence the floor of 1. Small pictures are not worth
        // many threads: 100 items use at most 7.
        const unsigned workers =
            std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, static_cast<unsigned>(n / 16 + 1));
        std::vector<std::thread> threads;
        for (unsigned w = 1; w < workers; ++w) {
            try {
                // When the system refuses another thread, the ones already started carry on. The
                // calling thread works too, which is why the count starts at 1, so the job gets
                // done even with no extra thread.
                threads.emplace_back(work);
            } catch (const std::system_error&) { break; }
        }
        work();
        for (std::thread& t : threads) t.join();
    }

    void BuildLayers() {
        // Visible parts, from the top of the painting down: what an item shows is the item less
        // the visible parts of everything painted after it. Those parts never overlap, so each
        // cut stays cheap however much the later shapes overlap one another, and together they
        // cover exactly what the later items cover.
        // Only the parts of the later contours near the item matter to its cut: contours away
        // from it are left out, and long ones are cropped to a margin around it. So an item
        // waits only for the later items near it, and items apart are cut at once on all cores;
        // each region is tessellated as soon as it is cut.
        const size_t n = items_.size();
        // Sized up front and indexed by item, so parallel cuts write to separate slots and no
        // vector is reallocated under them.
        std::vector<Paths> visible(n);
        std::vector<ClipperLib::IntRect> visibleBox(n), near(n);
        std::vector<std::vector<ClipperLib::IntRect>> contourBoxes(n);
        std::vector<Triangulation> triangulations(n);
        for (size_t i = 0; i < n; ++i) {
            // In polygon units. Cropping a contour leaves new straight edges along this box; the
            // margin keeps them away from the item, where they could leave slivers.
            const ClipperLib::cInt margin = 16;
            const ClipperLib::IntRect& b = items_[i].box;
            near[i] = {b.left - margin, b.top - margin, b.right + margin, b.bottom + margin};
        }
        std::vector<std::vector<uint32_t>> later;
        const bool apart = LaterNeighbours(near, later);

        // Expects the visible parts of all candidates to be final. The parameter is generic
        // because it gets an index vector from CutApart and a reversed view from the one-by-one
        // loop.
        auto cut = [&](size_t i, const auto& candidates) {
            Item& item = items_[i];
            Paths clip;
            for (const uint32_t j : candidates) {
                if (visible[j].empty() || !PolygonOps::Overlap(near[i], visibleBox[j])) continue;
                // Contours are picked one at a time, holes included. A closed contour whose box
                // misses near[i] encloses nothing there, so leaving it out does not change the
                // cut.
                for (size_t k = 0; k < visible[j].size(); ++k) {
                    const ClipperLib::IntRect& b = contourBoxes[j][k];
                    if (!PolygonOps::Overlap(near[i], b)) continue;
                    const bool within = b.left >= near[i].left && b.right <= near[i].right && b.top >= near[i].top &&
                                        b.bottom <= near[i].bottom;
                    // Contours that lie inside the box have nothing to crop, and those under 16
                    // points are short enough to pass on whole.
                    if (within || visible[j][k].size() < 16) {
                        clip.push_back(visible[j][k]);
                    } else if (ClipperLib::Path cropped = PolygonOps::CropToRect(visible[j][k], near[i]);
                               !cropped.empty()) {
                        clip.push_back(std::move(cropped));
                    }
                }
            }
            // With nothing on top, the polygons are moved out, so item.polygons must not be read
            // after this. Regions pass the minimum area from the options; ink passes 0 and is not
            // held to it.
            visible[i] = clip.empty()
                             ? std::move(item.polygons)
                             : PolygonOps::Difference(item.polygons, clip, item.region ? opt_.minRegionArea : 0);
            visibleBox[i] = PolygonOps::Bounds(visible[i]);
            contourBoxes[i].reserve(visible[i].size());
            for (const ClipperLib::Path& p : visible[i]) contourBoxes[i].push_back(PolygonOps::Bounds({p}));
            // Tessellation is part of the parallel cut, so a failure stays in the triangulation.
            // Warn is not locked and is called for it later, in the loop that runs on one thread.
            if (item.region && !visible[i].empty())
                triangulations[i] = Tessellator::Tessellate(visible[i], PolygonOps::kUnitsPerWorld);
        };

        if (!apart) {
            std::vector<uint32_t> shown;  // later items with something visible, farthest first
            // Goes from the last item to the first on this thread, so the later parts are ready
            // when an item needs them. A fully covered item is not added to `shown`: it has
            // nothing left to cut with.
            for (size_t i = n; i-- > 0;) {
                cut(i, std::views::reverse(shown));
                if (!visible[i].empty()) shown.push_back(static_cast<uint32_t>(i));
            }
        } else {
            CutApart(n, later, cut);
        }

        Paths lineArt;
        std::unordered_map<std::string, int> names;
        // Back on one thread and in painting order, so layer order, name suffixes and warnings do
        // not depend on how the threads were timed.
        for (size_t i = 0; i < n; ++i) {
            const Item& item = items_[i];
            if (!item.region) {
                lineArt.insert(lineArt.end(), visible[i].begin(), visible[i].end());
                continue;
            }
            if (visible[i].empty()) continue;
            Triangulation& t = triangulations[i];
            if (!t.error.empty()) {
                Warn("region \"" + item.name + "\": " + t.error);
                continue;
            }
            if (t.triangles.empty()) continue;
            VectorLayer layer;
            int& seen = names[item.name];
            // Counts only regions that really become a layer: two visible shapes called "leaf"
            // give "leaf" and "leaf_2", while a covered one uses up no number.
            layer.name = ++seen == 1 ? item.name : item.name + "_" + std::to_string(seen);
            VectorShape shape;
            shape.vertices = std::move(t.vertices);
            shape.triangles = std::move(t.triangles);
            shape.fill = item.color;
            shape.depth = kRegionDepth;
            shape.UpdateBounds();
            layer.shapes.push_back(std::move(shape));
            res_.asset.layers.push_back(std::move(layer));
        }
        items_.clear();
        // No union of the outlines: their visible parts never overlap and wind the same way, so
        // the field's coverage adds up to the union's without Clipper's cost of joining them.

        if (res_.asset.layers.empty() && lineArt.empty()) {
            res_.error = "the SVG has no drawable element";
            return;
        }
        if (lineArt.empty() || !opt_.makeLineArtField) return;
        MakeField(lineArt);
    }

    void MakeField(const Paths& lineArt) {
        // The long side comes from the options and the short one follows the document's aspect:
        // 2048 for a 200 x 100 document gives 2048 x 1024. A very thin document still gets one
        // pixel.
        const int longSide = std::clamp(opt_.fieldSize, 1, 16384);
        const double ratio = std::min(width_, height_) / std::max(width_, height_);
        const int shortSide = std::max(1, static_cast<int>(std::lround(longSide * ratio)));
        const int w = width_ >= height_ ? longSide : shortSide;
        const int h = width_ >= height_ ? shortSide : longSide;
        // The same scale as SdfImage::PixelsPerUnit, with the canvas's longer side at 10 units;
        // another value would shift the ink against the regions.
        const double ppu = longSide / 10.0;
        res_.lineArt = DistanceField::Field(lineArt, PolygonOps::kUnitsPerWorld, w, h, ppu, opt_.fieldSpread);
        if (!opt_.rasterFrontPath.empty()) {
            // A failed write counts as an import error, so ImportSvg then discards the finished
            // regions and the field as well.
            const FileResult written = WriteSdfPng(opt_.rasterFrontPath, *res_.lineArt, opt_.rasterFrontDurability);
            if (written)
                res_.rasterFrontWritten = true;
            else
                res_.error = written.error;
        }
    }

    const SvgImportOptions& opt_;
    SvgImportResult& res_;
    std::unordered_map<std::string, pugi::xml_node> ids_;
    std::vector<pugi::xml_node> activeUses_;
    // A sorted set, so the summary lists each kind once and in the same order whatever the order
    // in the document.
    std::set<std::string> skipped_;
    std::vector<Item> items_;
    Affine2D docToWorld_;
    Paths canvasPath_;
    ClipperLib::IntRect canvasBox_{};
    // The document's outer size, and the lengths 100% stands for. They differ when a viewBox
    // rescales: width 50 over a viewBox 200 wide gives width_ 50 and percentW_ 200.
    double width_ = 0, height_ = 0, percentW_ = 0, percentH_ = 0;
    int shapeCount_ = 0;
    int elements_ = 0;
    int suppressedWarnings_ = 0;
};
}  // namespace

SvgImportResult ImportSvg(const std::string& svgText, const SvgImportOptions& options) {
    SvgImportResult result;
    Importer(options, result).Run(svgText);
    // An error can come up after layers were built, for example when the field cannot be written.
    // Clearing both parts means callers get no half-finished picture; the warnings stay.
    if (!result.ok()) {
        result.asset = VectorAsset();
        result.lineArt.reset();
    }
    return result;
}

SvgImportResult ImportSvgFile(const std::string& path, const SvgImportOptions& options) {
    FileData data = ReadFile(path);
    if (!data) {
        SvgImportResult r;
        r.error = data.error;
        return r;
    }
    SvgImportResult r = ImportSvg(*data.bytes, options);
    // ImportSvg knows nothing of files, so the path is put in front here; a read error is passed
    // on as ReadFile worded it.
    if (!r.ok()) r.error = "'" + path + "': " + r.error;
    return r;
}

}  // namespace Engine
