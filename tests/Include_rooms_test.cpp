// The direction of the include arrows between the rooms of the tree. Each folder of code is a
// room; the table below lists, per room, the rooms it may include, and every quoted #include line
// of every .cpp and .h in a room is checked against it, so a header of a room above fails here
// naming the file, the line and the arrow, before it can turn into a cycle of libraries.
//
// Design choice: the check reads the include lines, not the build: a room is the longest folder
// prefix in the table, an include is resolved as the compiler does (beside the file first, then
// from the top of the tree), and an include inside the room is always allowed. tests/ is the top
// room (tests may include every room) and kit/files holds target sources, so neither is checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

using RoomTable = std::map<std::string, std::vector<std::string>>;

// Room -> the rooms below it that it may include. A room reaches only what it lists.
const RoomTable& TreeRooms() {
  static const RoomTable rooms = {
      {"platform", {}},
      {"compiler/driver", {"platform"}},
      {"compiler/frontend", {"compiler/driver", "platform"}},
      {"compiler/ast", {"compiler/frontend", "compiler/driver", "platform"}},
      {"compiler/codegen", {"compiler/ast", "compiler/frontend", "compiler/driver", "platform"}},
      {"compiler/sequence",
       {"compiler/codegen", "compiler/ast", "compiler/frontend", "compiler/driver", "platform"}},
      {"dodevurer", {"compiler/driver", "platform"}},
      // The 8-bit back end, bottom up: the state with the scanner, the tables, the evaluator and
      // the output gates; the emitters; the optimiser and the arithmetic on them; the translator;
      // the run-time library and the assembler-file writer; on top the program and its passes.
      {"backend8", {"compiler/driver", "platform"}},
      {"backend8/driver", {"compiler/driver", "platform"}},
      {"backend8/emit", {"backend8/driver", "platform"}},
      {"backend8/optimiser", {"backend8/emit", "backend8/driver", "platform"}},
      {"backend8/arithmetic", {"backend8/emit", "backend8/driver", "platform"}},
      {"backend8/translator", {"backend8/arithmetic", "backend8/emit", "backend8/driver", "platform"}},
      {"backend8/runtime", {"backend8/translator", "backend8/driver", "platform"}},
      {"backend8/run",
       {"backend8/runtime", "backend8/translator", "backend8/arithmetic", "backend8/optimiser",
        "backend8/emit", "backend8/driver", "compiler/driver", "platform"}},
      // The window services, below the three window programs that stand on them side by side.
      {"gui", {"platform"}},
      {"loader", {"compiler/driver", "gui", "platform"}},
      {"plugins", {"gui", "platform"}},
      {"ide",
       {"compiler/sequence", "compiler/codegen", "compiler/ast", "compiler/frontend", "compiler/driver",
        "plugins", "gui", "platform"}},
  };
  return rooms;
}

// The room of a path relative to the top of the tree: the longest room that is a folder prefix.
std::string RoomOf(const RoomTable& rooms, const std::string& rel) {
  std::string best;
  for (const auto& [room, below] : rooms) {
    if (rel.size() > room.size() && rel.compare(0, room.size(), room) == 0 && rel[room.size()] == '/' &&
        room.size() > best.size())
      best = room;
  }
  return best;
}

