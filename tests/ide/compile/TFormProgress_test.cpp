// The assembler-source fix-up on hand-made "ASL.QBA" files (vectors moved by org_reset, the
// program origin, the ADDWF after QB_INDTOBIT, the bank bit after QBCDSTD, files without vectors
// or without QBCDSTD left unwritten) and the progress window driven by the progress messages.
#include "ide/compile/TFormProgress.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <string>
#include <vector>

#include "platform/LocalIpc.h"
#include "platform/Paths.h"
#include "support/OffscreenApp.h"
#include "support/Screenshots.h"
#include "support/TestPaths.h"

namespace {

using ide::AssemblerSourceFixup;
using ide::TFixupResult;
using ide::TFixupValues;
using Lines = std::vector<std::string>;

const Lines kSource = {"    ORG 0x00",   "    nop;#REQ#_GOTO main", "    ORG 0x08", "    NOP;#REQ#_GOTO isrh",
                       "    ORG 0x18",   "    nop;#REQ#_GOTO isrl", "main",         "QB_INDTOBIT",
                       "    ADDWF 4073", "    addwf 4073",          "QBCDSTD",      "    BSF 24,6,0",
                       "    end"};

TEST(AssemblerFixup, VectorsMoveByTheResetOriginAndTheProgramOriginFollowsThem) {
  Lines lines = kSource;
  EXPECT_EQ(AssemblerSourceFixup(lines, TFixupValues{0x800, 0x1000, false}), TFixupResult::Written);
  EXPECT_EQ(lines, (Lines{"    org 0X000800", "    nop;#REQ#_GOTO main", "    org 0X000808",
                          "    NOP;#REQ#_GOTO isrh", "    org 0X000818", "    nop;#REQ#_GOTO isrl",
                          "    org 0X001000", "main", "QB_INDTOBIT", "", "    addwf 4073", "QBCDSTD", "",
                          "    end"}));
}

TEST(AssemblerFixup, ZeroOriginsAndDataPlacedFirstKeepTheirLines) {
  Lines lines = kSource;
  EXPECT_EQ(AssemblerSourceFixup(lines, TFixupValues{0, 0, true}), TFixupResult::Written);
  Lines expected = kSource;
  expected[8] = "";  // the ADDWF after QB_INDTOBIT goes whatever the origins
  EXPECT_EQ(lines, expected);
}

TEST(AssemblerFixup, FilesWithoutVectorsOrWithoutTheEndMarkAreNotWritten) {
  const cvtest::ScratchDir dir;
  struct TCase {
    const char* name;
    std::string text;
    TFixupResult result;
  } cases[] = {{"no vectors", "main\r\nQBCDSTD\r\n    BSF 24,6,0\r\n", TFixupResult::NoVectors},
               {"no QBCDSTD", "    ORG 0x00\r\n    ORG 0x08\r\nmain\r\n", TFixupResult::NoEnd},
               {"empty", "", TFixupResult::NoVectors}};
  for (const TCase& c : cases) {
    const std::string path = dir.write("ASL.QBA", c.text);
    EXPECT_EQ(ide::FixAssemblerSourceFile(path, TFixupValues{0x800, 0, false}), c.result) << c.name;
    std::string after;
    plat::ReadFileBytes(path, after);
    EXPECT_EQ(after, c.text) << c.name;
  }
  EXPECT_EQ(ide::FixAssemblerSourceFile(dir.file("none/ASL.QBA"), {}), TFixupResult::Missing);
  const std::string path = dir.write("ASL.QBA", "    ORG 0x08\nQBCDSTD\n    BSF 24,6,0\n");
  EXPECT_EQ(ide::FixAssemblerSourceFile(path, TFixupValues{0x800, 0, false}), TFixupResult::Written);
  std::string after;
  plat::ReadFileBytes(path, after);
  EXPECT_EQ(after, "    org 0X000808\r\nQBCDSTD\r\n\r\n");
}

TEST(CompilerHook, ProgressMessagesOpenChangeAndCloseTheWindowAndTheFixupRunsOnce) {
  cvtest::OffscreenApp();
  const cvtest::ScratchDir dir;
  ide::TCompilerHook hook(nullptr);
  const auto send = [&](uint32_t message, int64_t w) {
    return hook.HandleMessage(plat::IpcMessage{message, w, 0});
  };
  EXPECT_TRUE(send(ide::ProgressMessage(), 1));
  EXPECT_TRUE(hook.Form().isVisible());
  EXPECT_EQ(hook.Form().LabelCaption()->text().toStdString(), "Compiling, please wait...");
  EXPECT_TRUE(send(ide::ProgressMessage(), 4));
  EXPECT_EQ(hook.Form().LabelCaption()->text().toStdString(), "Assembling, please wait...");
  cvtest::SaveScreenshot(hook.Form(), "ide_progress");
  EXPECT_TRUE(send(ide::ProgressMessage(), 77)) << "an unknown value closes the window";
  EXPECT_FALSE(hook.Form().isVisible());

  const std::string path = dir.write("ASL.QBA", "    ORG 0x08\r\nQBCDSTD\r\n");
  hook.StartCompile(dir.path(), TFixupValues{0x800, 0, false});
  EXPECT_FALSE(send(ide::NotifyMessage(), 4));
  EXPECT_EQ(hook.LastFixup(), TFixupResult::Missing) << "only value 5 runs the fix-up";
  send(ide::NotifyMessage(), 5);
  EXPECT_EQ(hook.LastFixup(), TFixupResult::Written);
  dir.write("ASL.QBA", "    ORG 0x08\r\nQBCDSTD\r\n");
  send(ide::NotifyMessage(), 5);
  std::string after;
  plat::ReadFileBytes(path, after);
  EXPECT_EQ(after, "    ORG 0x08\r\nQBCDSTD\r\n") << "once per compile";
}

}  // namespace
