#pragma once
// Records describe how their fields map onto XML, and these functions walk them both ways:
//
//   struct Category {
//       int id = 0;
//       std::string title;
//       std::vector<Item> items;
//       template <class V> void Visit(V& v) {
//           v.Attr("id", id);            // <category id="1">
//           v.Text(title);               // element text
//           v.Elements("item", items);   // repeated <item/> children, no wrapper
//       }                                // v.Element("child", record) for one child element
//   };
//
// Scalars (bool, integers, float, double, std::string, enums) are written in the invariant
// form: booleans "true"/"false" (reading also takes "True", "False", "1", "0"), numbers
// whatever the locale, enums by member name when their namespace declares
// `EnumNames(E)` returning a range of EnumName<E>, else by integer. An absent or unreadable
// attribute, text or child keeps the value the field holds; Elements replaces the list.
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/storage/NumberFormat.hpp"
#include "engine/storage/ParseResult.hpp"

namespace Engine {

template <class E>
struct EnumName {
    E value;
    const char* name;
};

namespace XmlDetail {
template <class T>
inline constexpr bool dependentFalse = false;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EnumNames(e);
};

template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

std::string_view Trim(std::string_view text);
bool ParseBool(std::string_view text, bool& out);

template <Scalar T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (NamedEnum<T>) {
        for (const auto& entry : EnumNames(value))
            if (entry.value == value) return entry.name;
        return FormatInt(static_cast<int64_t>(value));
    } else if constexpr (std::is_enum_v<T>) {
        return FormatInt(static_cast<int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return FormatFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return FormatDouble(value);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            return FormatInt(static_cast<int64_t>(value));
        } else {
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, static_cast<uint64_t>(value));
            return std::string(buf, r.ptr);
        }
    } else {
        return value;
    }
}

// False when the text does not read as a T; `out` is then untouched.
template <Scalar T>
bool FromText(std::string_view text, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        out.assign(text.data(), text.size());
        return true;
    } else {
        text = Trim(text);
        if constexpr (std::is_same_v<T, bool>) {
            return ParseBool(text, out);
        } else if constexpr (NamedEnum<T>) {
            for (const auto& entry : EnumNames(out))
                if (text == entry.name) {
                    out = entry.value;
                    return true;
                }
            return false;
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            if (!ParseInteger(text, raw)) return false;
            out = static_cast<T>(raw);
            return true;
        } else if constexpr (std::is_same_v<T, float>) {
            return ParseFloat(text, out);
        } else if constexpr (std::is_same_v<T, double>) {
            return ParseDouble(text, out);
        } else {
            return ParseInteger(text, out);
        }
    }
}

template <class T>
void WriteNode(pugi::xml_node node, const T& value);
template <class T>
void ReadNode(pugi::xml_node node, T& value);
}  // namespace XmlDetail

class XmlWriter {
public:
    explicit XmlWriter(pugi::xml_node node) : node_(node) {}
    template <class T>
    void Attr(const char* name, const T& value) {
        node_.append_attribute(name).set_value(XmlDetail::ToText(value).c_str());
    }
    template <class T>
    void Text(const T& value) {
        node_.text().set(XmlDetail::ToText(value).c_str());
    }
    template <class T>
    void Element(const char* name, const T& value) {
        XmlDetail::WriteNode(node_.append_child(name), value);
    }
    template <class T>
    void Elements(const char* name, const std::vector<T>& items) {
        for (const auto& item : items) XmlDetail::WriteNode<T>(node_.append_child(name), item);
    }

private:
    pugi::xml_node node_;
};

class XmlReader {
public:
    explicit XmlReader(pugi::xml_node node) : node_(node) {}
    template <class T>
    void Attr(const char* name, T& value) {
        if (pugi::xml_attribute a = node_.attribute(name)) XmlDetail::FromText(a.value(), value);
    }
    template <class T>
    void Text(T& value) {
        XmlDetail::ReadNode(node_, value);
    }
    template <class T>
    void Element(const char* name, T& value) {
        if (pugi::xml_node child = node_.child(name)) XmlDetail::ReadNode(child, value);
    }
    template <class T>
    void Elements(const char* name, std::vector<T>& items) {
        items.clear();
        for (pugi::xml_node child : node_.children(name)) {
            T item{};
            XmlDetail::ReadNode(child, item);
            items.push_back(std::move(item));
        }
    }

private:
    pugi::xml_node node_;
};

namespace XmlDetail {
template <class T>
concept Record = std::is_class_v<T> && requires(T& t, XmlWriter& w) {
    t.Visit(w);
};

template <class T>
void WriteNode(pugi::xml_node node, const T& value) {
    if constexpr (Scalar<T>) {
        node.text().set(ToText(value).c_str());
    } else if constexpr (Record<T>) {
        XmlWriter w(node);
        // Visit is written once for both directions; the writer never changes a field.
        const_cast<T&>(value).Visit(w);
    } else {
        static_assert(dependentFalse<T>, "field type not supported by the XML serialiser");
    }
}

template <class T>
void ReadNode(pugi::xml_node node, T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        value = node.text().get();
    } else if constexpr (Scalar<T>) {
        if (pugi::xml_text text = node.text()) FromText(text.get(), value);
    } else if constexpr (Record<T>) {
        XmlReader r(node);
        value.Visit(r);
    } else {
        static_assert(dependentFalse<T>, "field type not supported by the XML serialiser");
    }
}

std::string SaveDocument(const pugi::xml_document& doc);
ParseResult LoadDocument(std::string_view text, const char* rootName, pugi::xml_document& doc);
}  // namespace XmlDetail

// Replaces the document's content with an XML declaration and the record as `rootName`.
template <XmlDetail::Record T>
void ToXml(const T& record, pugi::xml_document& doc, const char* rootName) {
    doc.reset();
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
    decl.append_attribute("encoding").set_value("utf-8");
    XmlDetail::WriteNode(doc.append_child(rootName), record);
}

// Indented with two spaces, UTF-8, with an XML declaration.
template <XmlDetail::Record T>
std::string ToXmlString(const T& record, const char* rootName) {
    pugi::xml_document doc;
    ToXml(record, doc, rootName);
    return XmlDetail::SaveDocument(doc);
}

// Reads an element already found in a document.
template <XmlDetail::Record T>
void FromXml(pugi::xml_node element, T& record) {
    XmlDetail::ReadNode(element, record);
}

// Empty for blank text and for a root element with no attributes and no content (the record
// is untouched then); ParseError for malformed text or another root element.
template <XmlDetail::Record T>
ParseResult FromXmlString(std::string_view text, const char* rootName, T& record) {
    pugi::xml_document doc;
    ParseResult loaded = XmlDetail::LoadDocument(text, rootName, doc);
    if (loaded.status != ParseStatus::Ok) return loaded;
    XmlDetail::ReadNode(doc.document_element(), record);
    return loaded;
}

}  // namespace Engine
