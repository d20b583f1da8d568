// The process-wide table of services that later units install, and the debug walk's calls
// through it.
#include "compiler/ast/cASTServices.h"

namespace cv {

TASTRootServices& ASTRootServices() {
  static TASTRootServices services;
  return services;
}

void DebugAddModule(TDebug& debug, TSym* module, const std::string& sourcePath) {
  if (const auto& f = ASTRootServices().debug.addModule) f(debug, module, sourcePath);
}

void DebugAddSymbol(TDebug& debug, TSym* symbol) {
  if (const auto& f = ASTRootServices().debug.addSymbol) f(debug, symbol);
}

void DebugBeginScope(TDebug& debug, TSym* symbol) {
  if (const auto& f = ASTRootServices().debug.beginScope) f(debug, symbol);
}

void DebugEndScope(TDebug& debug) {
  if (const auto& f = ASTRootServices().debug.endScope) f(debug);
}

bool DebugInterruptContext(TDebug& debug) {
  const auto& f = ASTRootServices().debug.interruptContext;
  return f ? f(debug) : false;
}

void DebugSetInterruptContext(TDebug& debug, bool flag) {
  if (const auto& f = ASTRootServices().debug.setInterruptContext) f(debug, flag);
}

TSym* DebugDeviceModule(TDebug& debug) {
  const auto& f = ASTRootServices().debug.deviceModule;
  return f ? f(debug) : nullptr;
}

void DebugSetDeviceModule(TDebug& debug, TSym* module) {
  if (const auto& f = ASTRootServices().debug.setDeviceModule) f(debug, module);
}

}  // namespace cv
