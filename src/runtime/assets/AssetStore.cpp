/*
 * Turns queued paths into named textures, atlases, XML documents and sounds, splitting each load
 * between a worker thread and the main thread. enqueue() expands folders into a flat list, and
 * loadQueue() makes a job of it whose worker runs decode() on one file at a time and posts each
 * result to the main task queue. There receive() uploads pictures and fills the item's slot, and
 * the last item triggers finish(), which pairs atlases and fills the maps the getters read. A
 * shared generation number, raised by purge() and the destructor, makes the results of older loads
 * fall away.
 */
#include "runtime/assets/AssetStore.h"

#include "runtime/core/Log.h"
#include "runtime/core/PendingWork.h"
#include "runtime/core/Strings.h"
#include "runtime/core/TaskQueue.h"
#include "runtime/xml/XmlDocument.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

namespace rt {
namespace fs = std::filesystem;

namespace {

enum class Kind { Skipped, Image, Xml, Sound };

Kind kindOf(const fs::path& file) {
    // Lower-casing first makes "LOGO.PNG" and "logo.png" the same kind.
    const std::string ext = toLower(file.extension().string());
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") return Kind::Image;
    // The "enciphered" extensions: no cipher exists, so they are read as the pictures they hold.
    if (ext == ".ean" || ext == ".eag") return Kind::Image;
    if (ext == ".xml") return Kind::Xml;
    if (ext == ".ogg" || ext == ".wav" || ext == ".mp3") return Kind::Sound;
    return Kind::Skipped;
}

// Names equal but for case fall back to their exact spelling, so "Logo" and "logo" have a fixed
// order and exact duplicates end up side by side, which std::unique in getTextureNames() relies
// on.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    const std::string la = toLower(a), lb = toLower(b);
    return la != lb ? la < lb : a < b;
}

// One factory for the whole process, shared by every store; loadQueue() copies it into the job, so
// a later change leaves running loads alone.
AssetStore::SoundFactory& soundFactory() {
    static AssetStore::SoundFactory f;
    return f;
}

}  // namespace

// Outlives the store: posted tasks and workers hold it by shared_ptr and can ask whether the store
// is still there. Workers read only the atomic generation; the plain store pointer is for the main
// thread.
struct AssetStore::Shared {
    AssetStore* store = nullptr;
    std::atomic<int> generation{0};
};

// One file's way through a load. decode() fills the fields that suit its kind, receive() swaps
// uploadable for a texture, and finish() moves the rest into the store.
struct AssetStore::Item {
    fs::path path;
    std::string name;
    Kind kind = Kind::Skipped;
    std::optional<Bitmap> pixels;      // straight alpha, only when retained
    std::optional<Bitmap> uploadable;  // premultiplied on the worker
    bool opaque = false;
    TexturePtr texture;
    XmlPtr doc;
    std::shared_ptr<SoundData> sound;
    std::optional<std::vector<TextureAtlas::Region>> atlas;
    std::string problem;  // why it was skipped, logged on the main thread
};

struct AssetStore::Job {
    int generation = 0;
    std::set<std::string> retain;  // names whose pixels are kept, as asked before loading
    std::vector<Item> items;
    std::size_t done = 0;
    Progress onProgress;
    Complete onComplete;
    SoundFactory soundFactory;  // runs on the worker
    std::thread worker;
    // Set as the worker's last step, so loadQueue() can join it without waiting for a decode.
    std::atomic<bool> finished{false};
};

// A zero, negative or NaN scale fails the comparison and becomes 1.
AssetStore::AssetStore(float scale) : m_scale(scale > 0 ? scale : 1.0f), m_shared(std::make_shared<Shared>()) {
    m_shared->store = this;
}

// Tasks already posted find a null store and do nothing. Raising the generation stops each worker
// before its next file, so the joins wait for at most the decode in progress; jobs of an empty
// queue have no thread to join.
AssetStore::~AssetStore() {
    m_shared->store = nullptr;
    ++m_shared->generation;
    for (auto& job : m_jobs)
        if (job->worker.joinable()) job->worker.join();
}

// Only the last extension goes: "hero.min.png" is kept as "hero.min". Folders don't count, so
// files of the same kind and stem in two folders share one key.
std::string AssetStore::assetName(const fs::path& file) { return file.stem().string(); }

