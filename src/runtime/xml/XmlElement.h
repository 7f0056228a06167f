#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace rt {

// A read-only view of one element of an XmlDocument; valid while the document lives.
// A default-made (or not found) element is empty: every read gives nothing or the default.
class XmlElement {
public:
    XmlElement() = default;

    explicit operator bool() const { return m_node != nullptr; }
    std::string_view name() const;

    // Child elements in document order; comments, processing instructions and text are not children.
    std::vector<XmlElement> children() const;
    std::vector<XmlElement> children(std::string_view name) const;
    // The first child element of that name, or an empty element.
    XmlElement child(std::string_view name) const;

    std::optional<std::string_view> attribute(std::string_view name) const;
    std::string_view attribute(std::string_view name, std::string_view def) const;
    // The attribute through the checked number reader (rt::numbers): the default when absent;
    // when it is not wholly a number, not finite or past the content limit (an int: not a
    // whole number in an int's range) the default too, and a log line names the file, the
    // element, the attribute and the value.
    int attributeInt(std::string_view name, int def = 0) const;
    double attributeNumber(std::string_view name, double def = 0) const;
    // The attribute as a number in [lo, hi]; nullopt when absent, not wholly a number, NaN,
    // infinite or out of range (logged as above), so callers can tell a bad value from a
    // missing one.
    std::optional<double> attributeNumberIn(std::string_view name, double lo, double hi) const;
    // The file the document was read from ("" for a document parsed from text).
    std::string source() const;
    // Every attribute, in document order.
    std::vector<std::pair<std::string_view, std::string_view>> attributes() const;

    // The element's own text (its text and CDATA children joined), entities already decoded.
    std::string text() const;
    // child(name).text(): the text of a field element, "" when there is none.
    std::string childText(std::string_view name) const { return child(name).text(); }

private:
    friend class XmlDocument;
    explicit XmlElement(pugi::xml_node_struct* node) : m_node(node) {}

    pugi::xml_node_struct* m_node = nullptr;
};

}  // namespace rt
