#pragma once
// A stand-in for the two language grammars, for tests of the compile sequence: it reads a unit
// written in a few line commands and does what a grammar does with a unit header, so the module
// loading hooks, the two passes and the back half of a compilation can run before the real
// grammars exist.
//
//   module NAME        (first line) the unit is a module; otherwise it is the program
//   device = NAME      the DEVICE clause
//   clock = TEXT       the CLOCK clause
//   imports "NAME"     an IMPORTS item holding a string constant; imports NAME (unquoted) gives
//                      an expression that is no string constant; imports alone gives none
//   syntax error       a syntax error (number 2) at that line
//   end                ends the unit (the compile sequence appends this line)
//
// Unit start follows the grammars: the unit node is created under the current scope, registered
// as module and module file, pushed as the scope; the hooks fire (OnDevice, OnClock, OnNoDevice,
// OnModuleStart), then each import; the scope is popped and the unit filed in the enclosing
// scope. Every parse is logged ("D:" declaration pass, "B:" main parse, then the file name) with
// the text it received. Install() also puts stand-ins for the module links and string constants
// into the compile sequence's tree services.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTRoles.h"
#include "compiler/frontend/CorvaneUnitGrammar.h"
#include "compiler/sequence/cCompilerServices.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace cvtest {

class TFakeUnit : public cv::TASTLink, public cv::IASTModuleScope {
 public:
  TFakeUnit(cv::TASTNode* parent, std::string path, std::string name, bool program)
      : cv::TASTLink(parent, 0), path_(std::move(path)), name_(std::move(name)), program_(program) {}
  const std::string& ModuleName() const override { return name_; }
  const std::string& SourcePath() const override { return path_; }
  void SetModuleFileIndex(int32_t index) override { fileIndexSet = index; }
  cv::TASTNode* Add(std::unique_ptr<cv::TASTNode> node) override {
    children.push_back(std::move(node));
    return children.back().get();
  }
  bool FindPrototype(cv::TASTNode*&) override { return false; }
  void SetMainUnit(bool flag) override { mainUnit = flag; }
  void ListExports(std::vector<std::string>& lines) override { lines.push_back("exports of " + name_); }

  bool program() const { return program_; }
  std::vector<std::unique_ptr<cv::TASTNode>> children;
  int32_t fileIndexSet = -1;
  bool mainUnit = false;
  bool deviceModule = false;

 private:
  std::string path_, name_;
  bool program_;
};

class TFakeLink : public cv::TASTLink {
 public:
  TFakeLink(cv::TASTNode* parent, cv::TASTNode* target) : cv::TASTLink(parent, 0), target(target) {}
  cv::TASTNode* target;
};

class TFakeString : public cv::TASTLink {
 public:
  TFakeString(cv::TASTNode* parent, std::string text, bool isString)
      : cv::TASTLink(parent, 0), text(std::move(text)), isString(isString) {}
  std::string text;
  bool isString;
};

struct TParseLog {
  std::vector<std::string> parses;                        // "D:name" / "B:name" in order
  std::map<std::string, std::vector<std::string>> texts;  // last text received per file name
};

inline TParseLog& ParseLog() {
  static TParseLog log;
  return log;
}

class TScriptedUnitGrammar : public cv::TCorvaneUnitGrammar {
 public:
  explicit TScriptedUnitGrammar(bool declarationPass)
      : cv::TCorvaneUnitGrammar(std::make_unique<cv::TCorvanePassScanner>()), pass_(declarationPass) {}

