#pragma once
// What the compile sequence needs of syntax-tree units that build on the tree core: the module
// nodes (modules, the program and module links), the string constants of constant expressions
// and the CONFIG fuse declarations. Those units install their entries into the process-wide
// table when the program starts.
//
// Design choice: an entry that is not installed is never taken for a harmless answer where that
// would lose something. Module loading reports a system error naming what is missing and fails
// the compilation, so a build without those units cannot skip a module silently; a missing fuse
// query means only that no fuse is known, and the preprocessor symbol still decides.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace cv {

class TAST;
class TASTNode;

struct TCompilerTreeServices {
  // A new module link (TASTModuleLink) to an already parsed module, for the current scope.
  std::function<std::unique_ptr<TASTNode>(TASTNode& module)> newModuleLink;
  // The scope already holds that module or a link to it (the declaration pass filed it there).
  std::function<bool(TASTNode& scope, TASTNode& module)> holdsModule;
  // Marks a registered module as the device module (TASTModule.SetDeviceModule).
  std::function<void(TASTNode& module)> markDeviceModule;
  // The unit is the program (TASTProgram), not a module.
  std::function<bool(const TASTNode& unit)> isProgram;
  // The text of a string constant (TASTExpConstString) without its quotes; nothing for any other
  // expression.
  std::function<std::optional<std::string>(const TASTNode& expression)> stringConstantText;
  // The value text of the CONFIG fuse declaration of that name in the tree; nothing when the
  // tree holds none.
  std::function<std::optional<std::string>(TAST& tree, const std::string& fuse)> configFuseValue;
};

TCompilerTreeServices& CompilerTreeServices();
// Fills the table from the tree's module nodes and string constants (program start-up).
void InstallCompilerTreeServices();

}  // namespace cv
