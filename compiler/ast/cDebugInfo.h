#pragma once
// TDebugInfo: the debug-information builder as the nodes' debug walk (AddDebugInfo) sees it: the
// module records and the symbol records inside them, the procedure and structure scopes that
// nest them, and the two values the walk carries from node to node.
//
// Design choice: the builder (TDebug) reads the toolsuite's files and lies above the tree with
// code generation, so the walk reaches it only through this interface; each operation is pure
// virtual and TDebug implements all of them.
#include <string>

namespace cv {

class TSym;

class TDebugInfo {
 public:
  virtual ~TDebugInfo() = default;

  // A new module record (none for a nil symbol); it becomes the current one.
  virtual void AddModule(TSym* module, const std::string& sourcePath) = 0;
  // A record for an import, structure member, used constant or used variable of the current
  // module.
  virtual void AddSymbol(TSym* symbol) = 0;
  // Opens a procedure or structure record among the current module's own records; the records
  // added until EndScope go inside it.
  virtual void BeginScope(TSym* symbol) = 0;
  virtual void EndScope() = 0;
  // The walk is inside an interrupt handler.
  virtual bool InInterruptContext() const = 0;
  virtual void SetInInterruptContext(bool flag) = 0;
  // The device module's symbol, recorded by the first module that is the device module.
  virtual TSym* DeviceModule() const = 0;
  virtual void SetDeviceModule(TSym* module) = 0;
};

}  // namespace cv
