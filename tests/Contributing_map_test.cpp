// CONTRIBUTING.md against the tree: its layout table must name every folder of code and only
// folders that exist, and the files its layout and its map of the road name must be where their
// rows say, so that a newcomer who follows either lands in the right place.
//
// Design choice: the document is read as written, not restated here. A layout row covers the
// folders its first cell names (in backticks) and everything below them; a folder "holds code"
// when a .cpp, .c or .h file lies directly in it. In the layout, a file name in backticks must
// lie in one of the row's folders or below, or be a path from the top of the tree; in the map, a
// file in the last cell must be that path below one of the rooms of its row (the second cell).
// Build folders (build* at the top) and hidden folders are no part of the code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

struct TRow {
  int line = 0;
  std::vector<std::string> cells;
};

// The table rows (not the header nor the separator) of the section that starts with the heading.
std::vector<TRow> SectionRows(const std::string& text, const std::string& heading) {
  std::vector<TRow> rows;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool inside = false;
  bool headerSeen = false;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("## ", 0) == 0) {
      inside = line == heading;
      continue;
    }
    if (!inside) continue;
    if (line.rfind("|", 0) != 0) {
      headerSeen = false;  // a table ends; the next one starts with its own header
      continue;
    }
    if (!headerSeen) {
      headerSeen = true;  // the header line
      continue;
    }
    if (line.rfind("|---", 0) == 0) continue;
    TRow row{number, {}};
    std::string cell;
    std::istringstream cells(line.substr(1));
    while (std::getline(cells, cell, '|')) row.cells.push_back(cell);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::string> Backticked(const std::string& cell) {
  static const std::regex quoted("`([^`]+)`");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(cell.begin(), cell.end(), quoted); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1]);
  return out;
}

bool IsFileName(const std::string& token) {
  static const std::regex file(R"(^[A-Za-z0-9_./]+\.(cpp|h|c)$)");
  return std::regex_match(token, file);
}

std::string WithoutSlash(std::string folder) {
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder;
}

bool IsUnder(const std::string& path, const std::string& folder) {
  return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                            path[folder.size()] == '/');
}

// The folders (relative to the top, "/"-separated) that hold a code file directly.
std::set<std::string> CodeFolders(const fs::path& top) {
  std::set<std::string> folders;
  for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory()) {
      const bool top_level = it.depth() == 0;
      if (name.rfind(".", 0) == 0 || (top_level && name.rfind("build", 0) == 0))
        it.disable_recursion_pending();
      continue;
    }
    const auto ext = it->path().extension();
    if (ext != ".cpp" && ext != ".h" && ext != ".c") continue;
    const std::string folder = fs::relative(it->path().parent_path(), top).generic_string();
    if (folder != ".") folders.insert(folder);
  }
  return folders;
}

// Whether a file of that name lies in the folder or below it.
bool FoundBelow(const fs::path& folder, const std::string& name) {
  if (!fs::is_directory(folder)) return false;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().filename() == name) return true;
  return false;
}

std::vector<std::string> CheckLayout(const fs::path& top, const std::string& text) {
  std::vector<std::string> findings;
  std::vector<std::string> covered;
  for (const TRow& row : SectionRows(text, "## Layout")) {
    if (row.cells.size() < 2) continue;
    const std::string where = "CONTRIBUTING.md:" + std::to_string(row.line) + ": ";
    std::vector<std::string> folders;
    for (const std::string& f : Backticked(row.cells[0])) folders.push_back(WithoutSlash(f));
    for (const std::string& f : folders) {
      if (!fs::is_directory(top / f))
        findings.push_back(where + "row `" + f + "/` names no folder");
      else
        covered.push_back(f);
    }
    for (const std::string& token : Backticked(row.cells[1])) {
      if (!IsFileName(token)) continue;
      const bool found = fs::is_regular_file(top / token) ||
                         std::any_of(folders.begin(), folders.end(),
                                     [&](const std::string& f) { return FoundBelow(top / f, token); });
      if (!found) findings.push_back(where + "`" + token + "` is not in the row's folders");
    }
  }
  for (const std::string& folder : CodeFolders(top)) {
    const bool inRow =
        std::any_of(covered.begin(), covered.end(), [&](const std::string& f) { return IsUnder(folder, f); });
    if (!inRow) findings.push_back("folder " + folder + " holds code, but no row of the layout covers it");
  }
  return findings;
}

