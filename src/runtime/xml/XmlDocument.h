#pragma once

#include "runtime/xml/XmlElement.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
}

namespace rt {

// A parsed XML document. No DTD is read and no entity beyond the five predefined ones and
// character references is expanded: a document with a DOCTYPE or ENTITY declaration is refused.
class XmlDocument {
public:
    // `maxBytes` (0 = no limit) bounds the text, for data from the network.
    // On failure returns nullopt and, when `error` is given, says why.
    static std::optional<XmlDocument> parse(std::string_view text, std::size_t maxBytes = 0,
                                            std::string* error = nullptr);
    // parse() of a whole file, its elements knowing the file (XmlElement::source); a file
    // that cannot be read fails the same way.
    static std::optional<XmlDocument> load(const std::filesystem::path& file, std::size_t maxBytes = 0,
                                           std::string* error = nullptr);

    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    ~XmlDocument();

    // The document element.
    XmlElement root() const;

private:
    XmlDocument();
    std::unique_ptr<pugi::xml_document> m_doc;
};

}  // namespace rt
