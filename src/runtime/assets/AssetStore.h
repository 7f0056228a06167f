#pragma once

#include "runtime/render/Bitmap.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class XmlDocument;

// What the audio side makes of a sound file (see AssetStore::setSoundFactory).
class SoundData {
public:
    virtual ~SoundData() = default;
};

// A sound asset: its file, and the audio side's decoded form when a factory is installed.
struct SoundFile {
    std::string name;
    std::filesystem::path path;
    std::shared_ptr<SoundData> data;
};
using SoundFilePtr = std::shared_ptr<const SoundFile>;
using XmlPtr = std::shared_ptr<const XmlDocument>;

// Loads queued files and folders and keeps them under their file names without folder or
// extension: pictures (PNG, JPEG) as textures, a picture with an atlas XML of the same base
// name as an atlas, other XML as documents, OGG / WAV / MP3 as sounds.
// Files are decoded on a worker thread and uploaded on the main thread; every callback runs
// on the main thread from TaskQueue::main(), never inside loadQueue(). A missing or broken
// file is logged and skipped. Textures handed out stay valid after purge (shared ownership).
class AssetStore {
public:
    using Progress = std::function<void(double ratio)>;
    using Complete = std::function<void()>;
    // Runs on the loader thread for each sound file as it loads (the audio side decodes
    // there); a load takes the factory installed when it starts.
    using SoundFactory = std::function<std::shared_ptr<SoundData>(const std::filesystem::path&)>;

    // scale: logical size = pixels / scale (1 for hd, 0.8 for sd).
    explicit AssetStore(float scale = 1.0f);
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    float scale() const { return m_scale; }

    // A file, or a folder with everything below it (in sorted path order).
    void enqueue(const std::filesystem::path& path);
    void enqueue(const std::vector<std::filesystem::path>& paths);
    std::size_t queueLength() const { return m_queue.size(); }

    // Loads the queue. onProgress gets ratios rising to exactly 1 (also for an empty queue);
    // onComplete runs in a later frame than the 1. A second call while loading loads its own
    // queue alongside.
    void loadQueue(Progress onProgress, Complete onComplete = {});
    bool isLoading() const { return m_loading > 0; }

    // Keep the decoded pixels of the picture `name` when it loads (for alpha maps).
    void retainPixels(const std::string& name);
    BitmapPtr getPixels(const std::string& name) const;
    void removePixels(const std::string& name);

    // Null when absent. Looks at plain textures first, then at every atlas's regions.
    TexturePtr getTexture(const std::string& name) const;
    // Textures and atlas regions whose names start with prefix, by name ignoring case.
    std::vector<TexturePtr> getTextures(std::string_view prefix = {}) const;
    std::vector<std::string> getTextureNames(std::string_view prefix = {}) const;
    TextureAtlasPtr getTextureAtlas(const std::string& name) const;
    XmlPtr getXml(const std::string& name) const;
    std::vector<std::string> getXmlNames() const;
    SoundFilePtr getSound(const std::string& name) const;
    std::vector<std::string> getSoundNames() const;

    void addTexture(const std::string& name, TexturePtr texture);
    void addTextureAtlas(const std::string& name, TextureAtlasPtr atlas);
    void addXml(const std::string& name, XmlPtr xml);
    void removeTexture(const std::string& name);
    void removeTextureAtlas(const std::string& name);
    void removeXml(const std::string& name);

    // Drops every asset and retained picture, and cancels running loads (they report nothing
    // more). Objects still holding a texture keep it.
    void purge();

    static void setSoundFactory(SoundFactory factory);
    // The name an asset of this file is kept under ("a/b/Logo.png" -> "Logo").
    static std::string assetName(const std::filesystem::path& file);

private:
    struct Item;
    struct Job;
    struct Shared;
    // The loader thread's half of a load: reads and decodes one file; touches nothing of the store.
    static void decode(const Job& job, Item& item);
    // The main thread's half: uploads a decoded picture, records the item and reports the
    // progress, or finishes the job with its last item.
    void receive(const std::shared_ptr<Job>& job, std::size_t index, Item item);
    void finish(const std::shared_ptr<Job>& job);

    float m_scale;
    std::vector<std::filesystem::path> m_queue;
    std::map<std::string, TexturePtr> m_textures;
    std::map<std::string, TextureAtlasPtr> m_atlases;
    std::map<std::string, XmlPtr> m_xmls;
    std::map<std::string, SoundFilePtr> m_sounds;
    std::map<std::string, BitmapPtr> m_pixels;
    std::set<std::string> m_retain;
    std::shared_ptr<Shared> m_shared;
    std::vector<std::shared_ptr<Job>> m_jobs;
    int m_loading = 0;
};

}  // namespace rt