void AssetStore::setSoundFactory(SoundFactory factory) { soundFactory() = std::move(factory); }

void AssetStore::enqueue(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            // Hidden files are left out by their own name only; a file inside a folder that starts
            // with a dot is still queued.
            if (it->is_regular_file(ec) && it->path().filename().string().front() != '.') files.push_back(it->path());
        }
        // A listing that breaks off is logged, and the files found up to then are still queued.
        if (ec) Log::warning("assets: cannot list " + path.string() + ": " + ec.message());
        // Directory iteration has no specified order; sorting fixes which of two files with the
        // same name is recorded last and so wins.
        std::sort(files.begin(), files.end());
        m_queue.insert(m_queue.end(), files.begin(), files.end());
        return;
    }
    m_queue.push_back(path);  // a missing file is reported when the queue loads
}

void AssetStore::enqueue(const std::vector<fs::path>& paths) {
    for (const auto& p : paths) enqueue(p);
}

void AssetStore::loadQueue(Progress onProgress, Complete onComplete) {
    // Reap workers of finished or cancelled loads.
    m_jobs.erase(std::remove_if(m_jobs.begin(), m_jobs.end(),
                                [](const std::shared_ptr<Job>& j) {
                                    if (!j->finished) return false;
                                    if (j->worker.joinable()) j->worker.join();
                                    return true;
                                }),
                 m_jobs.end());

    auto job = std::make_shared<Job>();
    // The number every later step compares with the shared one; a difference means the load was
    // cancelled.
    job->generation = m_shared->generation;
    // A snapshot the worker can read without a lock; retainPixels() calls made after this point
    // affect later loads only.
    job->retain = m_retain;
    job->onProgress = std::move(onProgress);
    job->onComplete = std::move(onComplete);
    job->soundFactory = soundFactory();
    for (auto& p : m_queue) {
        Item item;
        item.path = p;
        item.name = assetName(p);
        item.kind = kindOf(p);
        job->items.push_back(std::move(item));
    }
    m_queue.clear();
    ++m_loading;
    // The store keeps the job so that its thread gets joined, either by a later loadQueue() or by
    // the destructor.
    m_jobs.push_back(job);

    if (job->items.empty()) {
        job->finished = true;
        // Posted instead of called, so that even an empty load reports its progress after
        // loadQueue() has returned.
        TaskQueue::main().post([shared = m_shared, job] {
            if (shared->store && job->generation == shared->generation) shared->store->finish(job);
        });
        return;
    }

    // The worker reads only its own copy of the list: the main thread owns job->items.
    std::vector<Item> inputs;
    for (const auto& it : job->items) {
        Item in;
        in.path = it.path;
        in.name = it.name;
        in.kind = it.kind;
        inputs.push_back(std::move(in));
    }
    std::shared_ptr<Shared> shared = m_shared;
    // The token is held until the worker has posted its last result.
    job->worker = std::thread([shared, job, inputs = std::move(inputs), token = PendingWork::begin()]() mutable {
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            // Cancellation is checked between files; a decode that has begun runs to its end.
            if (job->generation != shared->generation) break;
            Item item = std::move(inputs[i]);
            decode(*job, item);
            TaskQueue::main().post([shared, job, i, item = std::move(item)]() mutable {
                AssetStore* store = shared->store;
                // Checked again here, because a purge may come after the result was posted but
                // before this task runs.
                if (!store || job->generation != shared->generation) return;
                store->receive(job, i, std::move(item));
            });
        }
        SDL_TLSCleanup();  // SDL keeps error texts per thread; this thread is not one of SDL's
        job->finished = true;
    });
}

