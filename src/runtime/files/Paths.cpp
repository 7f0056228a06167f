/*
 * Works out where the content, storage and documents folders lie, taking explicit arguments first,
 * then the environment and the user's XDG settings, then fixed defaults. Every resolve overload
 * ends in the one taking a product name, which consults the home and XDG helpers only when no home
 * is given. Resolving creates nothing, so createFolders has to run before the storage and
 * documents folders can be relied on.
 */
#include "runtime/files/Paths.h"

#include "runtime/app/Options.h"
#include "runtime/core/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace rt {
namespace fs = std::filesystem;
namespace {

fs::path homeFolder() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return fs::current_path();
}

// An XDG base variable counts only when it holds an absolute path.
fs::path xdgVariable(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return {};
    fs::path p(v);
    return p.is_absolute() ? p : fs::path();
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs: a quoted absolute path or one starting with $HOME/.
fs::path xdgDocuments(const fs::path& home) {
    fs::path config = xdgVariable("XDG_CONFIG_HOME");
    if (config.empty()) config = home / ".config";
    std::ifstream in(config / "user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    while (std::getline(in, line)) {
        // Only a line that starts with the key counts, so a commented-out or indented one is
        // passed over, and the first match decides the result.
        if (line.rfind(key, 0) != 0) continue;
        const std::size_t end = line.find('"', key.size());
        if (end == std::string::npos) return {};
        std::string value = line.substr(key.size(), end - key.size());
        // With /home/player as home, "$HOME/Docs" loses its first six characters and gives
        // /home/player/Docs.
        if (value.rfind("$HOME/", 0) == 0) return home / value.substr(6);
        if (value == "$HOME") return {};  // means "no documents folder"; use the usual one
        fs::path p(value);
        return p.is_absolute() ? p : fs::path();
    }
    return {};
}

fs::path executableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

}  // namespace

Paths::Paths(fs::path app, fs::path storage, fs::path documents)
    : m_app(std::move(app)), m_storage(std::move(storage)), m_documents(std::move(documents)) {}

Paths Paths::resolve(const fs::path& data, const fs::path& home) { return resolve(data, home, Options{}.productName); }

Paths Paths::resolve(const fs::path& data, const fs::path& home, const std::string& product) {
    fs::path app = data;
    if (app.empty()) {
        std::error_code ec;
        const fs::path beside = executableFolder() / "data";
#ifdef CASTLE_SOURCE_DATA_DIR
        const fs::path source = CASTLE_SOURCE_DATA_DIR;
#else
        const fs::path source;
#endif
        // The source tree is used only when it exists and the folder beside the executable does
        // not. With neither there, the path beside the executable is returned all the same.
        if (fs::is_directory(beside, ec) || source.empty() || !fs::is_directory(source, ec)) {
            app = beside;
        } else {
            app = source;
        }
    }
    // A given home skips the environment altogether, and the product name plays no part in the
    // paths.
    if (!home.empty()) return Paths(app, home / "storage", home / "documents");

    const fs::path userHome = homeFolder();
    fs::path dataHome = xdgVariable("XDG_DATA_HOME");
    if (dataHome.empty()) dataHome = userHome / ".local" / "share";
    fs::path documents = xdgDocuments(userHome);
    if (documents.empty()) documents = userHome / "Documents";
    return Paths(app, dataHome / product, documents);
}

Paths Paths::resolve(const Options& options) { return resolve(options.dataDir, options.homeDir, options.productName); }

bool Paths::createFolders() const {
    bool ok = true;
    for (const fs::path* p : {&m_storage, &m_documents}) {
        std::error_code ec;
        fs::create_directories(*p, ec);
        // Going on after a failure gives both folders their attempt and their own warning.
        if (ec) {
            Log::warning("cannot make folder " + p->string() + ": " + ec.message());
            ok = false;
        }
    }
    return ok;
}

}  // namespace rt
