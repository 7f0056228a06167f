#include "runtime/xml/XmlElement.h"

#include <pugixml.hpp>

#include <charconv>

namespace rt {
namespace {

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

std::optional<std::string_view> XmlElement::attribute(std::string_view name) const {
    pugi::xml_attribute a = findAttribute(pugi::xml_node(m_node), name);
    if (!a) return std::nullopt;
    return std::string_view(a.value());
}

std::string_view XmlElement::attribute(std::string_view name, std::string_view def) const {
    return attribute(name).value_or(def);
}

int XmlElement::attributeInt(std::string_view name, int def) const {
    const auto v = attribute(name);
    if (!v) return def;
    int out = 0;
    const char* end = v->data() + v->size();
    const auto [p, ec] = std::from_chars(v->data(), end, out);
    return ec == std::errc() && p == end ? out : def;
}

double XmlElement::attributeNumber(std::string_view name, double def) const {
    const auto v = attribute(name);
    if (!v) return def;
    // from_chars: the same in every locale.
    double out = 0;
    const char* end = v->data() + v->size();
    const auto [p, ec] = std::from_chars(v->data(), end, out);
    return ec == std::errc() && p == end ? out : def;
}

std::optional<double> XmlElement::attributeNumberIn(std::string_view name, double lo, double hi) const {
    const auto v = attribute(name);
    if (!v) return std::nullopt;
    double out = 0;
    const char* end = v->data() + v->size();
    const auto [p, ec] = std::from_chars(v->data(), end, out);
    if (ec != std::errc() || p != end || !(out >= lo && out <= hi)) return std::nullopt;
    return out;
}

std::vector<std::pair<std::string_view, std::string_view>> XmlElement::attributes() const {
    std::vector<std::pair<std::string_view, std::string_view>> out;
    for (pugi::xml_attribute a : pugi::xml_node(m_node).attributes()) out.emplace_back(a.name(), a.value());
    return out;
}

std::string XmlElement::text() const {
    std::string out;
    for (pugi::xml_node c : pugi::xml_node(m_node).children()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    }
    return out;
}

}  // namespace rt