  // Installs the stand-ins; Remove puts the real grammars and empty services back.
  static void Install() {
    cv::SetUnitGrammarFactory([](bool pass) { return std::make_unique<TScriptedUnitGrammar>(pass); });
    cv::TCompilerTreeServices& s = cv::CompilerTreeServices();
    s.newModuleLink = [](cv::TASTNode& module) -> std::unique_ptr<cv::TASTNode> {
      return std::make_unique<TFakeLink>(nullptr, &module);
    };
    s.markDeviceModule = [](cv::TASTNode& module) {
      if (auto* unit = dynamic_cast<TFakeUnit*>(&module)) unit->deviceModule = true;
    };
    s.isProgram = [](const cv::TASTNode& unit) {
      auto* u = dynamic_cast<const TFakeUnit*>(&unit);
      return u && u->program();
    };
    s.stringConstantText = [](const cv::TASTNode& e) -> std::optional<std::string> {
      auto* s = dynamic_cast<const TFakeString*>(&e);
      if (!s || !s->isString) return std::nullopt;
      return s->text;
    };
    ParseLog() = TParseLog{};
  }
  static void Remove() {
    cv::SetUnitGrammarFactory({});
    cv::CompilerTreeServices() = cv::TCompilerTreeServices{};
  }

 protected:
  void ParseStart() override {
    std::string text = SourceStream();
    while (!text.empty() && text.back() == '\0') text.pop_back();  // the scanner's end mark
    const std::vector<std::string> lines = plat::SplitLines(text);
    const std::string file = plat::ExtractFileName(filePath);
    ParseLog().parses.push_back(std::string(pass_ ? "D:" : "B:") + file);
    ParseLog().texts[file] = lines;

    std::string moduleName, device, clock;
    cv::TPosition devicePos, clockPos;
    struct Import {
      std::string text;
      bool quoted;
      bool none;
      cv::TPosition pos;
    };
    std::vector<Import> imports;
    std::vector<cv::TPosition> errors;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string line = plat::Trim(lines[i]);
      const std::string lower = plat::LowerAscii(line);
      const cv::TPosition pos{static_cast<int32_t>(i + 1), 1};
      if (lower == "end") break;
      if (i == 0 && lower.rfind("module ", 0) == 0) {
        moduleName = plat::Trim(line.substr(7));
      } else if (lower.rfind("device", 0) == 0 && line.find('=') != std::string::npos) {
        device = plat::Trim(line.substr(line.find('=') + 1));
        devicePos = {pos.line, static_cast<int32_t>(line.find('=') + 3)};
      } else if (lower.rfind("clock", 0) == 0 && line.find('=') != std::string::npos) {
        clock = plat::Trim(line.substr(line.find('=') + 1));
        clockPos = pos;
      } else if (lower.rfind("imports", 0) == 0) {
        std::string item = plat::Trim(line.substr(7));
        const bool quoted = item.size() >= 2 && item.front() == '"' && item.back() == '"';
        imports.push_back({quoted ? item.substr(1, item.size() - 2) : item, quoted, item.empty(), pos});
      } else if (lower == "syntax error") {
        errors.push_back(pos);
      }
    }

    const bool program = moduleName.empty();
    auto unit = std::make_unique<TFakeUnit>(tree->CurrentScope(), filePath,
                                            program ? "main_program" : moduleName, program);
    TFakeUnit* raw = unit.get();
    tree->AddModule(raw);
    tree->AddModuleFile(filePath, raw);
    tree->PushScope(raw);
    raw->fileIndex = tree->CurrentFileIndex();
    if (hooks.OnDevice && !device.empty()) hooks.OnDevice(device, devicePos);
    if (hooks.OnClock && !clock.empty()) hooks.OnClock(clock, clockPos);
    if (hooks.OnNoDevice && device.empty()) hooks.OnNoDevice();
    if (hooks.OnModuleStart) hooks.OnModuleStart(*this);
    for (const Import& im : imports) {
      if (!hooks.OnImport) continue;
      std::unique_ptr<cv::TASTNode> e;
      if (!im.none) e = std::make_unique<TFakeString>(raw, im.text, im.quoted);
      hooks.OnImport(std::move(e), im.pos);
    }
    for (const cv::TPosition& pos : errors) {
      cv::TSymbolPosition at;
      at.line = pos.line;
      at.column = pos.column + 1;
      StoreError(2, at, cv::kErrorKindSyntax, "");
    }
    tree->PopScope();
    tree->AddToScope(std::move(unit));
  }

 private:
  bool pass_;
};

}  // namespace cvtest
