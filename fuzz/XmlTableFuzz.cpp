// The content tables: any bytes, parsed and walked the way the table readers walk rows.
#include "FuzzSupport.h"
#include "game/managers/QuestTable.h"
#include "runtime/xml/XmlDocument.h"

namespace {

void walk(const rt::XmlElement& e, int depth) {
    if (depth > 64) return;
    (void)e.name();
    (void)e.text();
    for (const auto& [name, value] : e.attributes()) {
        (void)e.attributeInt(name);
        (void)e.attributeNumber(name);
        (void)e.attributeNumberIn(name, -1e6, 1e6);
    }
    for (const rt::XmlElement& c : e.children()) {
        (void)e.childText(std::string(c.name()).c_str());
        walk(c, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    if (auto doc = rt::XmlDocument::parse(fuzz::text(data, size), 1 << 20)) {
        walk(doc->root(), 0);
        // The quest table reads every row's targets and reward.
        const game::QuestTable quests(doc->root());
        for (const auto& row : quests.rows()) (void)row.taskPairs();
    }
    return 0;
}
