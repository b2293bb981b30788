/*
 * Turns SVG path data into absolute MoveTo, LineTo, QuadTo, CubicTo, ArcTo and Close calls on a
 * PathFlattener. One loop pass handles one command with one set of arguments; numbers without a
 * letter run the last command again. The current point lives in the flattener and is read back on
 * each pass, while the parser keeps just the last command and control point.
 */
#include "engine/vector/SvgPathParser.hpp"

#include "engine/vector/SvgValues.hpp"

namespace Engine {
namespace {
using SvgValues::ReadFlag;
using SvgValues::ReadNumber;
using SvgValues::SkipSeparators;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Numbers taken by one repetition of a command. -1 marks a letter that is no path command, which
// differs from Z's valid 0.
int ArgCount(char upper) {
    switch (upper) {
        case 'M':
        case 'L':
        case 'T': return 2;
        case 'H':
        case 'V': return 1;
        case 'C': return 6;
        case 'S':
        case 'Q': return 4;
        case 'A': return 7;
        case 'Z': return 0;
        default: return -1;
    }
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

// Returns an empty string on success, else a message with the offset reached. Segments before the
// error have already gone to `out`, so a failed parse leaves a partial path there. Empty or blank
// data succeeds and draws nothing.
std::string SvgPathParser::Parse(std::string_view d, PathFlattener& out) {
    size_t pos = 0;
    char cmd = 0;
    char previous = 0;  // upper-case kind of the last command, for the smooth curves' reflection
    // Last control point in absolute coordinates; meaningful just while `previous` is a curve.
    double ctrlX = 0, ctrlY = 0;
    auto error = [&](const char* what) { return std::string(what) + " at offset " + std::to_string(pos); };

    while (true) {
        while (pos < d.size() && IsSpace(d[pos])) ++pos;
        if (pos >= d.size()) return {};
        const char c = d[pos];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            if (ArgCount(Upper(c)) < 0) return error("unknown path command");
            if (cmd == 0 && Upper(c) != 'M') return error("path data must start with a moveto");
            cmd = c;
            ++pos;
        } else if (cmd == 0) {
            return error("path data must start with a moveto");
        } else if (Upper(cmd) == 'Z') {
            // Z takes no arguments, so repeating it would never advance `pos` and the loop would
            // not end.
            return error("numbers after a closepath");
        } else if (c == ',') {
            return error("unexpected comma");
        }
        // Otherwise numbers repeat the last command.

        const char kind = Upper(cmd);
        const bool rel = cmd != kind;
        // Taken before drawing: every pair of a relative curve is offset from the segment's start,
        // not from the pair before it.
        const double cx = out.CurrentX(), cy = out.CurrentY();
        double a[7];
        const int n = ArgCount(kind);
        for (int i = 0; i < n; ++i) {
            while (pos < d.size() && IsSpace(d[pos])) ++pos;
            // SVG lets arc flags run into the next value: in "0110" they are 0 and 1, followed by
            // 10, which a number reader would take as one value.
            const bool ok = (kind == 'A' && (i == 3 || i == 4)) ? [&] {
                bool f;
                if (!ReadFlag(d, pos, f)) return false;
                a[i] = f ? 1 : 0;
                return true;
            }()
                                                                 : ReadNumber(d, pos, a[i]);
            if (!ok) return error(i == 0 ? "missing path arguments" : "incomplete path arguments");
            SkipSeparators(d, pos);
        }

        switch (kind) {
            case 'M':
                out.MoveTo(rel ? cx + a[0] : a[0], rel ? cy + a[1] : a[1]);
                // From (0,0), "m1 2 3 4" moves to (1,2), then draws a line to (4,6).
                cmd = rel ? 'l' : 'L';  // further pairs are linetos
                break;
            case 'L': out.LineTo(rel ? cx + a[0] : a[0], rel ? cy + a[1] : a[1]); break;
            case 'H': out.LineTo(rel ? cx + a[0] : a[0], cy); break;
            case 'V': out.LineTo(cx, rel ? cy + a[0] : a[0]); break;
            case 'C': {
                const double ox = rel ? cx : 0, oy = rel ? cy : 0;
                out.CubicTo(ox + a[0], oy + a[1], ox + a[2], oy + a[3], ox + a[4], oy + a[5]);
                ctrlX = ox + a[2];
                ctrlY = oy + a[3];
                break;
            }
            case 'S': {
                const double ox = rel ? cx : 0, oy = rel ? cy : 0;
                const bool reflect = previous == 'C' || previous == 'S';
                // Mirrors the control point through the current point: (8,3) about (10,0) gives
                // (12,-3). Without a preceding cubic, the current point itself serves.
                const double x1 = reflect ? 2 * cx - ctrlX : cx, y1 = reflect ? 2 * cy - ctrlY : cy;
                out.CubicTo(x1, y1, ox + a[0], oy + a[1], ox + a[2], oy + a[3]);
                ctrlX = ox + a[0];
                ctrlY = oy + a[1];
                break;
            }
            case 'Q': {
                const double ox = rel ? cx : 0, oy = rel ? cy : 0;
                out.QuadTo(ox + a[0], oy + a[1], ox + a[2], oy + a[3]);
                ctrlX = ox + a[0];
                ctrlY = oy + a[1];
                break;
            }
            case 'T': {
                const bool reflect = previous == 'Q' || previous == 'T';
                const double x1 = reflect ? 2 * cx - ctrlX : cx, y1 = reflect ? 2 * cy - ctrlY : cy;
                out.QuadTo(x1, y1, rel ? cx + a[0] : a[0], rel ? cy + a[1] : a[1]);
                // The implied point is stored so that chained T commands keep alternating: "M0 0
                // Q5 5 10 0 T20 0 T30 0" uses (15,-5), then (25,5).
                ctrlX = x1;
                ctrlY = y1;
                break;
            }
            case 'A':
                out.ArcTo(a[0], a[1], a[2], a[3] != 0, a[4] != 0, rel ? cx + a[5] : a[5], rel ? cy + a[6] : a[6]);
                break;
            case 'Z': out.Close(); break;
        }
        previous = kind;
    }
}

}  // namespace Engine