// One finding per include line that breaks the table: "<file>:<line>: <arrow or reason>".
std::vector<std::string> CheckRooms(const fs::path& top, const RoomTable& rooms) {
  static const std::regex include_line(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> findings;
  std::vector<fs::path> files;
  for (const auto& [room, below] : rooms) {
    if (!fs::is_directory(top / room)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(top / room)) {
      const auto ext = entry.path().extension();
      if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  for (const auto& file : files) {
    const std::string rel = fs::relative(file, top).generic_string();
    const std::string from = RoomOf(rooms, rel);
    // A file belongs to the deepest room that holds it (mid/inner, not mid).
    const auto& allowed = rooms.at(from);
    std::ifstream in(file);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
      ++number;
      std::smatch m;
      if (!std::regex_search(text, m, include_line)) continue;
      const std::string name = m[1];
      std::string target;
      if (fs::is_regular_file(file.parent_path() / name))
        target = fs::relative(fs::weakly_canonical(file.parent_path() / name), top).generic_string();
      else if (fs::is_regular_file(top / name))
        target = name;
      const std::string where = rel + ":" + std::to_string(number) + ": ";
      if (target.empty()) {
        findings.push_back(where + "\"" + name + "\" is no file of the tree");
        continue;
      }
      const std::string to = RoomOf(rooms, target);
      if (to == from) continue;
      if (to.empty()) {
        findings.push_back(where + from + " -> " + target + " (outside every room)");
        continue;
      }
      if (std::find(allowed.begin(), allowed.end(), to) == allowed.end())
        findings.push_back(where + from + " -> " + to + " (\"" + name + "\") is not an allowed arrow");
    }
  }
  return findings;
}

// The cycles of the table, each as "a -> b -> ... -> a": a table that lets two rooms reach each
// other (directly or through others) has an arrow up, however the include lines look today.
std::vector<std::string> TableCycles(const RoomTable& rooms) {
  std::vector<std::string> cycles;
  std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& room) {
    state[room] = 1;
    path.push_back(room);
    const auto it = rooms.find(room);
    if (it != rooms.end()) {
      for (const auto& below : it->second) {
        if (state[below] == 1) {
          std::string cycle;
          for (auto p = std::find(path.begin(), path.end(), below); p != path.end(); ++p)
            cycle += *p + " -> ";
          cycles.push_back(cycle + below);
        } else if (state[below] == 0) {
          visit(below);
        }
      }
    }
    path.pop_back();
    state[room] = 2;
  };
  for (const auto& [room, below] : rooms)
    if (state[room] == 0) visit(room);
  return cycles;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

TEST(IncludeRooms, EveryIncludeOfTheTreePointsDown) {
  const auto findings = CheckRooms(cvtest::SourceDir(), TreeRooms());
  EXPECT_TRUE(findings.empty()) << "include arrows against the room table:\n" << Joined(findings);
}

TEST(IncludeRooms, EveryRoomOfTheTableIsAFolderAndListsOnlyRooms) {
  // A room renamed on disk but not in the table would silently drop out of the check.
  for (const auto& [room, below] : TreeRooms()) {
    EXPECT_TRUE(fs::is_directory(fs::path(cvtest::SourceDir()) / room)) << room;
    for (const auto& b : below) EXPECT_TRUE(TreeRooms().count(b)) << room << " -> " << b;
  }
}

TEST(IncludeRooms, TheTableOfTheTreeHasNoArrowUp) {
  // A row that lets a lower room reach a higher one (the window services reaching back into a
  // window program, say) would make the include check pass for an arrow up.
  const auto cycles = TableCycles(TreeRooms());
  EXPECT_TRUE(cycles.empty()) << "arrows up in the room table:\n" << Joined(cycles);
}

TEST(IncludeRooms, ATableCycleIsNamedRoomByRoom) {
  const RoomTable looped = {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}, {"d", {"d"}}, {"e", {"a"}}};
  EXPECT_EQ(TableCycles(looped), (std::vector<std::string>{"a -> b -> c -> a", "d -> d"}));
  EXPECT_EQ(TableCycles({{"top", {"mid", "low"}}, {"mid", {"low"}}, {"low", {}}}),
            std::vector<std::string>{});
}

// A small tree: low <- mid <- high, with mid/inner a room of its own below mid.
class IncludeRoomsFixture : public ::testing::Test {
 protected:
  const RoomTable rooms = {
      {"low", {}}, {"mid", {"low", "mid/inner"}}, {"mid/inner", {"low"}}, {"high", {"mid", "low"}}};
  cvtest::ScratchDir dir;
  void Write(const std::string& name, const std::string& text) { dir.write(name, text); }
  std::vector<std::string> Check() { return CheckRooms(dir.path(), rooms); }
};

TEST_F(IncludeRoomsFixture, DownwardAndSameRoomArrowsPass) {
  Write("low/a.h", "#pragma once\n#include <vector>\n");
  Write("low/sub/b.h", "#include \"low/a.h\"\n");
  Write("mid/c.cpp", "#include \"c.h\"\n#include \"low/a.h\"\n#include \"mid/inner/d.h\"\n");
  Write("mid/c.h", "");
  Write("mid/inner/d.h", "#include \"../../low/sub/b.h\"\n");
  Write("high/e.cpp", "#include \"mid/c.h\"\n#include \"low/sub/b.h\"\n");
  EXPECT_EQ(Check(), std::vector<std::string>{});
}

TEST_F(IncludeRoomsFixture, AnUpwardArrowIsNamedWithFileLineAndRooms) {
  Write("high/e.h", "");
  Write("mid/c.h", "");
  Write("low/a.cpp", "// first line\n#include \"high/e.h\"\n");
  Write("mid/inner/d.cpp", "#include \"mid/c.h\"\n");
  const auto findings = Check();
  ASSERT_EQ(findings.size(), 2u) << Joined(findings);
  EXPECT_EQ(findings[0], "low/a.cpp:2: low -> high (\"high/e.h\") is not an allowed arrow");
  EXPECT_EQ(findings[1], "mid/inner/d.cpp:1: mid/inner -> mid (\"mid/c.h\") is not an allowed arrow");
}

TEST_F(IncludeRoomsFixture, ASideArrowBetweenRoomsOfOneLevelFails) {
  // high may include mid and low, but low may not reach sideways into a room it does not list.
  Write("mid/c.h", "");
  Write("low/a.h", "  #  include \"mid/c.h\"  // spaced out\n");
  EXPECT_EQ(Check(), std::vector<std::string>{"low/a.h:1: low -> mid (\"mid/c.h\") is not an allowed arrow"});
}

TEST_F(IncludeRoomsFixture, IncludesOutsideTheRoomsOrOfNoFileAreFindings) {
  Write("other/x.h", "");
  Write("low/a.cpp", "#include \"other/x.h\"\n#include \"missing.h\"\n#include <missing_system.h>\n");
  EXPECT_EQ(Check(), (std::vector<std::string>{"low/a.cpp:1: low -> other/x.h (outside every room)",
                                               "low/a.cpp:2: \"missing.h\" is no file of the tree"}));
}

}  // namespace
