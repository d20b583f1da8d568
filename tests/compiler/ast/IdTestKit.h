#pragma once
// Pieces of the identifier tests: a tree (root with the built-in types, one module) in which a
// test declares symbols as the declaration pass leaves them, identifiers made and bound as the
// parsers make them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DeclTestKit.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTExpID.h"

namespace idtest {

using cv::TASTExp;
using cv::TASTExpID;
using cv::TKindSet;
using cv::TPosition;
using cv::TSym;

class IdTree : public decltest::DeclTree {
 public:
  explicit IdTree(const std::string& suite = "Corvane 8") : decltest::DeclTree(suite) {}

  // A data symbol in the scope's table (the module when none).
  TSym* Data(const std::string& name, TKindSet kinds, uint8_t baseType, int32_t elementSize,
             int32_t count = 0, int32_t length = 0, cv::TASTNode* scope = nullptr) {
    auto s = std::make_unique<TSym>(name);
    s->kinds = kinds;
    s->baseType = baseType;
    s->elementSize = elementSize;
    s->elementCount = count;
    s->length = length;
    s->storageClass = cv::storage::kModule;
    s->address = 0x20;
    TSym* raw = (scope != nullptr ? scope : module.get())->AddSymbol(std::move(s));
    raw->baseVariable = raw;
    raw->declaringNode = module.get();
    return raw;
  }
  TSym* Byte(const std::string& name) { return Data(name, {cv::kind::kVariable}, cv::basetype::kOrdinal, 8); }
  TSym* Word(const std::string& name) {
    return Data(name, {cv::kind::kVariable}, cv::basetype::kOrdinal, 16);
  }
  TSym* ByteArray(const std::string& name, int32_t count) {
    return Data(name, {cv::kind::kArray}, cv::basetype::kOrdinal, 8, count);
  }
  TSym* String(const std::string& name, int32_t length) {
    return Data(name, {cv::kind::kString}, cv::basetype::kChar, 8, 0, length);
  }

  // An identifier as the parsers make it: created under the scope, its arguments added (a
  // parenthesised list when withList), then bound.
  std::unique_ptr<TASTExpID> Id(const std::string& name, std::vector<std::unique_ptr<TASTExp>> args = {},
                                bool withList = false, cv::TASTNode* scope = nullptr, TPosition at = {7, 3}) {
    auto id = std::make_unique<TASTExpID>(scope != nullptr ? scope : module.get(), at, name);
    if (withList && args.empty()) {
      std::unique_ptr<TASTExp> none;
      id->AddArgument(none);
    }
    for (auto& a : args) id->AddArgument(a);
    id->BindSymbol(false);
    return id;
  }
  static std::vector<std::unique_ptr<TASTExp>> Args(std::unique_ptr<TASTExp> a) {
    std::vector<std::unique_ptr<TASTExp>> v;
    v.push_back(std::move(a));
    return v;
  }
  static std::vector<std::unique_ptr<TASTExp>> Args(std::unique_ptr<TASTExp> a, std::unique_ptr<TASTExp> b) {
    std::vector<std::unique_ptr<TASTExp>> v;
    v.push_back(std::move(a));
    v.push_back(std::move(b));
    return v;
  }
};

}  // namespace idtest
