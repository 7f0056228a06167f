/*
 * Exercises the file helpers on a real folder tree built afresh for each test: path confinement,
 * reads with and without a queue, atomic writes, clearing of leftovers and listing. The fixture
 * lays out a base folder with a text file, a binary file, nested folders and two links, one
 * leading out of the base and one staying inside. The tests add their own files to it and check
 * both the helper's result and what is on disk afterwards. Asynchronous results arrive through a
 * TaskQueue that the test itself drains, so callbacks run on the test's thread.
 */
#include "runtime/files/Files.h"

#include "runtime/core/Log.h"
#include "runtime/core/TaskQueue.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace rt::files {
namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::path(testing::TempDir()) / "filesXXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the string must be writable and holds
        // the real folder name only after this call.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        m_root = tmpl;
        m_base = m_root / "base";
        fs::create_directories(m_base / "sub" / "deeper");
        fs::create_directories(m_root / "outside");
        // "out" leads outside the base and "in" stays within it; the confinement table needs both.
        fs::create_symlink(m_root / "outside", m_base / "out");
        fs::create_symlink(m_base / "sub", m_base / "in");
        // The three leading bytes are a UTF-8 byte order mark, which the text read is expected to
        // strip.
        write(m_base / "a.txt", "\xEF\xBB\xBFhello");
        // The length is given because the data starts with a NUL, at which a plain C string would
        // end.
        write(m_base / "sub" / "b.bin", std::string("\0\1\2", 3));
    }
    // remove_all deletes links themselves and does not follow them.
    void TearDown() override { fs::remove_all(m_root); }

    // The stream is a temporary that closes at the end of the statement, so the data is on disk
    // before the next line of a test runs.
    static void write(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Waits (without any timing assertion) until the worker has posted a result; the bound
    // only tells a hang from a loaded machine.
    static void waitForPosts(TaskQueue& q) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // Returns with the queue still empty if the bound runs out, so the caller has to check for
        // that itself.
        while (q.empty() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    fs::path m_root;
    fs::path m_base;
};

TEST_F(FilesTest, confine_keeps_outside_text_inside_its_folder) {
    // A missing expected path means the text must be refused. The last row gives its length, 5 + 1
    // + 7 = 13, so that the part after the embedded NUL reaches confine instead of being cut off
    // by the string constructor.
    struct Case {
        std::string relative;
        std::optional<fs::path> expected;  // relative to the base
    } cases[] = {
        {"a.txt", fs::path("a.txt")},
        {"sub/b.bin", fs::path("sub/b.bin")},
        {"sub/deeper/../b.bin", fs::path("sub/b.bin")},
        {"sub/../a.txt", fs::path("a.txt")},
        {"./sub//b.bin", fs::path("sub/b.bin")},
        {"not/yet/made.png", fs::path("not/yet/made.png")},
        {"in/b.bin", fs::path("in/b.bin")},  // a link that stays inside
        {"", fs::path()},
        {".", fs::path()},
        {"..", std::nullopt},
        {"../base/a.txt", std::nullopt},
        {"sub/../../x", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"out", std::nullopt},
        {"out/file", std::nullopt},
        {"in/../out/file", std::nullopt},
        {std::string("a.txt\0../../x", 13), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = confine(m_base, c.relative);
        if (!c.expected) {
            EXPECT_EQ(got, std::nullopt) << c.relative;
        } else {
            // Joining an empty path would add a trailing separator, and the result would then
            // compare unequal to the base, so the base is used as it is.
            const fs::path want = c.expected->empty() ? m_base : m_base / *c.expected;
            EXPECT_EQ(got, want) << c.relative;
        }
    }
    // A base given with a trailing separator or through a link works the same.
    fs::create_symlink(m_base, m_root / "alias");
    EXPECT_TRUE(confine(m_root / "alias", "sub/b.bin"));
    EXPECT_TRUE(confine(m_base.string() + "/", "a.txt"));
    // The folder "outside" really exists next to the base, so the refusal is due to where it lies
    // and not to a missing file.
    EXPECT_FALSE(confine(m_root / "alias", "../outside"));
}

TEST_F(FilesTest, async_reads_complete_only_when_the_queue_drains) {
    TaskQueue queue;
    std::vector<std::string> order;
    readTextAsync(
        m_base / "a.txt",
        [&](TextResult r) {
            EXPECT_TRUE(r.ok()) << r.error;
            EXPECT_EQ(r.text, "hello");  // without the byte order mark
            order.push_back("text");
        },
        queue);
    readBinaryAsync(
        m_base / "sub" / "b.bin",
        [&](ReadResult r) {
            EXPECT_EQ(r.bytes, (std::vector<std::uint8_t>{0, 1, 2}));
            order.push_back("binary");
        },
        queue);
    readBinaryAsync(
        m_base / "missing",
        [&](ReadResult r) {
            EXPECT_FALSE(r.ok());
            // The error text has to carry the file's name, so a log line shows which read failed.
            EXPECT_NE(r.error.find("missing"), std::string::npos);
            EXPECT_TRUE(r.bytes.empty());
            order.push_back("missing");
        },
        queue);
    readBinaryAsync(
        m_base / "sub",
        [&](ReadResult r) {
            EXPECT_FALSE(r.ok());
            order.push_back("folder");
        },
        queue);
    // Nothing has been drained yet, so no callback may have run, even if the worker has already
    // finished a read.
    EXPECT_TRUE(order.empty());
    // Results may be posted over several rounds, so the loop waits and drains until all four
    // callbacks have run. The assertion inside turns a hang into a failure rather than an endless
    // loop.
    while (order.size() < 4) {
        waitForPosts(queue);
        ASSERT_FALSE(queue.empty()) << "reads never finished";
        queue.drain();
    }
    // Callbacks come in the order of the requests, failed reads included.
    EXPECT_EQ(order, (std::vector<std::string>{"text", "binary", "missing", "folder"}));
}

TEST_F(FilesTest, atomic_write_replaces_whole_or_not_at_all) {
    const fs::path file = m_base / "saveData";
    ASSERT_TRUE(writeAtomic(file, "first"));
    // The second text is longer than the first and the byte write below is shorter, so leftovers
    // of an earlier content would show in either direction.
    ASSERT_TRUE(writeAtomic(file, std::string_view("second, longer")));
    EXPECT_EQ(read(file), "second, longer");
    const std::uint8_t bytes[] = {9, 8};
    ASSERT_TRUE(writeAtomic(file, std::span(bytes)));
    EXPECT_EQ(readBinary(file).bytes, (std::vector<std::uint8_t>{9, 8}));

    // Keeps log output of the two refused writes out of the test run; the previous sink is put
    // back straight after them.
    auto old = Log::setSink([](LogLevel, std::string_view) {});
    EXPECT_FALSE(writeAtomic(m_base / "sub", "x"));  // a folder is not replaced
    EXPECT_FALSE(writeAtomic(m_base / "nowhere" / "f", "x"));
    Log::setSink(old);
    EXPECT_TRUE(isFolder(m_base / "sub"));
    // Nothing is left behind beside the targets.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(m_base)) names.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "in", "out", "saveData", "sub"}));
}

// The temporary file is made anew, exclusively: a link planted where a temporary file could
// be is never written through, and a start clears what a killed write left.
TEST_F(FilesTest, atomic_write_never_writes_through_a_planted_link_and_leftovers_are_cleared) {
    const fs::path outside = m_base / "sub" / "outside";
    write(outside, "untouched");
    const fs::path file = m_base / "player_0";
    fs::create_symlink(outside, file.string() + ".tmp");
    // One link has the bare suffix and one has a suffix of the shape the cleanup looks for, so
    // both a fixed and a generated temporary name are covered.
    fs::create_symlink(outside, file.string() + ".tmp-AAAAAA");
    ASSERT_TRUE(writeAtomic(file, "saved"));
    EXPECT_EQ(read(file), "saved");
    EXPECT_EQ(read(outside), "untouched");
    // The target itself must be a plain file. Had a planted link been renamed into place, reading
    // through it could still have looked right.
    EXPECT_FALSE(fs::is_symlink(file));

    write(m_base / "saveData.tmp-x1Y2z3", "cut short");
    // "short" has five characters, while the suffixes that get cleared here have six.
    write(m_base / "notes.tmp-short", "kept: not ours");
    // The two removed are saveData.tmp-x1Y2z3 and player_0.tmp-AAAAAA. The bare player_0.tmp link
    // stays because it has no suffix after ".tmp".
    EXPECT_EQ(removeLeftoverTemps(m_base), 2);  // the file and the link, not what the link points at
    // Qualified because an unqualified call with a path argument would also find
    // std::filesystem::exists.
    EXPECT_FALSE(files::exists(m_base / "saveData.tmp-x1Y2z3"));
    // symlink_status looks at the link's own name, where a plain exists would follow it to the
    // target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file.string() + ".tmp-AAAAAA")));
    EXPECT_TRUE(files::exists(m_base / "notes.tmp-short"));
    EXPECT_TRUE(fs::is_symlink(file.string() + ".tmp"));
    EXPECT_EQ(read(outside), "untouched");
    EXPECT_EQ(removeLeftoverTemps(m_base / "nowhere"), 0);
}

// Only regular files are read: a FIFO nobody writes to would block the read for ever, a
// device would never end. Files over the cap are refused before a byte is read.
TEST_F(FilesTest, reads_refuse_what_is_not_a_regular_file_and_files_over_the_cap) {
    ASSERT_EQ(mkfifo((m_base / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", m_base / "zero");
    write(m_base / "big", std::string(1000, 'x'));
    write(m_base / "huge", "");
    // One byte above 16 MiB, that is 16,777,217 bytes.
    fs::resize_file(m_base / "huge", (16u << 20) + 1);  // sparse: no disk used
    struct Case {
        fs::path file;
        // Passed to both readers; most rows use the default limit, so that the kind of file is
        // what gets them refused.
        std::size_t cap;
        const char* reason;
    } cases[] = {
        {m_base / "pipe", kReadLimit, "not a regular file"},
        {"/dev/zero", kReadLimit, "not a regular file"},
        {m_base / "zero", kReadLimit, "not a regular file"},  // a link to a device
        {m_base / "sub", kReadLimit, "a folder"},
        {m_base / "big", 999, "larger than 999 bytes"},
        {m_base / "missing", kReadLimit, "cannot open"},
        {m_base / "huge", kReadLimit, "larger than"},  // past the content cap, never read
    };
    for (const auto& c : cases) {
        // Each row goes through the binary and the text reader, since both must refuse the same
        // files. A refused read also hands back no bytes.
        const ReadResult r = readBinary(c.file, c.cap);
        EXPECT_FALSE(r.ok()) << c.file;
        EXPECT_TRUE(r.bytes.empty()) << c.file;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        EXPECT_FALSE(readText(c.file, c.cap).ok()) << c.file;
    }
    // The cap is inclusive: 1000 bytes pass at a cap of 1000 and fail at 999 in the table above.
    EXPECT_EQ(readBinary(m_base / "big", 1000).bytes.size(), 1000u);
}

TEST_F(FilesTest, listing_tells_files_from_folders) {
    const auto entries = list(m_base);
    ASSERT_TRUE(entries);
    std::vector<std::pair<std::string, bool>> got;
    for (const Entry& e : *entries) got.emplace_back(e.name, e.folder);
    // Compared without sorting, so list has to return names in order. Both links count as folders
    // because their targets are folders, and nothing from inside "sub" appears.
    EXPECT_EQ(
        got, (std::vector<std::pair<std::string, bool>>{{"a.txt", false}, {"in", true}, {"out", true}, {"sub", true}}));
    // A file or a missing path gives no list at all, which a caller can tell apart from an empty
    // folder.
    EXPECT_EQ(list(m_base / "a.txt"), std::nullopt);
    EXPECT_EQ(list(m_base / "missing"), std::nullopt);
    EXPECT_TRUE(isFile(m_base / "a.txt"));
    EXPECT_FALSE(isFolder(m_base / "a.txt"));
    EXPECT_TRUE(files::exists(m_base / "in"));
    EXPECT_FALSE(files::exists(m_base / "nothing"));
}

}  // namespace
}  // namespace rt::files
