/*
 * Checks where the content, storage and documents folders end up. Explicit options win; without
 * them the choice comes from HOME, the XDG variables and the user-dirs.dirs file, with fixed
 * folders under the home as the last resort. The second test points HOME at a temporary folder and
 * changes one input per block. The environment belongs to the whole process, so each change is
 * held by a ScopedEnv that undoes it at the end of its scope.
 */
#include "runtime/files/Paths.h"

#include "runtime/app/Options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace rt {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // A null value unsets the variable for the scope.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied, since a later setenv may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty m_old means the variable did not exist before, so it is removed again rather
        // than set to an empty string.
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    // Not copied, so the name must outlive the object; the callers here pass literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(Paths, options_choose_every_folder) {
    const char* argv[] = {"castle", "--data", "/content", "--home", "/tmp/h"};
    std::string error;
    // The count of 5 includes the program name.
    const auto options = Options::parse(5, argv, error);
    ASSERT_TRUE(options) << error;
    const Paths p = Paths::resolve(*options);
    EXPECT_EQ(p.appDir(), fs::path("/content"));
    EXPECT_EQ(p.storageDir(), fs::path("/tmp/h/storage"));
    EXPECT_EQ(p.documentsDir(), fs::path("/tmp/h/documents"));
}

TEST(Paths, defaults_follow_the_xdg_folders) {
    std::string tmpl = (fs::path(testing::TempDir()) / "pathsXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path home = tmpl;
    fs::create_directories(home / ".config");
    // "$HOME" is written literally and must be expanded by the reader, giving the Papers folder
    // under the temporary home.
    std::ofstream(home / ".config" / "user-dirs.dirs") << "# made by hand\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";

    ScopedEnv h("HOME", home.c_str());
    ScopedEnv c("XDG_CONFIG_HOME", nullptr);
    {
        ScopedEnv d("XDG_DATA_HOME", "/xdg/data");
        // Empty paths stand for "not chosen", which hands the decision to the environment.
        const Paths p = Paths::resolve(fs::path(), fs::path());
        EXPECT_EQ(p.storageDir(), fs::path("/xdg/data/castle"));
        EXPECT_EQ(p.documentsDir(), home / "Papers");
        EXPECT_EQ(p.appDir().filename(), "data");
    }
    {
        // The storage folder carries the options' product name.
        ScopedEnv d("XDG_DATA_HOME", "/xdg/data");
        Options o;
        o.productName = "other";
        EXPECT_EQ(Paths::resolve(o).storageDir(), fs::path("/xdg/data/other"));
    }
    {
        // A relative value is passed over, so storage falls back to .local/share under the home.
        ScopedEnv d("XDG_DATA_HOME", "relative/is/ignored");
        // Without this file the documents folder falls back to "Documents".
        fs::remove(home / ".config" / "user-dirs.dirs");
        const Paths p = Paths::resolve(fs::path("/content"), fs::path());
        EXPECT_EQ(p.appDir(), fs::path("/content"));
        EXPECT_EQ(p.storageDir(), home / ".local/share/castle");
        EXPECT_EQ(p.documentsDir(), home / "Documents");
        ASSERT_TRUE(p.createFolders());
        EXPECT_TRUE(fs::is_directory(p.storageDir()));
        EXPECT_TRUE(fs::is_directory(p.documentsDir()));
    }
    fs::remove_all(home);
}

}  // namespace
}  // namespace rt
