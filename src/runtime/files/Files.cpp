/*
 * Reads whole files up to a size limit, replaces files in one step, lists folders and keeps
 * relative paths inside a base folder. An async read is a job for Worker, whose single thread does
 * the blocking read and then hands the callback and its result to a TaskQueue. Writing goes
 * through a temporary file beside the target that is renamed over it at the end;
 * removeLeftoverTemps() clears away those whose run ended before the rename.
 */
#include "runtime/files/Files.h"
#include "runtime/core/PendingWork.h"

#include "runtime/core/Log.h"
#include "runtime/core/TaskQueue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace rt::files {
namespace fs = std::filesystem;
namespace {

// One background thread for file reads, so results come back in the order asked.
class Worker {
public:
    // Built on first use and destroyed at program exit, where the destructor joins the thread.
    static Worker& instance() {
        static Worker w;
        return w;
    }

    void post(std::function<void()> job) {
        std::lock_guard lock(m_mutex);
        // The thread starts with the first job. The lock is already held, so two callers cannot
        // both start one.
        if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
        // A token (shared: std::function copies) marks the read as in flight until it has posted.
        m_jobs.push_back([job = std::move(job), token = std::make_shared<PendingWork::Token>()] { job(); });
        m_wake.notify_one();
    }

    ~Worker() {
        {
            std::lock_guard lock(m_mutex);
            // Set under the mutex, so the thread cannot check its condition, miss the change and
            // then sleep through the wake-up. A job already running is finished before the join
            // returns.
            m_stop = true;
            m_jobs.clear();  // the program is ending: nobody drains the results any more
        }
        m_wake.notify_one();
        if (m_thread.joinable()) m_thread.join();
    }

private:
    void run() {
        for (;;) {
            // Declared inside the loop so that each job, with its token and captures, is destroyed
            // before the thread waits for the next.
            std::function<void()> job;
            {
                std::unique_lock lock(m_mutex);
                // The condition covers spurious wake-ups and jobs posted before the thread got
                // here.
                m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
                if (m_stop) return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            // Runs without the lock, so posting does not wait for a slow disk.
            job();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::thread m_thread;
    bool m_stop = false;
};

// Reads errno, so it has to be called before close() or any other call that may overwrite it.
std::string errnoText(const char* what, const fs::path& p) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        // A write may take only part of the data: of 100 bytes it may accept 60, and the next
        // round offers the other 40. An interrupted call is simply repeated.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Path components without the empty name a trailing separator leaves.
std::vector<fs::path> parts(const fs::path& p) {
    std::vector<fs::path> out;
    for (const auto& c : p) {
        if (!c.empty()) out.push_back(c);
    }
    return out;
}

// Compares whole components, not characters, so /data/ab is not within /data/a. A path is within
// itself. The size check comes first because std::equal would otherwise run past the end of q.
bool within(const fs::path& base, const fs::path& p) {
    const auto b = parts(base);
    const auto q = parts(p);
    return q.size() >= b.size() && std::equal(b.begin(), b.end(), q.begin());
}

}  // namespace

ReadResult readBinary(const fs::path& file, std::size_t maxBytes) {
    ReadResult r;
    // Non-blocking, so that opening a FIFO does not wait for a writer; refused below anyway.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        r.error = errnoText("cannot open", file);
        return r;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the checks apply to the very file that is read
    // even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        r.error = errnoText("cannot read", file);
        ::close(fd);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        r.error = "cannot read " + file.string() + (S_ISDIR(st.st_mode) ? ": a folder" : ": not a regular file");
        return r;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        r.error = "cannot read " + file.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
        return r;
    }
    // Non-blocking mode was wanted for the open alone; the reads below expect to wait for data.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // The size is only a hint to avoid regrowing; the loop reads until end of file whatever fstat
    // said.
    if (st.st_size > 0) r.bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.error = errnoText("cannot read", file);
            // A failed read returns no partial contents, only the error.
            r.bytes.clear();
            break;
        }
        if (n == 0) break;
        // The file may have grown since fstat.
        if (r.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            r.error = "cannot read " + file.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
            r.bytes.clear();
            break;
        }
        r.bytes.insert(r.bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return r;
}

TextResult readText(const fs::path& file, std::size_t maxBytes) {
    ReadResult b = readBinary(file, maxBytes);
    TextResult t;
    t.error = std::move(b.error);
    if (!t.ok()) return t;
    std::size_t start = 0;
    // A UTF-8 byte order mark is not part of the text.
    if (b.bytes.size() >= 3 && b.bytes[0] == 0xEF && b.bytes[1] == 0xBB && b.bytes[2] == 0xBF) start = 3;
    // The bytes EF BB BF 68 69 give start = 3 and the two-character text "hi". No other check or
    // conversion of the encoding is made.
    t.text.assign(reinterpret_cast<const char*>(b.bytes.data()) + start, b.bytes.size() - start);
    return t;
}

void readBinaryAsync(fs::path file, std::function<void(ReadResult)> done) {
    readBinaryAsync(std::move(file), std::move(done), TaskQueue::main());
}

// The queue is captured by reference, so it must outlive the read.
void readBinaryAsync(fs::path file, std::function<void(ReadResult)> done, TaskQueue& queue) {
    Worker::instance().post([file = std::move(file), done = std::move(done), &queue]() mutable {
        // Behind a shared pointer, copying the task does not copy the bytes, and the non-mutable
        // lambda can still move them into the callback.
        auto result = std::make_shared<ReadResult>(readBinary(file));
        queue.post([done = std::move(done), result] { done(std::move(*result)); });
    });
}

void readTextAsync(fs::path file, std::function<void(TextResult)> done) {
    readTextAsync(std::move(file), std::move(done), TaskQueue::main());
}

void readTextAsync(fs::path file, std::function<void(TextResult)> done, TaskQueue& queue) {
    Worker::instance().post([file = std::move(file), done = std::move(done), &queue]() mutable {
        // Stripping the byte order mark also happens on the background thread.
        auto result = std::make_shared<TextResult>(readText(file));
        queue.post([done = std::move(done), result] { done(std::move(*result)); });
    });
}

// Other readers of the name see either the old contents or the complete new ones, because the
// target changes only at the rename. On any failure before that the target is left as it was.
bool writeAtomic(const fs::path& file, std::span<const std::uint8_t> bytes) {
    // A name of its own, made exclusively beside the target: never a file someone left or
    // linked there, never a second writer's.
    std::string pattern = file.string() + std::string(kTempMarker) + "XXXXXX";
    // Fills in the X characters of pattern, so the path of the temporary must be taken after this
    // call. It lies beside the target because a rename cannot cross file systems.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    const fs::path temp = pattern;
    if (fd < 0) {
        Log::warning(errnoText("cannot write", file));
        return false;
    }
    // mkostemp creates the file for its owner only, hence the fchmod. The fsync comes before the
    // rename; otherwise a crash could leave the final name on data that had not reached the disk.
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    if (!ok) Log::warning(errnoText("cannot write", temp));
    // The close runs in either case and can itself report a lost write; testing ok second avoids a
    // second warning for one failure.
    if (::close(fd) != 0 && ok) {
        Log::warning(errnoText("cannot write", temp));
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        Log::warning(errnoText("cannot replace", file));
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // Failure here is not reported: the new file is already in place under its name.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Not to be run while a writeAtomic() into the same folder is under way, since its temporary
// matches as well and would be removed.
int removeLeftoverTemps(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return 0;
    int removed = 0;
    for (const fs::directory_entry& e : it) {
        const std::string name = e.path().filename().string();
        const std::size_t at = name.rfind(kTempMarker);
        // Accepts a non-empty target name, the marker and exactly the six characters mkostemp
        // filled in. Searching from the end still works when the target's own name contains the
        // marker.
        if (at == std::string::npos || at == 0 || name.size() != at + kTempMarker.size() + 6) continue;
        std::error_code typeError;
        // Only what writeAtomic leaves: plain files (a link is removed as a link, never followed).
        const fs::file_status st = e.symlink_status(typeError);
        if (typeError || !(fs::is_regular_file(st) || fs::is_symlink(st))) continue;
        if (fs::remove(e.path(), typeError)) ++removed;
    }
    if (removed > 0) Log::info("removed " + std::to_string(removed) + " unfinished file(s) from " + folder.string());
    return removed;
}

bool writeAtomic(const fs::path& file, std::string_view text) {
    return writeAtomic(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// With an error code, a path that cannot be examined counts as absent and does not throw; isFile()
// and isFolder() do the same. Links are followed, so a dangling one does not exist.
bool exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool isFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

std::optional<std::vector<Entry>> list(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // No value means the folder could not be opened; an empty folder gives an empty list.
    if (ec) return std::nullopt;
    std::vector<Entry> out;
    for (const fs::directory_entry& e : it) {
        std::error_code typeError;
        // An entry whose type cannot be found out is still listed, as not a folder.
        out.push_back({e.path().filename().string(), e.is_directory(typeError)});
    }
    // Directory order is unspecified, so sorting makes the result repeatable. It goes by character
    // code: "B" comes before "a".
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return out;
}

std::optional<fs::path> confine(const fs::path& base, std::string_view relative) {
    // System calls stop at a null character, so the path opened would differ from the one checked
    // here.
    if (relative.find('\0') != std::string_view::npos) return std::nullopt;
    const fs::path rel{std::string(relative)};
    if (rel.has_root_path()) return std::nullopt;
    // Normalizing leaves any ".." of a relative path at its front: a/../b becomes b, while
    // a/../../b becomes ../b and is refused below.
    const fs::path normal = rel.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") return std::nullopt;
    const fs::path joined = (normal.empty() || normal == ".") ? base : base / normal;
    // Symbolic links are judged by where they lead.
    std::error_code ec;
    // Resolves links in the part that exists and keeps the rest as written, so a file not yet
    // created can be checked too. The base is resolved as well, since it may itself be reached
    // through a link.
    const fs::path realBase = fs::weakly_canonical(base, ec);
    if (ec) return std::nullopt;
    const fs::path realJoined = fs::weakly_canonical(joined, ec);
    if (ec || !within(realBase, realJoined)) return std::nullopt;
    // The caller gets the path as joined, with its links unresolved.
    return joined;
}

}  // namespace rt::files
