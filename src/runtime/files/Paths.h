#pragma once

#include <filesystem>
#include <string>

namespace rt {

struct Options;

// The three folders the game touches: the application directory (content, read only),
// the private storage folder (the store database and backups) and the documents folder
// (screenshots). Chosen once at start-up; tests point all three at temporary folders.
class Paths {
public:
    Paths(std::filesystem::path app, std::filesystem::path storage, std::filesystem::path documents);

    // Application directory: `data` when given, else the data/ folder beside the executable,
    // else the source tree's data/. Storage and documents: `home`/storage and `home`/documents
    // when `home` is given, else $XDG_DATA_HOME/<product> (~/.local/share/<product>) and the
    // XDG documents folder (~/Documents). The product is the options' productName.
    static Paths resolve(const std::filesystem::path& data, const std::filesystem::path& home);
    static Paths resolve(const std::filesystem::path& data, const std::filesystem::path& home,
                         const std::string& product);
    static Paths resolve(const Options& options);

    const std::filesystem::path& appDir() const { return m_app; }
    const std::filesystem::path& storageDir() const { return m_storage; }
    const std::filesystem::path& documentsDir() const { return m_documents; }

    // Creates the storage and documents folders when missing; false (logged) on failure.
    [[nodiscard]] bool createFolders() const;

private:
    std::filesystem::path m_app;
    std::filesystem::path m_storage;
    std::filesystem::path m_documents;
};

}  // namespace rt
