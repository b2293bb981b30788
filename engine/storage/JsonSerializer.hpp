#pragma once
// Records describe their fields once and these functions walk them to and from JSON:
//
//   struct Level {
//       std::string name;
//       std::vector<int> items;
//       template <class V> void Visit(V& v) { v("name", name); v("items", items); }
//   };
//
// Fields are written in the order they are visited, without indentation. Supported fields:
// bool, integers, float (shortest form), double, std::string, enums (as their integer),
// std::vector of any of these, nested records, Color32, Color, Vector2 and Vector3.
// Reading keeps the value a field already holds when it is absent, null or of the wrong type;
// an absent or null list reads as empty. FromJsonStrict also reports the first field of the
// wrong type, so a caller can tell a damaged record from an old one that lacks fields.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/storage/NumberFormat.hpp"
#include "engine/storage/ParseResult.hpp"

namespace Engine {

using Json = nlohmann::ordered_json;

namespace JsonDetail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

struct Writer;
template <class T>
concept Record = std::is_class_v<T> && requires(T& t, Writer& w) {
    t.Visit(w);
};

template <class T>
inline constexpr bool dependentFalse = false;
}  // namespace JsonDetail

template <class T>
Json ToJsonValue(const T& value);
// False when `j` does not have the field's type; `out` is then untouched.
template <class T>
bool FromJsonValue(const Json& j, T& out);

namespace JsonDetail {
// Where a value sits in the text being read, built into a name only when something is wrong.
struct At {
    const At* parent = nullptr;
    const char* field = nullptr;  // set for a record's field
    size_t index = 0;             // else the list index
    std::string Name() const {
        std::string up = parent ? parent->Name() : std::string();
        if (field) return up.empty() ? std::string(field) : up + "." + field;
        return up + "[" + std::to_string(index) + "]";
    }
};

struct Mismatch {
    bool found = false;
    std::string where;
    std::string type;
    void Note(const At& at, const Json& j) {
        if (found) return;
        found = true;
        where = at.Name();
        type = j.type_name();
    }
};

template <class T>
bool ReadValue(const Json& j, T& out, Mismatch* m, const At* at);

struct Writer {
    Json& out;
    template <class T>
    void operator()(const char* name, const T& field) {
        out[name] = ToJsonValue(field);
    }
};

struct Reader {
    const Json& in;
    Mismatch* mismatch = nullptr;
    const At* at = nullptr;
    template <class T>
    void operator()(const char* name, T& field) {
        auto it = in.find(name);
        if constexpr (IsVector<T>::value) {
            if (it == in.end() || it->is_null()) {
                field.clear();
                return;
            }
        }
        if (it == in.end() || it->is_null()) return;
        At here{at, name, 0};
        if (!ReadValue(*it, field, mismatch, &here) && mismatch) mismatch->Note(here, *it);
    }
};

template <class T>
void ReadMember(const Json& j, const char* name, T& out, Mismatch* m, const At* at) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!FromJsonValue(*it, out) && m) m->Note(At{at, name, 0}, *it);
}
}  // namespace JsonDetail

template <class T>
Json ToJsonValue(const T& value) {
    using namespace JsonDetail;
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return ToJsonValue(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            return Json(static_cast<int64_t>(value));
        else
            return Json(static_cast<uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(FloatToShortDouble(value));
    } else if constexpr (std::is_same_v<T, double>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& e : value) a.push_back(ToJsonValue<typename T::value_type>(e));
        return a;
    } else if constexpr (std::is_same_v<T, Color32>) {
        Json o = Json::object();
        o["r"] = int(value.r);
        o["g"] = int(value.g);
        o["b"] = int(value.b);
        o["a"] = int(value.a);
        return o;
    } else if constexpr (std::is_same_v<T, Color>) {
        Json o = Json::object();
        o["r"] = ToJsonValue(value.r);
        o["g"] = ToJsonValue(value.g);
        o["b"] = ToJsonValue(value.b);
        o["a"] = ToJsonValue(value.a);
        return o;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        Json o = Json::object();
        o["x"] = ToJsonValue(value.x);
        o["y"] = ToJsonValue(value.y);
        return o;
    } else if constexpr (std::is_same_v<T, Vector3>) {
        Json o = Json::object();
        o["x"] = ToJsonValue(value.x);
        o["y"] = ToJsonValue(value.y);
        o["z"] = ToJsonValue(value.z);
        return o;
    } else if constexpr (Record<T>) {
        Json o = Json::object();
        Writer w{o};
        // Visit is written once for both directions; the writer never changes a field.
        const_cast<T&>(value).Visit(w);
        return o;
    } else {
        static_assert(dependentFalse<T>, "field type not supported by the JSON serialiser");
    }
}

