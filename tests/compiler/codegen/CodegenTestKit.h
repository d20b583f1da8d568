#pragma once
// Helpers of the code-generation tests: a toolsuite row of any kind, core and floating-point mode
// selected in a scratch kit, the process-wide settings the places and the code list read put back
// after each test, and a storage receiver that records what places hand over.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "compiler/ast/cASTUnique.h"
#include "compiler/codegen/cASTPlace.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "support/KitFolder.h"

namespace cgtest {

// One selectable toolsuite row whose kind, core and floating-point mode a test sets freely.
class Toolsuite {
 public:
  Toolsuite(uint8_t kind = 0, uint8_t core = 0, uint8_t fpMode = 0) {
    kit_.program("bin/tsCodegenTest");
    kit_.use();
    row_ =
        cv::RegisterDodevurer(core, "Codegen Test", static_cast<cv::TDodevurerKind>(kind), "tsCodegenTest");
    Select(kind, core, fpMode);
  }
  void Select(uint8_t kind, uint8_t core, uint8_t fpMode = 0) {
    ASSERT_NE(row_, nullptr);
    row_->kind = static_cast<cv::TDodevurerKind>(kind);
    row_->core = core;
    row_->FP = fpMode;
    ASSERT_TRUE(cv::SelectDodevurer("Codegen Test"));
  }

 private:
  cvtest::KitFolder kit_;
  cv::TDodevurer* row_ = nullptr;
};

// Puts the process-wide settings back: options, listing flags, unique names and constants.
class SettingsGuard {
 public:
  SettingsGuard() : showVariables_(cv::Options().showVariables), writeToLatch_(cv::Options().writeToLatch) {
    Clear();
  }
  ~SettingsGuard() {
    cv::Options().showVariables = showVariables_;
    cv::Options().writeToLatch = writeToLatch_;
    Clear();
  }

 private:
  static void Clear() {
    cv::SetDebugMode(false);
    cv::SetShowSourceComments(false);
    cv::SetShowAsmComments(false);
    cv::ASTUnique().Reset();
    cv::PlaceConstantServices() = {};
    cv::SetPlaceStorageReceiver(nullptr);
  }
  bool showVariables_;
  bool writeToLatch_;
};

// One hand-over of a place's storage.
struct StorageCall {
  bool alias = false;  // AddAlias, else AddItem
  const cv::TSym* symbol = nullptr;
  std::string key;
  bool isReal = false;
  int32_t sizeBits = 0;
  int32_t address = 0;
  uint8_t storageClass = 0;
  bool interruptContext = false;
};

// Records every hand-over while it is installed.
class RecordingReceiver : public cv::TPlaceStorageReceiver {
 public:
  RecordingReceiver() { cv::SetPlaceStorageReceiver(this); }
  ~RecordingReceiver() override { cv::SetPlaceStorageReceiver(nullptr); }
  void AddItem(cv::TSym* symbol, const std::string& key, bool isReal, int32_t sizeBits, int32_t address,
               uint8_t storageClass, bool interruptContext) override {
    calls.push_back({false, symbol, key, isReal, sizeBits, address, storageClass, interruptContext});
  }
  void AddAlias(cv::TSym* symbol, const std::string& key, bool isReal, int32_t sizeBits,
                int32_t address) override {
    calls.push_back({true, symbol, key, isReal, sizeBits, address, 0, false});
  }
  std::vector<StorageCall> calls;
};

// A constant pool for the places while it exists: interns strings in order of first use and
// records the table elements marked as used.
class ConstantPool {
 public:
  ConstantPool() {
    cv::PlaceConstantServices().stringConstLabel = [this](const std::string& text) {
      size_t i = 0;
      while (i < strings.size() && strings[i] != text) ++i;
      if (i == strings.size()) strings.push_back(text);
      char label[32];
      std::snprintf(label, sizeof label, "_DB_StrConst_%02zu", i);
      return std::string(label);
    };
    cv::PlaceConstantServices().markElementUsed = [this](const std::string& table, int32_t offset) {
      marked.emplace_back(table, offset);
    };
  }
  ~ConstantPool() { cv::PlaceConstantServices() = {}; }
  std::vector<std::string> strings;
  std::vector<std::pair<std::string, int32_t>> marked;
};

inline cv::TKindSet Kinds(std::initializer_list<int> members) {
  cv::TKindSet set;
  for (int m : members) set.Add(m);
  return set;
}

}  // namespace cgtest
