// The C back end's string constants compiled by the host C compiler: each literal must give back
// exactly the bytes of its string, whatever backslashes, quotes and control bytes it holds and
// whatever character follows an escape.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "compiler/ast/cASTConstPlace.h"
#include "compiler/driver/cDodevurer.h"
#include "platform/Process.h"
#include "platform/TempFolder.h"
#include "support/KitFolder.h"

namespace {

TEST(ConstPlaceCompiled, CStringConstantsKeepEveryByte) {
  cvtest::KitFolder kit;
  kit.program("bin/dodevurer/corvane32/tsCorvane32");
  kit.use();
  ASSERT_TRUE(cv::SelectDodevurer("Corvane 32"));
  const std::vector<std::string> texts = {
      "abc\\",                      // a backslash at the end
      "say \"hi\"",                 // quotes
      std::string("\x01") + "A",    // a control byte before a hexadecimal digit
      std::string("\x1f") + "f0",   // and before two of them
      "tab\there\r\nnext",          // the usual control bytes
      "C:\\dir\\x41",               // a backslash before what looks like an escape
      std::string("\x7f") + "end",  // the top of ASCII
  };
  cv::TASTConstPlace place;
  for (const std::string& t : texts) place.StringConstLabel(t);
  std::vector<std::string> lines;
  place.WriteConstData(lines);

  plat::TempFolder dir("cstrings");
  ASSERT_TRUE(dir.Valid());
  {
    std::ofstream c(dir.File("strings.c"), std::ios::binary);
    c << "#include <stdio.h>\n";
    for (const std::string& line : lines) c << line << "\n";
    c << "static const char* const all[] = {";
    for (size_t i = 0; i < texts.size(); ++i)
      c << cv::TASTConstPlace::LabelText(static_cast<int32_t>(i)) << ", ";
    c << "};\nstatic const unsigned sizes[] = {";
    for (size_t i = 0; i < texts.size(); ++i)
      c << "sizeof " << cv::TASTConstPlace::LabelText(static_cast<int32_t>(i)) << ", ";
    c << "};\nint main(void) {\n"
         "  for (unsigned i = 0; i < sizeof all / sizeof all[0]; ++i) {\n"
         "    for (unsigned j = 0; j + 1 < sizes[i]; ++j) printf(\"%02x\", (unsigned char)all[i][j]);\n"
         "    printf(\"\\n\");\n"
         "  }\n"
         "  return 0;\n"
         "}\n";
  }
  plat::ProcessOptions compile;
  compile.program = "cc";
  compile.args = {"-std=c99", "-Wall", "-Werror", "-o", dir.File("strings"), dir.File("strings.c")};
  const plat::ProcessResult built = plat::RunProcess(compile);
  if (!built.Started()) GTEST_SKIP() << "no host C compiler: " << built.Describe();
  ASSERT_TRUE(built.Succeeded()) << built.errorOutput;
  plat::ProcessOptions run;
  run.program = dir.File("strings");
  const plat::ProcessResult ran = plat::RunProcess(run);
  ASSERT_TRUE(ran.Succeeded()) << ran.Describe();
  std::string expected;
  for (const std::string& t : texts) {
    for (unsigned char b : t) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", b);
      expected += hex;
    }
    expected += "\n";
  }
  EXPECT_EQ(ran.output, expected);
}

}  // namespace