template <class T>
bool FromJsonValue(const Json& j, T& out) {
    return JsonDetail::ReadValue(j, out, nullptr, nullptr);
}

namespace JsonDetail {
template <class T>
bool ReadValue(const Json& j, T& out, Mismatch* m, const At* at) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadValue(j, raw, m, at)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_unsigned()) {
            auto v = j.get<uint64_t>();
            if (!std::in_range<T>(v)) return false;
            out = static_cast<T>(v);
            return true;
        }
        if (j.is_number_integer()) {
            auto v = j.get<int64_t>();
            if (!std::in_range<T>(v)) return false;
            out = static_cast<T>(v);
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (!j.is_number()) return false;
        out = static_cast<T>(j.get<double>());
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return false;
        T items;
        items.reserve(j.size());
        size_t i = 0;
        for (const auto& e : j) {
            typename T::value_type item{};
            At here{at, nullptr, i++};
            if (!e.is_null() && !ReadValue(e, item, m, &here) && m) m->Note(here, e);
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (std::is_same_v<T, Color32>) {
        if (!j.is_object()) return false;
        ReadMember(j, "r", out.r, m, at);
        ReadMember(j, "g", out.g, m, at);
        ReadMember(j, "b", out.b, m, at);
        ReadMember(j, "a", out.a, m, at);
        return true;
    } else if constexpr (std::is_same_v<T, Color>) {
        if (!j.is_object()) return false;
        ReadMember(j, "r", out.r, m, at);
        ReadMember(j, "g", out.g, m, at);
        ReadMember(j, "b", out.b, m, at);
        ReadMember(j, "a", out.a, m, at);
        return true;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        if (!j.is_object()) return false;
        ReadMember(j, "x", out.x, m, at);
        ReadMember(j, "y", out.y, m, at);
        return true;
    } else if constexpr (std::is_same_v<T, Vector3>) {
        if (!j.is_object()) return false;
        ReadMember(j, "x", out.x, m, at);
        ReadMember(j, "y", out.y, m, at);
        ReadMember(j, "z", out.z, m, at);
        return true;
    } else if constexpr (Record<T>) {
        if (!j.is_object()) return false;
        Reader r{j, m, at};
        out.Visit(r);
        return true;
    } else {
        static_assert(dependentFalse<T>, "field type not supported by the JSON serialiser");
    }
}
}  // namespace JsonDetail

// Empty for empty or blank text; ParseError (with the parser's message) for malformed text.
ParseResult ParseJsonText(std::string_view text, Json& out);
// Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
std::string DumpJson(const Json& j);

template <JsonDetail::Record T>
Json ToJson(const T& record) {
    return ToJsonValue(record);
}

template <JsonDetail::Record T>
std::string ToJsonString(const T& record) {
    return DumpJson(ToJson(record));
}

// Null and {} are Empty and leave the record untouched; anything but an object is a ParseError.
// Fields of the wrong type keep their values and are not reported.
template <JsonDetail::Record T>
ParseResult FromJson(const Json& j, T& record) {
    if (j.is_null() || (j.is_object() && j.empty())) return ParseResult::Empty();
    if (!j.is_object()) return ParseResult::Error(std::string("expected a JSON object, found ") + j.type_name());
    FromJsonValue(j, record);
    return ParseResult::Ok();
}

// The same, but a field present with the wrong type (a number out of range counts) makes it a
// ParseError naming the first such field; the fields that fit are read all the same. For
// records whose damage must not go unnoticed, while older files that lack fields still load.
template <JsonDetail::Record T>
ParseResult FromJsonStrict(const Json& j, T& record) {
    if (j.is_null() || (j.is_object() && j.empty())) return ParseResult::Empty();
    if (!j.is_object()) return ParseResult::Error(std::string("expected a JSON object, found ") + j.type_name());
    JsonDetail::Mismatch mismatch;
    JsonDetail::ReadValue(j, record, &mismatch, nullptr);
    if (mismatch.found)
        return ParseResult::Error("\"" + mismatch.where + "\" holds a " + mismatch.type +
                                  " of the wrong type or range");
    return ParseResult::Ok();
}

template <JsonDetail::Record T>
ParseResult FromJsonString(std::string_view text, T& record) {
    Json j;
    ParseResult parsed = ParseJsonText(text, j);
    if (parsed.status != ParseStatus::Ok) return parsed;
    return FromJson(j, record);
}

template <JsonDetail::Record T>
ParseResult FromJsonStringStrict(std::string_view text, T& record) {
    Json j;
    ParseResult parsed = ParseJsonText(text, j);
    if (parsed.status != ParseStatus::Ok) return parsed;
    return FromJsonStrict(j, record);
}

}  // namespace Engine
