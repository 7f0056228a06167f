/*
 * Turns text or a file into a pugixml tree kept on the heap, which XmlElement views then read.
 * load() reads the file and hands its text to parse(), which checks size, declarations and syntax
 * in that order; only after success does load() place a mark naming the file before the element,
 * for XmlElement::source(). Failures come back as nullopt, with the reason written through the
 * error pointer if there is one.
 */
#include "runtime/xml/XmlDocument.h"

#include "runtime/core/Strings.h"
#include "runtime/files/Files.h"

#include <pugixml.hpp>

#include <algorithm>

namespace rt {
namespace {

bool containsNoCase(std::string_view text, std::string_view needle) {
    auto it = std::search(text.begin(), text.end(), needle.begin(), needle.end(),
                          [](char a, char b) { return toLowerChar(a) == toLowerChar(b); });
    return it != text.end();
}

}  // namespace

// These members are defined here because unique_ptr needs the complete xml_document to delete it.
// A move hands over only the pointer, so elements taken earlier stay valid, but root() must not be
// called on the moved-from document.
XmlDocument::XmlDocument() : m_doc(std::make_unique<pugi::xml_document>()) {}
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

std::optional<XmlDocument> XmlDocument::parse(std::string_view text, std::size_t maxBytes, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<XmlDocument> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (maxBytes > 0 && text.size() > maxBytes) {
        return fail("document of " + std::to_string(text.size()) + " bytes is over the limit of " +
                    std::to_string(maxBytes));
    }
    // Entity declarations live in a DTD; refusing both keeps expansion attacks out.
    if (containsNoCase(text, "<!DOCTYPE") || containsNoCase(text, "<!ENTITY")) {
        return fail("document declarations (DOCTYPE, ENTITY) are not accepted");
    }
    XmlDocument doc;
    // pugixml copies the buffer, so the text may go away afterwards. parse_default drops
    // processing instructions, so none in the text can be taken for load()'s mark.
    const pugi::xml_parse_result r = doc.m_doc->load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!r) return fail(std::string(r.description()) + " at offset " + std::to_string(r.offset));
    if (!doc.m_doc->document_element()) return fail("no document element");
    return doc;
}

std::optional<XmlDocument> XmlDocument::load(const std::filesystem::path& file, std::size_t maxBytes,
                                             std::string* error) {
    // A file over the limit is refused before it is read.
    files::TextResult read = files::readText(file, maxBytes > 0 ? maxBytes : files::kReadLimit);
    if (!read.ok()) {
        if (error) *error = read.error;
        return std::nullopt;
    }
    std::optional<XmlDocument> doc = parse(read.text, maxBytes, error);
    if (doc) {
        pugi::xml_node mark = doc->m_doc->prepend_child(pugi::node_pi);
        mark.set_name("castle-source");
        mark.set_value(file.string().c_str());
    }
    return doc;
}

XmlElement XmlDocument::root() const { return XmlElement(m_doc->document_element().internal_object()); }

}  // namespace rt
