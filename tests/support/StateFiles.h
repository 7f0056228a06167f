#pragma once

// A scenario's state dumps: the script lines that write them into the scenario's folder, and
// their reading back. Fixtures derive from it beside testing::Test and set `dir` in SetUp.

#include "runtime/core/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

class StateFiles {
public:
    std::filesystem::path dir;

    // The script line that writes the state dump, or the display tree, named `name`.
    std::string dump(const std::string& name) const { return "dump-state " + file(name) + "\n"; }
    std::string tree(const std::string& name) const { return "dump-tree " + file(name) + "\n"; }

    // The dump `name` as written; an empty value, and a failed expectation, when unreadable.
    rt::Json state(const std::string& name) const {
        std::stringstream ss;
        ss << std::ifstream(file(name)).rdbuf();
        auto j = rt::Json::parse(ss.str());
        EXPECT_TRUE(j) << name;
        return j ? *j : rt::Json();
    }
    // The value at a dotted path; a null value, and a failed expectation, when missing.
    static const rt::Json& at(const rt::Json& j, const std::string& path) {
        static const rt::Json none;
        const rt::Json* v = j.path(path);
        EXPECT_TRUE(v) << path;
        return v ? *v : none;
    }
    // The number at a dotted path, -1 when it is missing or no number.
    static double number(const rt::Json& j, const std::string& path) {
        const rt::Json& v = at(j, path);
        return v.isNumber() ? v.asNumber() : -1;
    }

private:
    std::string file(const std::string& name) const { return (dir / (name + ".json")).string(); }
};

}  // namespace testsupport
