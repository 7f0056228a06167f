/*
 * Writes font lists into a temporary content folder, has the registry load them, and checks how
 * many fonts were registered. One test tries paths that stay inside or lead out of the allowed
 * folders, the other the limit on entries. The registry is shared by the whole process, so the
 * first test resets it around each load.
 */
#include "runtime/text/FontRegistry.h"

#include "runtime/core/Log.h"
#include "runtime/render/Bitmap.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace rt {
namespace {

namespace fs = std::filesystem;

// The font list is content: its entries may not lead out of the content folder (or, for
// the shipped vector faces, out of the system font folders), nor to anything but a file.
TEST(text_FontRegistry, font_list_entries_stay_inside_the_content_and_system_font_folders) {
    // The process id keeps test runs going on at the same time apart; the removal that follows
    // clears what an earlier process with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("fontlist_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data" / "fonts");
    fs::create_directories(root / "elsewhere");
    const char* fnt = "info size=10\npage id=0 file=\"p.png\"\nchar id=65 x=0 y=0 width=4 height=4 xadvance=5 page=0\n";
    Bitmap page;
    page.width = page.height = 8;
    page.rgba.assign(8 * 8 * 4, 255);
    // Both folders get the same good font, so an entry that leads to "elsewhere" can fail only
    // because of where it lies.
    for (const fs::path& dir : {root / "data" / "fonts", root / "elsewhere"}) {
        std::ofstream(dir / "f.fnt") << fnt;
        ASSERT_TRUE(page.savePng(dir / "p.png"));
    }
    fs::create_symlink(root / "elsewhere", root / "data" / "out");
    // Opening a fifo for reading normally waits for a writer, so this entry has to be turned down
    // before it is opened or the test would hang.
    ASSERT_EQ(mkfifo((root / "data" / "fonts" / "pipe.fnt").c_str(), 0600), 0);
    // Not every machine has this font, so the last case expects a registration only where the file
    // exists.
    const bool systemFace = fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

    struct Case {
        const char* file;
        const char* kind;
        bool registered;
    } cases[] = {
        {"fonts/f.fnt", "bitmap", true},
        {"./fonts/../fonts/f.fnt", "bitmap", true},
        {"../elsewhere/f.fnt", "bitmap", false},
        {"out/f.fnt", "bitmap", false},  // a link that leads outside
        {"fonts/pipe.fnt", "bitmap", false},
        {"/etc/passwd", "vector", false},
        {"/usr/share/fonts/../../../etc/passwd", "vector", false},
        {"/dev/zero", "vector", false},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "vector", systemFace},
    };
    const Log::Sink old = Log::setSink([](LogLevel, std::string_view) {});
    for (const auto& c : cases) {
        // Each case uses the same font name, so a font left from the case before would make
        // has("f") true.
        FontRegistry::reset();
        // The temporary stream closes at the end of this statement, so the list is complete on
        // disk before it is read.
        std::ofstream(root / "data" / "fonts.xml")
            << "<fonts><font name=\"f\" kind=\"" << c.kind << "\" file=\"" << c.file << "\" size=\"10\"/></fonts>";
        EXPECT_EQ(FontRegistry::registerFromFile(root / "data" / "fonts.xml"), c.registered ? 1 : 0) << c.file;
        EXPECT_EQ(FontRegistry::has("f"), c.registered) << c.file;
    }
    Log::setSink(old);
    FontRegistry::reset();
    fs::remove_all(root);
}

// A font list of thousands of entries reads no more than its limit.
TEST(text_FontRegistry, a_font_list_reads_no_more_than_its_limit_of_entries) {
    const fs::path root = fs::temp_directory_path() / ("fontcap_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    {
        // The scope closes the stream, and so writes out the list, before the registry reads it.
        std::ofstream list(root / "fonts.xml");
        list << "<fonts>";
        // Fifty entries more than the limit, each naming a file that doesn't exist, so every entry
        // looked at logs one message that the sink below can count.
        for (int i = 0; i < FontRegistry::kMaxListEntries + 50; ++i)
            list << "<font name=\"f" << i << "\" kind=\"bitmap\" file=\"none" << i << ".fnt\"/>";
        list << "</fonts>";
    }
    int skipped = 0, capped = 0;
    auto old = Log::setSink([&](LogLevel, std::string_view m) {
        if (m.find("not a regular file") != std::string_view::npos) ++skipped;
        if (m.find("the rest are skipped") != std::string_view::npos) ++capped;
    });
    EXPECT_EQ(FontRegistry::registerFromFile(root / "fonts.xml"), 0);
    Log::setSink(old);
    EXPECT_EQ(skipped, FontRegistry::kMaxListEntries);
    // The entries beyond the limit are reported by a single message, not one each.
    EXPECT_EQ(capped, 1);
    fs::remove_all(root);
}

}  // namespace
}  // namespace rt