// Failures are written into the item instead of ending the load: the kind becomes Skipped and
// problem says why. The item is still posted, so the job's count reaches its total.
void AssetStore::decode(const Job& job, Item& item) {
    std::error_code ec;
    if (!fs::is_regular_file(item.path, ec)) {
        item.problem = "missing";
        item.kind = Kind::Skipped;
    } else if (item.kind == Kind::Image) {
        item.uploadable = Bitmap::load(item.path);
        if (!item.uploadable) {
            item.problem = "not a picture it can decode";
            item.kind = Kind::Skipped;
        } else {
            // The copy has to come before premultiply(), which changes the uploadable bitmap in
            // place, or the retained pixels would lose their straight alpha.
            if (job.retain.count(item.name)) item.pixels = item.uploadable;
            item.opaque =
                Texture::premultiply(item.uploadable->rgba.data(),
                                     static_cast<std::size_t>(item.uploadable->width) * item.uploadable->height);
        }
    } else if (item.kind == Kind::Xml) {
        std::string error;
        auto doc = XmlDocument::load(item.path, 0, &error);
        if (!doc) {
            item.problem = "XML does not parse: " + error;
            item.kind = Kind::Skipped;
        } else {
            // Regions are parsed here on the worker, but the document is kept too: finish() files
            // it as plain XML when no picture shares its name.
            if (doc->root().name() == "TextureAtlas") item.atlas = TextureAtlas::parse(doc->root());
            item.doc = std::make_shared<const XmlDocument>(std::move(*doc));
        }
    } else if (item.kind == Kind::Sound) {
        // Without a factory, or when it returns null, the item stays a sound and is recorded with
        // null data.
        if (job.soundFactory) item.sound = job.soundFactory(item.path);
    } else if (item.kind == Kind::Skipped) {
        item.problem = "not a kind of asset it knows";
    }
}

void AssetStore::receive(const std::shared_ptr<Job>& job, std::size_t index, Item item) {
    if (!item.problem.empty()) Log::warning("assets: skipped " + item.path.string() + " (" + item.problem + ")");
    if (item.kind == Kind::Image) {
        // Safe to dereference because decode() turns an image without a bitmap into Skipped.
        const Bitmap& b = *item.uploadable;
        item.texture =
            Texture::fromPremultiplied(b.width, b.height, b.rgba.data(), m_scale, false, item.opaque ? 1 : 0);
        item.texture->name = item.name;
        item.uploadable.reset();
    }
    job->items[index] = std::move(item);
    ++job->done;
    // With four files the first three report 0.25, 0.5 and 0.75; the last goes to finish(), which
    // reports 1.
    if (job->done < job->items.size()) {
        if (job->onProgress) job->onProgress(static_cast<double>(job->done) / static_cast<double>(job->items.size()));
    } else {
        finish(job);
    }
}

// Pairing runs before anything is filed, because a picture and its XML may stand anywhere in the
// list. Only files of the same load are paired.
void AssetStore::finish(const std::shared_ptr<Job>& job) {
    // Pictures that have an atlas XML of the same name become atlases.
    std::map<std::string, Item*> images;
    for (auto& item : job->items)
        if (item.kind == Kind::Image) images[item.name] = &item;
    std::set<std::string> paired;
    for (auto& item : job->items) {
        if (item.kind != Kind::Xml || !item.atlas) continue;
        auto it = images.find(item.name);
        if (it == images.end()) continue;
        if (m_atlases.count(item.name)) Log::warning("assets: atlas " + item.name + " replaced");
        m_atlases[item.name] = TextureAtlas::create(it->second->texture, *item.atlas);
        paired.insert(item.name);
    }
    for (auto& item : job->items) {
        switch (item.kind) {
            case Kind::Image:
                // Done before the pairing check, so a retained picture keeps its pixels even when
                // it becomes an atlas.
                if (item.pixels) m_pixels[item.name] = std::make_shared<const Bitmap>(std::move(*item.pixels));
                // A paired name is found through its atlas only: ui.png with an atlas ui.xml gives
                // the atlas "ui" and neither a texture nor an XML of that name.
                if (paired.count(item.name)) break;
                if (m_textures.count(item.name)) Log::warning("assets: texture " + item.name + " replaced");
                m_textures[item.name] = item.texture;
                break;
            case Kind::Xml:
                if (paired.count(item.name)) break;
                if (m_xmls.count(item.name)) Log::warning("assets: XML " + item.name + " replaced");
                m_xmls[item.name] = item.doc;
                break;
            case Kind::Sound: {
                auto s = std::make_shared<SoundFile>();
                s->name = item.name;
                s->path = item.path;
                s->data = std::move(item.sound);
                m_sounds[item.name] = std::move(s);
                break;
            }
            case Kind::Skipped: break;
        }
    }
    // The job stays in m_jobs until a later load reaps it, so its items are released now.
    job->items.clear();
    // Lowered before the callbacks, so this load no longer counts in isLoading() when they run.
    --m_loading;
    if (job->onProgress) job->onProgress(1.0);
    // The completion comes in a later frame than the last progress.
    TaskQueue::main().post([shared = m_shared, job] {
        if (!shared->store || job->generation != shared->generation) return;
        if (job->onComplete) job->onComplete();
    });
}

