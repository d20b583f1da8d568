// Path and text compaction with a width of one unit per character (and once with a real font),
// the folder tests on "/" paths, and the constant answers of the system probes.
#include "gui/cPathText.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <string>
#include <vector>

#include "gui/cSystemInfo.h"
#include "support/OffscreenApp.h"
#include "support/TestPaths.h"

namespace {

int Chars(const std::string& s) {
  return static_cast<int>(s.size());
}

// Proportional widths as a font has them: letters 4, "/" 2, "." 1.
int Proportional(const std::string& s) {
  int w = 0;
  for (char c : s) w += c == '.' ? 1 : c == '/' ? 2 : 4;
  return w;
}

TEST(CompactPath, NarrowerWidthsDropTheFrontFoldersThenTheSlashThenTheDots) {
  const std::string path = "/a/b/c/file.txt";  // 49 units wide
  struct Case {
    int width;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {49, "/a/b/c/file.txt"}, {48, "/.../b/c/file.txt"}, {47, "/.../c/file.txt"}, {42, "/.../c/file.txt"},
      {41, "/.../file.txt"},   {36, "/.../file.txt"},     {35, ".../file.txt"},    {34, ".../file.txt"},
      {33, "file.txt"},        {1, "file.txt"},  // the file name is never cut
  };
  for (const Case& c : cases) EXPECT_EQ(ide::CompactPath(path, c.width, Proportional), c.expected) << c.width;
}

TEST(CompactPath, AStepThatWidensThePathIsPassedOver) {
  // With one unit per character "/.../b/c/file.txt" is wider than the path itself, so the first
  // width that does not fit goes straight on to the next narrower step.
  EXPECT_EQ(ide::CompactPath("/a/b/c/file.txt", 15, Chars), "/a/b/c/file.txt");
  EXPECT_EQ(ide::CompactPath("/a/b/c/file.txt", 14, Chars), "/.../file.txt");
}

TEST(CompactPath, StepsInOrderOnALongerPath) {
  // Each width admits exactly one more step than the one before.
  const std::string path = "/aaaa/bbbb/c/file.txt";
  EXPECT_EQ(ide::CompactPath(path, 20, Chars), "/.../bbbb/c/file.txt");
  EXPECT_EQ(ide::CompactPath(path, 15, Chars), "/.../c/file.txt");
  EXPECT_EQ(ide::CompactPath(path, 14, Chars), "/.../file.txt");
  EXPECT_EQ(ide::CompactPath(path, 12, Chars), ".../file.txt");
  EXPECT_EQ(ide::CompactPath(path, 11, Chars), "file.txt");
}

TEST(CompactPath, PathsWithoutFoldersOrWithoutALeadingSlash) {
  EXPECT_EQ(ide::CompactPath("file.txt", 2, Chars), "file.txt");
  EXPECT_EQ(ide::CompactPath("", 0, Chars), "");
  EXPECT_EQ(ide::CompactPath("/file.txt", 5, Chars), "file.txt");
  EXPECT_EQ(ide::CompactPath("a/b/file.txt", 12, Chars), "a/b/file.txt");
  EXPECT_EQ(ide::CompactPath("a/b/file.txt", 11, Chars), "file.txt");
  EXPECT_EQ(ide::CompactPath("a/bb/file.txt", 34, Proportional), ".../file.txt");
  EXPECT_EQ(ide::CompactPath("/.../x/f", 6, Chars), "/.../f");
  EXPECT_EQ(ide::CompactPath("/folder/", 3, Chars), "");
}

TEST(CompactPath, ADeepPathIsFittedWithoutMeasuringEveryStep) {
  std::string path;
  for (int i = 0; i < 20000; ++i) path += "/d" + std::to_string(i % 10);
  path += "/file.txt";
  int measured = 0;
  const auto width = [&](const std::string& s) {
    ++measured;
    return Chars(s);
  };
  EXPECT_EQ(ide::CompactPath(path, 21, width), "/.../d8/d9/file.txt");
  EXPECT_LT(measured, 100);
}

TEST(CompactText, CutsFromTheEndAndAddsDots) {
  struct Case {
    std::string text;
    int width;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Searching", 9, "Searching"},
      {"Searching", 8, "Searc..."},
      {"Searching", 4, "S..."},
      {"Searching", 3, "..."},
      {"Searching", 0, "..."},
      {"", 0, ""},
      // A cut never splits a UTF-8 character: "Größe" is 7 bytes.
      {"Gr\xC3\xB6\xC3\x9F"
       "e",
       6, "Gr..."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ide::CompactText(c.text, c.width, Chars), c.expected) << c.text << c.width;
}

TEST(CompactText, AHundredThousandCharactersCostAFewMeasurements) {
  const std::string text(100000, 'x');
  int measured = 0;
  const auto width = [&](const std::string& s) {
    ++measured;
    return Chars(s);
  };
  EXPECT_EQ(ide::CompactText(text, 40, width), std::string(37, 'x') + "...");
  EXPECT_LT(measured, 60);
  EXPECT_EQ(ide::CompactText(text, 100000, width), text);
}

TEST(CompactText, ControlsMeasureInTheirFont) {
  cvtest::OffscreenApp();
  QLabel label;
  label.resize(60, 20);
  const std::string text = "A status text far too long for sixty pixels";
  const std::string fitted = ide::CompactText(label, text);
  ASSERT_GE(fitted.size(), 3u);
  EXPECT_EQ(fitted.substr(fitted.size() - 3), "...");
  EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(QString::fromStdString(fitted)), 60);
  EXPECT_EQ(text.rfind(fitted.substr(0, fitted.size() - 3), 0), 0u);

  label.resize(400, 20);
  EXPECT_EQ(ide::CompactPath(label, "/home/user/file.bas"), "/home/user/file.bas");
}

TEST(Folders, ExistenceAndTheTrailingSlash) {
  cvtest::ScratchDir scratch;
  scratch.write("sub/file.txt", "x");
  EXPECT_TRUE(ide::FolderExists(scratch.path()));
  EXPECT_TRUE(ide::FolderExists(scratch.path() + "/"));
  EXPECT_TRUE(ide::FolderExists(scratch.file("sub")));
  EXPECT_TRUE(ide::FolderExists("/"));
  EXPECT_FALSE(ide::FolderExists(scratch.file("sub/file.txt")));
  EXPECT_FALSE(ide::FolderExists(scratch.file("missing")));
  EXPECT_FALSE(ide::FolderExists(""));

  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/home/user/", "/home/user"}, {"/home/user", "/home/user"}, {"/", "/"}, {"//", "/"}, {"", ""},
      {"relative/", "relative"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ide::NormaliseFolder(in), out) << in;
}

TEST(SystemInfo, TheNewerDialogsAndFullResources) {
  static_assert(ide::IsVistaOrLater());
  for (ide::TResourceKind k : {ide::TResourceKind::System, ide::TResourceKind::Gdi, ide::TResourceKind::User})
    EXPECT_EQ(ide::FreeResourcePercent(k), 100);
}

}  // namespace
