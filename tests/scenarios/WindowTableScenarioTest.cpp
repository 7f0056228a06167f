// Every window of the tables opens by its qualified name on the main menu, before any screen
// or window has touched its class: the tables register them all at start-up.
#include "runtime/core/Json.h"

#include "support/CastleRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(WindowTableScenario, every_window_of_the_tables_opens_by_name_on_the_main_menu) {
    const fs::path dir = testsupport::scenarioDir("window-table");
    const fs::path first = dir / "first.txt";
    std::ofstream(first) << "until-ready 60\ndump-state " << (dir / "state.json").string() << "\n";
    const testsupport::CastleRun listed = testsupport::runCastle(dir / "home", "--script " + first.string());
    ASSERT_EQ(listed.status, 0) << listed.output;
    std::stringstream ss;
    ss << std::ifstream(dir / "state.json").rdbuf();
    const auto state = rt::Json::parse(ss.str());
    ASSERT_TRUE(state);
    const rt::Json* table = state->find("windowTable");
    ASSERT_TRUE(table && table->isArray());
    ASSERT_GE(table->asArray().size(), 40u);

    const fs::path script = dir / "open.txt";
    std::ofstream out(script);
    out << "until-ready 60\n";
    for (const rt::Json& row : table->asArray()) {
        const std::string name = row.asString();
        out << "open-window " << name << "\nframes 2\nexpect-window " << name << "\n";
    }
    out.close();
    const testsupport::CastleRun r = testsupport::runCastle(dir / "home2", "--script " + script.string());
    EXPECT_EQ(r.status, 0) << r.output;
    fs::remove_all(dir);
}

}  // namespace
