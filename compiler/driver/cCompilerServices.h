#pragma once
// What module loading (TCompiler's parse driver and unit hooks) needs of syntax-tree units that
// build on the tree core: the module nodes (modules, the program and module links) and the
// string constants of constant expressions. Those units install their entries into the
// process-wide table when the program starts, as the tree root's own service table works.
//
// Design choice: an entry that is not installed is never taken for a harmless answer. The hooks
// report a system error naming what is missing and fail the compilation, so a build without
// those units cannot link or skip a module silently.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace cv {

class TASTNode;

struct TModuleLoadingServices {
  // A new module link (TASTModuleLink) to an already parsed module, for the current scope.
  std::function<std::unique_ptr<TASTNode>(TASTNode& module)> newModuleLink;
  // Marks a registered module as the device module (TASTModule.SetDeviceModule).
  std::function<void(TASTNode& module)> markDeviceModule;
  // The unit is the program (TASTProgram), not a module.
  std::function<bool(const TASTNode& unit)> isProgram;
  // The text of a string constant (TASTExpConstString) without its quotes; nothing for any other
  // expression.
  std::function<std::optional<std::string>(const TASTNode& expression)> stringConstantText;
};

TModuleLoadingServices& ModuleLoadingServices();

}  // namespace cv