void AssetStore::retainPixels(const std::string& name) { m_retain.insert(name); }

BitmapPtr AssetStore::getPixels(const std::string& name) const {
    auto it = m_pixels.find(name);
    return it == m_pixels.end() ? nullptr : it->second;
}

// Withdraws the request as well, but a load already running has its own copy of it and may store
// the pixels again.
void AssetStore::removePixels(const std::string& name) {
    m_pixels.erase(name);
    m_retain.erase(name);
}

TexturePtr AssetStore::getTexture(const std::string& name) const {
    if (auto it = m_textures.find(name); it != m_textures.end()) return it->second;
    // Atlases are searched in name order, so the first one with such a region wins.
    for (const auto& [atlasName, atlas] : m_atlases)
        if (TexturePtr t = atlas->getTexture(name)) return t;
    return nullptr;
}

std::vector<std::string> AssetStore::getTextureNames(std::string_view prefix) const {
    std::vector<std::string> names;
    for (const auto& [name, t] : m_textures)
        if (name.starts_with(prefix)) names.push_back(name);
    for (const auto& [atlasName, atlas] : m_atlases)
        for (auto& n : atlas->getNames(prefix)) names.push_back(std::move(n));
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    // Drops a name found both as a texture and as a region, or in several atlases; names that
    // differ in case stay.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<TexturePtr> AssetStore::getTextures(std::string_view prefix) const {
    std::vector<TexturePtr> out;
    for (const auto& n : getTextureNames(prefix))
        if (TexturePtr t = getTexture(n)) out.push_back(std::move(t));
    return out;
}

TextureAtlasPtr AssetStore::getTextureAtlas(const std::string& name) const {
    auto it = m_atlases.find(name);
    return it == m_atlases.end() ? nullptr : it->second;
}

XmlPtr AssetStore::getXml(const std::string& name) const {
    auto it = m_xmls.find(name);
    return it == m_xmls.end() ? nullptr : it->second;
}

std::vector<std::string> AssetStore::getXmlNames() const {
    std::vector<std::string> names;
    for (const auto& [name, x] : m_xmls) names.push_back(name);
    // The map orders by bytes, with "Zoo" before "apple"; this puts "apple" first.
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

SoundFilePtr AssetStore::getSound(const std::string& name) const {
    auto it = m_sounds.find(name);
    return it == m_sounds.end() ? nullptr : it->second;
}

std::vector<std::string> AssetStore::getSoundNames() const {
    std::vector<std::string> names;
    for (const auto& [name, s] : m_sounds) names.push_back(name);
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

void AssetStore::addTexture(const std::string& name, TexturePtr texture) {
    // A texture that already has a name keeps it, so its own name can differ from the key.
    if (texture && texture->name.empty()) texture->name = name;
    m_textures[name] = std::move(texture);
}

void AssetStore::addTextureAtlas(const std::string& name, TextureAtlasPtr atlas) { m_atlases[name] = std::move(atlas); }

void AssetStore::addXml(const std::string& name, XmlPtr xml) { m_xmls[name] = std::move(xml); }

// A region of the same name in an atlas can still be found by getTexture() afterwards.
void AssetStore::removeTexture(const std::string& name) { m_textures.erase(name); }

void AssetStore::removeTextureAtlas(const std::string& name) { m_atlases.erase(name); }

void AssetStore::removeXml(const std::string& name) { m_xmls.erase(name); }

void AssetStore::purge() {
    ++m_shared->generation;  // running loads stop and report nothing more
    // Cancelled loads never reach finish(), which would have lowered the count. Their jobs stay in
    // m_jobs, since the threads still have to be joined.
    m_loading = 0;
    m_queue.clear();
    m_textures.clear();
    m_atlases.clear();
    m_xmls.clear();
    m_sounds.clear();
    m_pixels.clear();
    m_retain.clear();
}

}  // namespace rt
