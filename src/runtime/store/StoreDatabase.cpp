/*
 * Keeps named key-value stores in one SQLite table, with each value as an AMF3 blob. A Store loads
 * all its rows when it is built, answers reads from memory and notes changed keys; flush() then
 * writes those in a single transaction, while clear() deletes at once. StoreDatabase owns the
 * connection and builds each Store on first request, so a Store depends on its database staying
 * alive. Opening goes from writable to read-only to moving an unreadable file aside, guided by the
 * Failure that openWritable() reports.
 */
#include "runtime/store/StoreDatabase.h"

#include "runtime/core/Log.h"
#include "runtime/store/Amf3.h"

#include <sqlite3.h>

#include <unistd.h>

#include <string>
#include <system_error>

namespace rt {
namespace {

// A prepared statement that finalises itself.
class Statement {
public:
    // A failed prepare leaves the statement null, which sqlite3_finalize accepts, so ok() has to
    // be checked before use but not before destruction.
    Statement(sqlite3* db, const char* sql) { m_ok = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) == SQLITE_OK; }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_ok; }
    sqlite3_stmt* get() const { return m_stmt; }
    bool bindText(int i, std::string_view s) {
        // Parameters count from 1. SQLITE_TRANSIENT makes sqlite copy the bytes during the call,
        // so the caller's buffer need not outlive it.
        return sqlite3_bind_text(m_stmt, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    bool bindBlob(int i, const std::vector<std::uint8_t>& b) {
        return sqlite3_bind_blob(m_stmt, i, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    // Runs a statement that returns no rows, then resets it for another use.
    bool run() {
        // The result code is saved before the reset. Resetting and clearing lets flush() bind the
        // same statement again for the next key with nothing carried over.
        const int rc = sqlite3_step(m_stmt);
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    bool m_ok = false;
};

bool exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        Log::warning(std::string("store database: ") + sql + ": " + (message ? message : sqlite3_errstr(rc)));
        // sqlite allocates the message, so it must be released with sqlite3_free, after the log
        // line has taken its text.
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Reports the last error of the connection, so it has to run before another sqlite call replaces
// that error.
void logError(sqlite3* db, std::string_view what) {
    Log::warning(std::string("store database: ") + std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

// ---------------------------------------------------------------- Store

Store::Store(StoreDatabase& db, std::string name) : m_db(db), m_name(std::move(name)) {
    // If the load cannot start, the store is simply empty; the caller learns of it through the log
    // alone.
    Statement select(m_db.m_db, "SELECT key, value FROM kv WHERE store = ?1");
    if (!select.ok() || !select.bindText(1, m_name)) {
        logError(m_db.m_db, "load " + m_name);
        return;
    }
    int rc = 0;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        // The column pointers last until the next step, so the key is copied out within this
        // round. Asking for the text before its byte count gives the length of that same text.
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const int keyBytes = sqlite3_column_bytes(select.get(), 0);
        const auto* blob = static_cast<const std::uint8_t*>(sqlite3_column_blob(select.get(), 1));
        const int blobBytes = sqlite3_column_bytes(select.get(), 1);
        std::string k(key ? key : "", static_cast<std::size_t>(keyBytes));
        // sqlite returns a null pointer for an empty blob. It is passed on as zero bytes, which
        // decode() reports as ended early, so the key lands among the unreadable ones.
        auto r = amf3::decode({blob, static_cast<std::size_t>(blob ? blobBytes : 0)});
        if (!r.ok()) {
            // Left in the database; the key reads as missing until it is set again.
            Log::warning("store " + m_name + ": value of " + k + " unreadable (" + amf3::toString(r.error) + ")");
            m_unreadable.insert(std::move(k));
            continue;
        }
        m_values.emplace(std::move(k), std::move(r.value));
    }
    // The loop also ends on an error. Rows read up to then stay usable, and the log tells that the
    // load was cut short.
    if (rc != SQLITE_DONE) logError(m_db.m_db, "load " + m_name);
}

std::optional<Value> Store::get(std::string_view key) const {
    auto it = m_values.find(key);
    // Nullopt means there is no readable value under the key; a stored null comes back as a Value.
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

bool Store::has(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void Store::set(const std::string& key, Value value) {
    // From here on the key counts as readable, and the next flush() replaces its damaged row.
    if (auto it = m_unreadable.find(key); it != m_unreadable.end()) m_unreadable.erase(it);
    m_values.insert_or_assign(key, std::move(value));
    // True marks a key to be written. Setting a key several times before a flush still writes one
    // row, with the last value.
    m_dirty.insert_or_assign(key, true);
}

std::vector<std::string> Store::keys() const {
    std::vector<std::string> out;
    // Unreadable keys are not listed, since they have no entry in m_values.
    out.reserve(m_values.size());
    for (const auto& [k, v] : m_values) out.push_back(k);
    return out;
}

bool Store::clear() {
    if (m_db.m_readOnly) {
        // Emptied for this run only; the file keeps what it holds.
        m_values.clear();
        m_dirty.clear();
        m_unreadable.clear();
        return false;
    }
    // The file comes first: if the delete fails, memory stays as it was and still matches.
    // Deleting by store name also removes rows that could not be decoded.
    Statement del(m_db.m_db, "DELETE FROM kv WHERE store = ?1");
    if (!del.ok() || !del.bindText(1, m_name) || !del.run()) {
        logError(m_db.m_db, "clear " + m_name);
        return false;
    }
    m_values.clear();
    // Pending changes go too; otherwise the next flush() would try to delete rows that are already
    // gone.
    m_dirty.clear();
    m_unreadable.clear();
    return true;
}

bool Store::flush() {
    // Nothing to write counts as success, even for a read-only database.
    if (m_dirty.empty()) return true;
    if (m_db.m_readOnly) return false;  // the changes stay in memory for this run
    sqlite3* db = m_db.m_db;
    Statement upsert(db, "INSERT OR REPLACE INTO kv (store, key, value) VALUES (?1, ?2, ?3)");
    Statement del(db, "DELETE FROM kv WHERE store = ?1 AND key = ?2");
    if (!upsert.ok() || !del.ok()) {
        logError(db, "flush " + m_name);
        return false;
    }
    // Takes the write lock at the start, so a file locked by another process fails here, after the
    // busy timeout, before any row is touched.
    if (!exec(db, "BEGIN IMMEDIATE")) return false;
    bool ok = true;
    // Only changed keys are visited, which is why an unreadable row survives until its key is set.
    for (const auto& [key, present] : m_dirty) {
        auto it = m_values.find(key);
        if (present && it != m_values.end()) {
            ok = upsert.bindText(1, m_name) && upsert.bindText(2, key) &&
                 upsert.bindBlob(3, amf3::encode(it->second)) && upsert.run();
        } else {
            ok = del.bindText(1, m_name) && del.bindText(2, key) && del.run();
        }
        if (!ok) break;
    }
    // Logged before the ROLLBACK below, which would replace the error message of the connection.
    if (!ok) logError(db, "flush " + m_name);
    // COMMIT can fail as well. After some errors sqlite has already rolled back by itself;
    // autocommit is then on again and a second ROLLBACK would itself be an error.
    if (!ok || !exec(db, "COMMIT")) {
        // Nothing of this flush reached the file; the changes stay unwritten.
        if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
        return false;
    }
    // Cleared only after the commit, so a failed flush can be repeated in full.
    m_dirty.clear();
    return true;
}

// ---------------------------------------------------------------- StoreDatabase

std::unique_ptr<StoreDatabase> StoreDatabase::openWritable(const std::filesystem::path& file, Failure& why) {
    // With Other, openOrRecover() does not move the file aside, so it is the careful answer for
    // any cause that says nothing about the content.
    why = Failure::Other;
    std::error_code ec;
    // sqlite would take a device or a FIFO for an empty database and write into it.
    const auto status = std::filesystem::status(file, ec);
    // A missing file passes this test, since it is created further down.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        Log::warning("store database: " + file.string() + " is not a regular file");
        why = Failure::Unreadable;
        return nullptr;
    }
    // status() follows the link and finds nothing, while symlink_status() sees the link itself.
    // Both are needed to tell this case from a file that does not exist yet.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec)) && !std::filesystem::exists(status)) {
        Log::warning("store database: " + file.string() + " is a link to nothing");
        why = Failure::Unreadable;
        return nullptr;
    }
    // From here on every early return destroys `self`, and its destructor closes the connection.
    std::unique_ptr<StoreDatabase> self(new StoreDatabase());
    self->m_file = file;
    // The error code is not looked at: if the folder could not be made, the open below fails and
    // reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    auto classify = [&](int rc) {
        // The low byte is the primary code, so extended codes fall into the same cases:
        // SQLITE_READONLY_DBMOVED, 1032, gives 8, SQLITE_READONLY.
        switch (rc & 0xFF) {
            case SQLITE_NOTADB:
            case SQLITE_CORRUPT: return Failure::Unreadable;
            case SQLITE_READONLY: return Failure::ReadOnly;
            case SQLITE_CANTOPEN:
                // An existing file the storage will not let us write.
                return std::filesystem::exists(file, ec) && ::access(file.c_str(), W_OK) != 0 ? Failure::ReadOnly
                                                                                              : Failure::Other;
            default: return Failure::Other;
        }
    };
    // sqlite usually sets the handle even when opening fails, so it supplies the message here and
    // still has to be closed.
    int rc = sqlite3_open_v2(file.c_str(), &self->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Log::warning("store database: cannot open " + file.string() + ": " +
                     (self->m_db ? sqlite3_errmsg(self->m_db) : sqlite3_errstr(rc)));
        why = classify(rc);
        return nullptr;
    }
    sqlite3_extended_result_codes(self->m_db, 1);
    // One game uses the file; a short wait only covers a second copy started by mistake.
    sqlite3_busy_timeout(self->m_db, 250);
    {
        // journal_mode answers with the mode in force; a file that cannot take WAL says otherwise.
        Statement wal(self->m_db, "PRAGMA journal_mode=WAL");
        const unsigned char* mode = nullptr;
        // Opening reads little or nothing of the file. This step is the first real access, so a
        // file that is no database shows up here as SQLITE_NOTADB.
        rc = wal.ok() ? sqlite3_step(wal.get()) : sqlite3_errcode(self->m_db);
        if (rc == SQLITE_ROW) mode = sqlite3_column_text(wal.get(), 0);
        if (!mode || std::string_view(reinterpret_cast<const char*>(mode)) != "wal") {
            logError(self->m_db, "cannot use WAL in " + file.string());
            // SQLITE_ROW is not an error, so when a row names another mode the reason is taken
            // from the connection instead.
            why = classify(rc == SQLITE_ROW ? sqlite3_errcode(self->m_db) : rc);
            return nullptr;
        }
    }
    {
        // A file cut short or overwritten in part still opens; its pages tell.
        Statement check(self->m_db, "PRAGMA quick_check");
        // A sound file gives the single row "ok", a damaged one gives rows describing the damage;
        // the first row is enough to decide.
        rc = check.ok() ? sqlite3_step(check.get()) : sqlite3_errcode(self->m_db);
        const unsigned char* answer = rc == SQLITE_ROW ? sqlite3_column_text(check.get(), 0) : nullptr;
        if (!answer || std::string_view(reinterpret_cast<const char*>(answer)) != "ok") {
            Log::warning("store database: " + file.string() + " fails its check: " +
                         (answer ? reinterpret_cast<const char*>(answer) : sqlite3_errmsg(self->m_db)));
            why = Failure::Unreadable;
            return nullptr;
        }
    }
    // In WAL mode, NORMAL may lose the latest commits in a power cut but keeps the file
    // consistent. The primary key over store and key is what makes the INSERT OR REPLACE in
    // flush() overwrite a row instead of adding one.
    if (!exec(self->m_db, "PRAGMA synchronous=NORMAL") ||
        !exec(self->m_db,
              "CREATE TABLE IF NOT EXISTS kv (store TEXT NOT NULL, key TEXT NOT NULL, value BLOB, "
              "PRIMARY KEY (store, key)) WITHOUT ROWID")) {
        why = classify(sqlite3_errcode(self->m_db));
        return nullptr;
    }
    {
        // A table of that name but another shape is no store of ours.
        Statement probe(self->m_db, "SELECT store, key, value FROM kv LIMIT 1");
        // Preparing the query already checks the column names, so no row has to be read. It is
        // needed because IF NOT EXISTS accepts any table called kv.
        if (!probe.ok()) {
            logError(self->m_db, "unexpected table in " + file.string());
            why = Failure::Unreadable;
            return nullptr;
        }
    }
    why = Failure::None;
    return self;
}

std::unique_ptr<StoreDatabase> StoreDatabase::open(const std::filesystem::path& file) {
    // The reason is dropped here: the caller gets null for every failure, and the file is not
    // moved.
    Failure why = Failure::None;
    return openWritable(file, why);
}

std::unique_ptr<StoreDatabase> StoreDatabase::openReadOnly(const std::filesystem::path& file) {
    std::error_code ec;
    // Unlike openWritable(), this never creates a file.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    std::unique_ptr<StoreDatabase> self(new StoreDatabase());
    self->m_file = file;
    // Makes flush() and clear() leave the file alone.
    self->m_readOnly = true;
    // Read-only WAL needs the shared-memory file; where it cannot be made, read the file as
    // it stands (immutable: no locks, no journal).
    for (const std::string& name : {file.string(), "file:" + file.string() + "?immutable=1"}) {
        // Closes the handle of the first attempt before the second one replaces it.
        if (self->m_db) sqlite3_close_v2(self->m_db);
        self->m_db = nullptr;
        // Without SQLITE_OPEN_URI the "file:" prefix could be taken as part of a file name, and
        // "immutable" would have no effect.
        const int flags = SQLITE_OPEN_READONLY | (name.starts_with("file:") ? SQLITE_OPEN_URI : 0);
        if (sqlite3_open_v2(name.c_str(), &self->m_db, flags, nullptr) != SQLITE_OK) continue;
        Statement probe(self->m_db, "SELECT store, key, value FROM kv LIMIT 1");
        if (!probe.ok()) continue;
        // A successful open proves little, so a row is actually fetched. SQLITE_DONE means an
        // empty table, which is fine.
        const int rc = sqlite3_step(probe.get());
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) return self;
    }
    Log::warning("store database: cannot read " + file.string() + ": " +
                 (self->m_db ? sqlite3_errmsg(self->m_db) : "no memory"));
    return nullptr;
}

// Also false when no database was opened, so `db` has to be checked separately.
bool StoreDatabase::Opened::readOnly() const { return db && db->readOnly(); }

// Tries three things in turn: open for writing, open read-only if the file or its folder cannot be
// written, and finally move the file aside and start a new one. `db` stays null if none works.
// `stamp` serves only to name the file moved aside.
StoreDatabase::Opened StoreDatabase::openOrRecover(const std::filesystem::path& file, std::int64_t stamp) {
    Opened out;
    Failure why = Failure::None;
    out.db = openWritable(file, why);
    if (out.db) return out;
    std::error_code ec;
    // Looks at the link itself, so a link to nothing counts as present and can be moved aside.
    const bool present = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // The folder matters as much as the file: sqlite keeps its -wal and -shm files there, and the
    // rename below has to change it.
    const bool folderWritable = ::access(folder.c_str(), W_OK) == 0;
    if (present && (why == Failure::ReadOnly || !folderWritable)) {
        out.db = openReadOnly(file);
        if (out.db) {
            Log::warning("store database: " + file.string() + " is read-only; nothing will be saved");
            return out;
        }
        if (!folderWritable) return out;
    }
    // Past this point the file is either Unreadable, or ReadOnly and not even openable for
    // reading, in a folder that can be written.
    if (!present || why == Failure::Other) return out;
    // Unreadable: keep it for a look later, out of the way of a new database.
    std::filesystem::path aside = file.string() + ".broken-" + std::to_string(stamp);
    // A rename would replace an earlier file of the same name. With stamp 7, the names tried are
    // ".broken-7", ".broken-7-1", ".broken-7-2" and so on.
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
        aside = file.string() + ".broken-" + std::to_string(stamp) + "-" + std::to_string(n);
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Log::error("store database: cannot move " + file.string() + " aside: " + ec.message());
        return out;
    }
    // These belong to the old database and must not be left for the new one to pick up. They take
    // the new base name plus their suffix, so sqlite still finds them beside the file moved aside.
    for (const char* extra : {"-wal", "-shm"}) {
        const std::filesystem::path side = file.string() + extra;
        if (std::filesystem::exists(std::filesystem::symlink_status(side, ec)))
            std::filesystem::rename(side, aside.string() + extra, ec);
    }
    Log::warning("store database: " + file.string() + " was unreadable; moved to " + aside.filename().string() +
                 " and started anew");
    // Set before the second open, so the caller learns of the move even if `db` ends up null.
    out.movedAside = aside;
    out.db = openWritable(file, why);
    return out;
}

StoreDatabase::~StoreDatabase() {
    // Stores refer to this database, so they are destroyed before the connection closes.
    m_stores.clear();
    if (m_db) sqlite3_close_v2(m_db);
}

Store& StoreDatabase::store(std::string_view name) {
    auto it = m_stores.find(name);
    if (it == m_stores.end()) {
        // One Store per name is essential: two would hold separate copies of the values and
        // overwrite each other's rows. It lives on the heap, so the returned reference stays valid
        // when further stores are added.
        std::unique_ptr<Store> s(new Store(*this, std::string(name)));
        it = m_stores.emplace(std::string(name), std::move(s)).first;
    }
    return *it->second;
}

}  // namespace rt
