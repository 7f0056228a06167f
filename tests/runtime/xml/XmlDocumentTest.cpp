/*
 * Checks XmlDocument on text and on files: what it exposes of a parsed tree, which input it
 * refuses, and how long its elements stay usable. Parsing and loading both give an optional result
 * and can report the reason for a refusal through an error string. Elements are handles reached
 * from root(), and a lookup that finds nothing gives a false element that can still be queried, so
 * chained calls need no check at each step.
 */
#include "runtime/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace rt {
namespace {

std::vector<std::string> names(const std::vector<XmlElement>& elements) {
    std::vector<std::string> out;
    for (const XmlElement& e : elements) out.emplace_back(e.name());
    return out;
}

TEST(XmlDocument, children_are_elements_in_order) {
    const auto doc = XmlDocument::parse(R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="x.png">
  <!-- a comment -->
  <SubTexture name="b" x="1" y="-2" width="3.5" height="zz"/>
  <?pi data?>
  text between
  <Other/>
  <SubTexture name="a &amp; &#x41;"><![CDATA[raw <b>]]> and &lt;more&gt;</SubTexture>
</TextureAtlas>)");
    ASSERT_TRUE(doc);
    const XmlElement root = doc->root();
    EXPECT_EQ(root.name(), "TextureAtlas");
    EXPECT_EQ(names(root.children()), (std::vector<std::string>{"SubTexture", "Other", "SubTexture"}));
    const auto subs = root.children("SubTexture");
    // Stops here on a wrong count, since the lines below index both elements.
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(subs[0].attribute("name"), "b");
    EXPECT_EQ(subs[0].attributeInt("x"), 1);
    EXPECT_EQ(subs[0].attributeInt("y"), -2);
    EXPECT_EQ(subs[0].attributeInt("width", -1), -1);  // not wholly an integer
    EXPECT_EQ(subs[0].attributeNumber("width"), 3.5);
    // "zz" is no number, so the caller's fallback comes back, as it does for an absent attribute.
    EXPECT_EQ(subs[0].attributeNumber("height", 9), 9);
    EXPECT_EQ(subs[0].attribute("missing"), std::nullopt);
    EXPECT_EQ(subs[0].attribute("missing", "d"), "d");
    EXPECT_EQ(subs[0].attributes().size(), 5u);
    // Attributes keep their written order: name, x, y, width, height, so index 2 is y.
    EXPECT_EQ(subs[0].attributes()[2].first, "y");
    EXPECT_EQ(subs[1].attribute("name"), "a & A");
    // The CDATA part keeps its markup as plain characters and is joined with the decoded text
    // after it.
    EXPECT_EQ(subs[1].text(), "raw <b> and <more>");
    EXPECT_EQ(root.child("Other").name(), "Other");
    EXPECT_FALSE(root.child("Nothing"));
    EXPECT_TRUE(root.child("Nothing").children().empty());
    EXPECT_EQ(root.child("Nothing").attributeInt("x", 4), 4);
}

TEST(XmlDocument, refuses_declarations_broken_and_oversized_text) {
    const std::string ok = "<a><b/></a>";
    struct Case {
        std::string text;
        std::size_t limit;
    } cases[] = {
        {"<!DOCTYPE a [<!ENTITY e \"xxxxxxxx\">]><a>&e;&e;</a>", 0},
        {"<!doctype a><a/>", 0},
        {"<a><!ENTITY e \"x\"></a>", 0},
        {"<a><b></a>", 0},
        {"", 0},
        {"just text", 0},
        {ok, ok.size() - 1},
    };
    // A limit of 0 sets no cap. The last case is valid text of 11 bytes with a limit of 10, so
    // size alone refuses it; a limit of exactly 11 is accepted below.
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(XmlDocument::parse(c.text, c.limit, &error)) << c.text;
        EXPECT_FALSE(error.empty()) << c.text;
    }
    EXPECT_TRUE(XmlDocument::parse(ok, ok.size()));
    // An unknown entity stays as it was written.
    EXPECT_EQ(XmlDocument::parse("<a>&e;</a>")->root().text(), "&e;");
}

TEST(XmlDocument, elements_stay_valid_after_the_document_moves) {
    auto parsed = XmlDocument::parse("<a><b k='v'/></a>");
    ASSERT_TRUE(parsed);
    // Taken before the move and read after it, so the nodes must stay in place when the document
    // changes owner.
    const XmlElement b = parsed->root().child("b");
    XmlDocument moved = std::move(*parsed);
    EXPECT_EQ(b.attribute("k"), "v");
    EXPECT_EQ(moved.root().name(), "a");
}

TEST(XmlDocument, loads_files_like_text) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("xml_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(dir / "ok.xml") << "<row><Name> Rose </Name><Name>b</Name><Empty/></row>";
    std::ofstream(dir / "declared.xml") << "<!DOCTYPE row><row/>";
    std::string error;
    const auto doc = XmlDocument::load(dir / "ok.xml", 0, &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->root().childText("Name"), " Rose ");  // the first of that name, as written
    EXPECT_EQ(doc->root().childText("Empty"), "");
    // An empty child and a missing one give the same text; child() is what tells them apart.
    EXPECT_EQ(doc->root().childText("Missing"), "");
    for (const char* bad : {"declared.xml", "missing.xml"}) {
        error.clear();
        EXPECT_FALSE(XmlDocument::load(dir / bad, 0, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_FALSE(XmlDocument::load(dir / "ok.xml", 10));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace rt