std::vector<std::string> CheckRoad(const fs::path& top, const std::string& text) {
  std::vector<std::string> findings;
  for (const TRow& row : SectionRows(text, "## Map of the road")) {
    if (row.cells.size() < 3) continue;
    const std::string where = "CONTRIBUTING.md:" + std::to_string(row.line) + ": ";
    const std::vector<std::string> rooms = Backticked(row.cells[1]);
    for (const std::string& room : rooms)
      if (!fs::is_directory(top / room)) findings.push_back(where + "room `" + room + "` is no folder");
    for (const std::string& token : Backticked(row.cells[2])) {
      if (!IsFileName(token)) continue;
      const bool found = std::any_of(rooms.begin(), rooms.end(), [&](const std::string& r) {
        return fs::is_regular_file(top / r / token);
      });
      if (!found) findings.push_back(where + "`" + token + "` is in none of the row's rooms");
    }
  }
  return findings;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

TEST(ContributingMap, TheLayoutNamesEveryFolderOfCodeAndOnlyFoldersThatExist) {
  const fs::path top = cvtest::SourceDir();
  const std::string text = ReadAll(top / "CONTRIBUTING.md");
  ASSERT_FALSE(SectionRows(text, "## Layout").empty());
  const auto findings = CheckLayout(top, text);
  EXPECT_TRUE(findings.empty()) << Joined(findings);
}

TEST(ContributingMap, EveryFileOfTheMapOfTheRoadIsInItsRoom) {
  const fs::path top = cvtest::SourceDir();
  const std::string text = ReadAll(top / "CONTRIBUTING.md");
  ASSERT_GE(SectionRows(text, "## Map of the road").size(), 10u);
  const auto findings = CheckRoad(top, text);
  EXPECT_TRUE(findings.empty()) << Joined(findings);
}

// A small tree with its own document: each kind of drift is found and named.
class ContributingMapFixture : public ::testing::Test {
 protected:
  cvtest::ScratchDir dir;
  void SetUp() override {
    dir.write("core/a.cpp", "");
    dir.write("core/inner/b.h", "");
    dir.write("app/main.cpp", "");
    dir.write("app/ui/window.cpp", "");
    dir.write("build/gen/moc.cpp", "");  // build output: no part of the code
    dir.write(".git/hooks/x.c", "");     // hidden: no part of the code
    dir.write("docs/readme.txt", "");    // no code
  }
  static std::string Document(const std::string& layout, const std::string& road) {
    return "# Contributing\n\n## Layout\n| folder | what |\n|---|---|\n" + layout +
           "\n## Map of the road\n\nThe program:\n\n| step | room | file to open |\n|---|---|---|\n" + road +
           "\n## Naming\n| not | a layout row |\n|---|---|\n| `nowhere/` | ignored |\n";
  }
};

TEST_F(ContributingMapFixture, ATrueDocumentPasses) {
  const std::string text =
      Document("| `core/` | the core (`a.cpp`, `b.h`) |\n| `app/` | the program `app/main.cpp` |\n",
               "| start | `app` | `main.cpp`, `ui/window.cpp` |\n| work | `core`, `app` | `a.cpp` |\n");
  EXPECT_EQ(CheckLayout(dir.path(), text), std::vector<std::string>{});
  EXPECT_EQ(CheckRoad(dir.path(), text), std::vector<std::string>{});
}

TEST_F(ContributingMapFixture, AFolderOfCodeWithoutARowAndARowWithoutAFolderFail) {
  dir.write("extra/new.cpp", "");
  const std::string text = Document("| `core/`, `gone/` | the core |\n| `app/` | the program |\n", "");
  EXPECT_EQ(CheckLayout(dir.path(), text),
            (std::vector<std::string>{"CONTRIBUTING.md:6: row `gone/` names no folder",
                                      "folder extra holds code, but no row of the layout covers it"}));
}

TEST_F(ContributingMapFixture, AFileNamedInTheWrongPlaceFails) {
  const std::string text =
      Document("| `core/` | the core (`main.cpp`) |\n| `app/` | the program |\n",
               "| start | `core` | `main.cpp`, `TName::Run` |\n| work | `lost` | `a.cpp` |\n");
  EXPECT_EQ(CheckLayout(dir.path(), text),
            std::vector<std::string>{"CONTRIBUTING.md:6: `main.cpp` is not in the row's folders"});
  EXPECT_EQ(CheckRoad(dir.path(), text),
            (std::vector<std::string>{"CONTRIBUTING.md:15: `main.cpp` is in none of the row's rooms",
                                      "CONTRIBUTING.md:16: room `lost` is no folder",
                                      "CONTRIBUTING.md:16: `a.cpp` is in none of the row's rooms"}));
}

}  // namespace
