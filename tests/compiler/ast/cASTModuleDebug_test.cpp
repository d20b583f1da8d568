// The debug walk of the program and its modules over a hand-built tree: one module record per
// file of the module list in list order, the program's last; the device module only named;
// imports as records of the importing module; a second program node in the list (left by an
// earlier parse of the file) never walked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compiler/ast/AstTestKit.h"
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/codegen/cDebug.h"

namespace {

using cv::TPosition;
using Lines = std::vector<std::string>;

// One line per module record: its name (or "(program)"), its path and the names it imports.
Lines Records(const cv::TDebug& debug) {
  Lines out;
  for (const cv::TIdfModule& m : debug.modules) {
    std::string line = (m.name.empty() ? "(program)" : m.name) + " " + m.path + ":";
    for (const cv::TIdfRecord& r : m.records) line += " " + r.name;
    out.push_back(line);
  }
  return out;
}

TEST(ModuleDebugWalk, ModulesInListOrderThenTheProgramWithTheirImports) {
  asttest::DiagnosticsGuard guard;
  cv::TDebug debug;
  cv::TAST tree;
  tree.Clear();
  auto unit = std::make_unique<cv::TASTProgram>(&tree, TPosition{1, 1}, "/p/main.bas", "main_program");
  cv::TASTProgram* program = unit.get();
  tree.AddModuleFile("/p/main.bas", program);
  tree.AddToScope(std::move(unit));
  auto import = [&](cv::TASTModule* importer, const std::string& name) {
    auto module = std::make_unique<cv::TASTModule>(importer, TPosition{1, 1}, "/p/" + name + ".bas", name);
    cv::TASTModule* raw = module.get();
    tree.AddModuleFile(raw->SourcePath(), raw);
    importer->Add(std::move(module));
    return raw;
  };
  import(program, "Device18")->SetDeviceModule(true);
  cv::TASTModule* util = import(program, "Util");
  import(util, "Lcd");
  // A program node of an earlier parse that the list still names.
  cv::TASTProgram stale(&tree, TPosition{1, 1}, "/p/old.bas", "main_program");
  tree.AddModuleFile("/p/old.bas", &stale);

  program->AddDebugInfo(debug);
  EXPECT_EQ(Records(debug), (Lines{"Device18 /p/Device18.bas:", "Util /p/Util.bas: Device18 Lcd",
                                   "Lcd /p/Lcd.bas: Device18", "(program) /p/main.bas: Device18 Util"}));
  for (const cv::TIdfModule& m : debug.modules)
    for (const cv::TIdfRecord& r : m.records) EXPECT_EQ(r.kind, cv::TIdfKind::Import) << r.name;
}

}  // namespace
