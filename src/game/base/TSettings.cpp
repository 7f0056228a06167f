#include "game/base/TSettings.h"

#include "runtime/core/Log.h"

#include <pugixml.hpp>

#include <vector>

namespace game {
namespace {

// Documents with a DOCTYPE are refused, so no entity can be declared, let alone expanded.
bool parse(std::string_view text, pugi::xml_document& doc, std::string* error) {
    if (text.find("<!DOCTYPE") != std::string_view::npos || text.find("<!ENTITY") != std::string_view::npos) {
        if (error) *error = "document type declarations are not accepted";
        return false;
    }
    auto r = doc.load_buffer(text.data(), text.size(), pugi::parse_default & ~pugi::parse_doctype);
    if (!r) {
        if (error) *error = r.description();
        return false;
    }
    if (!doc.document_element()) {
        if (error) *error = "no root element";
        return false;
    }
    return true;
}

std::vector<pugi::xml_node> elements(pugi::xml_node parent) {
    std::vector<pugi::xml_node> out;
    for (auto c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) out.push_back(c);
    return out;
}

std::string textAt(const std::vector<pugi::xml_node>& groups, std::size_t g, std::size_t e) {
    if (g >= groups.size()) return {};
    auto items = elements(groups[g]);
    if (e >= items.size()) return {};
    return items[e].text().get();
}

}  // namespace

bool TSettings::readXML(std::string_view text, std::string* error) {
    pugi::xml_document doc;
    if (!parse(text, doc, error)) return false;
    auto groups = elements(doc.document_element());
    Name = textAt(groups, 0, 0);
    Version = textAt(groups, 0, 1);
    packageName = textAt(groups, 0, 2);
    textureSize = textAt(groups, 0, 3);
    embedAssets = textAt(groups, 0, 4);
    encryptAssets = textAt(groups, 0, 5);
    handleDeactivate = textAt(groups, 0, 6);
    platform = textAt(groups, 1, 0);
    publisher = textAt(groups, 1, 1);
    networkAds = textAt(groups, 1, 2);
    externalAds = textAt(groups, 1, 3);
    showStats = textAt(groups, 2, 0);
    trainingMode = textAt(groups, 2, 1);
    devName = textAt(groups, 3, 0);
    devWeb = textAt(groups, 3, 1);
    devSupport = textAt(groups, 3, 2);
    // Our own deployment values sit after the shipped groups and are found by name.
    remoteSettingsUrl.clear();
    serverClockUrl.clear();
    debugProfileNames = "GrAbEvErY,PaNtHeRkItEs";
    if (groups.size() > 4) {
        auto d = groups[4];
        remoteSettingsUrl = d.child("RemoteSettingsUrl").text().get();
        serverClockUrl = d.child("ServerClockUrl").text().get();
        if (d.child("DebugProfiles")) debugProfileNames = d.child("DebugProfiles").text().get();
    }
    return true;
}

void TSettings::readRemote(std::string_view text) {
    pugi::xml_document doc;
    std::string error;
    if (!parse(text, doc, &error)) {
        rt::Log::info("remote settings ignored: " + error);
        return;
    }
    auto flags = elements(doc.document_element());
    if (flags.size() > 0) testingMode = std::string(flags[0].text().get()) == "true";
    if (flags.size() > 1) debugMode = std::string(flags[1].text().get()) == "true";
}

void TSettings::reset() {
    Name = Version = packageName = textureSize = embedAssets = encryptAssets = handleDeactivate = {};
    platform = publisher = networkAds = externalAds = {};
    showStats = trainingMode = devName = devWeb = devSupport = {};
    remoteSettingsUrl = serverClockUrl = {};
    debugProfileNames = "GrAbEvErY,PaNtHeRkItEs";
    testingMode = debugMode = false;
}

}  // namespace game
