/*
 * Reads names, attributes, children and text through a bare pugixml node pointer that owns
 * nothing. Numeric reads share one path: attributeInt() and attributeNumber() go through
 * attributeNumberIn(), which finds the text, checks it and logs a refusal with the file name from
 * source(). An empty element needs no special case in most reads, since a null pugixml node has no
 * name, attributes or children.
 */
#include "runtime/xml/XmlElement.h"

#include "runtime/core/Log.h"
#include "runtime/core/Numbers.h"

#include <pugixml.hpp>

#include <cmath>
#include <limits>

namespace rt {
namespace {

// Compares by string_view because the name need not end in a null character, as pugixml's own
// lookup by C string expects. Of repeated attributes the first wins; no match gives an empty
// attribute, which tests false.
pugi::xml_attribute findAttribute(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_attribute a : node.attributes()) {
        if (name == a.name()) return a;
    }
    return {};
}

}  // namespace

std::string_view XmlElement::name() const { return pugi::xml_node(m_node).name(); }

std::vector<XmlElement> XmlElement::children() const {
    std::vector<XmlElement> out;
    for (pugi::xml_node c : pugi::xml_node(m_node).children()) {
        if (c.type() == pugi::node_element) out.push_back(XmlElement(c.internal_object()));
    }
    return out;
}

std::vector<XmlElement> XmlElement::children(std::string_view name) const {
    std::vector<XmlElement> out;
    for (pugi::xml_node c : pugi::xml_node(m_node).children()) {
        if (c.type() == pugi::node_element && name == c.name()) out.push_back(XmlElement(c.internal_object()));
    }
    return out;
}

XmlElement XmlElement::child(std::string_view name) const {
    for (pugi::xml_node c : pugi::xml_node(m_node).children()) {
        if (c.type() == pugi::node_element && name == c.name()) return XmlElement(c.internal_object());
    }
    return {};
}

// The view points into the document's storage, so copy it if it must outlive the document.
std::optional<std::string_view> XmlElement::attribute(std::string_view name) const {
    pugi::xml_attribute a = findAttribute(pugi::xml_node(m_node), name);
    if (!a) return std::nullopt;
    return std::string_view(a.value());
}

// The default stands in only for an absent attribute: one written as x="" gives "", not the
// default.
std::string_view XmlElement::attribute(std::string_view name, std::string_view def) const {
    return attribute(name).value_or(def);
}

namespace {

// Where a document keeps the name of its file: a processing instruction before its element.
constexpr const char* kSourceMark = "castle-source";

}  // namespace

std::string XmlElement::source() const {
    if (!m_node) return {};
    // The mark is a sibling of the document element, so the search starts from the root of the
    // tree. The type check keeps an ordinary element of the same name from being read as the mark.
    const pugi::xml_node mark = pugi::xml_node(m_node).root().child(kSourceMark);
    return mark.type() == pugi::node_pi ? std::string(mark.value()) : std::string();
}

std::optional<double> XmlElement::attributeNumberIn(std::string_view name, double lo, double hi) const {
    const auto v = attribute(name);
    // An absent attribute returns without a log line; only a value that is present and refused is
    // reported.
    if (!v) return std::nullopt;
    std::string why;
    if (auto n = numbers::read(*v, lo, hi, &why)) return n;
    const std::string file = source();
    Log::warning((file.empty() ? std::string("content") : file) + ": <" + std::string(this->name()) + "> " +
                 std::string(name) + "=\"" + std::string(v->substr(0, 40)) + "\" refused (" + why + ")");
    return std::nullopt;
}

int XmlElement::attributeInt(std::string_view name, int def) const {
    const auto v = attributeNumberIn(name, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!v) return def;
    // The range was checked as a double, which holds a 32-bit int exactly, so the cast below is
    // exact. "12.5" is in range but truncates to 12, which differs, so the default is returned.
    if (std::trunc(*v) != *v) {
        Log::warning((source().empty() ? std::string("content") : source()) + ": <" + std::string(this->name()) + "> " +
                     std::string(name) + " refused (not a whole number)");
        return def;
    }
    return static_cast<int>(*v);
}

double XmlElement::attributeNumber(std::string_view name, double def) const {
    return attributeNumberIn(name, -numbers::kContentLimit, numbers::kContentLimit).value_or(def);
}

std::vector<std::pair<std::string_view, std::string_view>> XmlElement::attributes() const {
    std::vector<std::pair<std::string_view, std::string_view>> out;
    for (pugi::xml_attribute a : pugi::xml_node(m_node).attributes()) out.emplace_back(a.name(), a.value());
    return out;
}

// Joins direct children only: <a>x<b>y</b>z</a> gives "xz", without the text of <b>.
std::string XmlElement::text() const {
    std::string out;
    for (pugi::xml_node c : pugi::xml_node(m_node).children()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    }
    return out;
}

}  // namespace rt
