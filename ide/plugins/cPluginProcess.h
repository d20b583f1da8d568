#pragma once
// One run of a plug-in tool: its identity, its named mutex and request block, its three side files
// in the private temporary folder (the hand-over INI file, a data file and a selection file), the
// start of its program and its end. The plug-in manager owns these objects; freeing one asks the
// program to close and deletes the side files.
//
// The design choice a reader needs: PluginID is a counter of this run of the IDE (never 0, and never
// an id whose mutex another process already holds), not an address; and a program is started
// directly, from an argument vector, only when it is an executable file. Anything else (a document,
// a script without the executable bit, a web address) goes to the desktop and is not tracked. Side
// files are created 0600 without following links, so nothing planted in the folder is written through.
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/cPluginProtocol.h"
#include "ide/plugins/cMMObject.h"
#include "ide/plugins/cPlugin.h"
#include "platform/LocalIpc.h"
#include "platform/SharedMemory.h"

namespace ide {

// The window messages between the IDE and its plug-ins (named in gui/cPluginProtocol.h).
using plg::kPluginCompiledMessage;
using plg::kPluginEventMessage;
using plg::kPluginExplorerMessage;
using plg::kPluginIniMessage;
using plg::kPluginRefreshMessage;
inline constexpr uint32_t kWmClose = 16;

// The settings of the programmer redirect that the hand-over file carries (set by the programmer
// layer; off by default).
struct TPluginRedirect {
  bool on = false;
  std::string name;
};

class TPluginProcess : public plat::TObject {
 public:
  // With a descriptor: copies it, CommandLine becomes its Params with "$PLUGIN" replaced and the
  // side-file paths are chosen below tempFolder (TempFolder when empty). managerId is the IDE's
  // endpoint handle written as "ManagerID".
  explicit TPluginProcess(const TPlugin* descriptor, plat::WindowHandle managerId = 0,
                          std::string tempFolder = {});
  ~TPluginProcess() override;
  TPluginProcess(const TPluginProcess&) = delete;
  TPluginProcess& operator=(const TPluginProcess&) = delete;

  // The path of a side file with extension ext below folder for the descriptor's caption.
  static std::string SideFilePath(const std::string& folder, const std::string& caption,
                                  const std::string& ext);
  // Splits a command line into arguments at blanks; double quotes group blanks into one argument
  // and are removed.
  static std::vector<std::string> SplitCommandLine(const std::string& line);
  // The program's arguments: the descriptor's parameters split into words first, then the first
  // occurrence of each macro set so far replaced by its value inside its word. A value with blanks
  // or quotes stays inside one argument and is never read as a macro again; CommandLine keeps the
  // same line as text for display.
  std::vector<std::string> Arguments() const;

  void SetSourceFile(const std::string& path);
  void SetDevice(const std::string& name);
  void SetCompilerPath(const std::string& folder) { PathCompiler = folder; }
  void SetIdePath(const std::string& folder);
  void SetRedirect(TPluginRedirect redirect) { redirect_ = std::move(redirect); }
  void WriteHandover();
  bool Start();
  bool IsRunning();
  void EndProgram();
  void DeleteSideFiles();
  void WriteTextFile(const std::string& path, const std::string& text);
  std::string ReadTextFile(const std::string& path);
  void WriteDataFile();
  void WriteSelectionFile();
  void ReadDataFile();
  void SetWindow(plat::WindowHandle handle) { Window = handle; }
  void NotifyHandover();
  void NotifyExplorer() { NotifyWithoutWindow(kPluginExplorerMessage); }
  void NotifyCompiled() { NotifyWithoutWindow(kPluginCompiledMessage); }

  bool HasDescriptor() const { return hasDescriptor_; }
  const TPlugin& Descriptor() const { return descriptor_; }
  TMMObject& Block() { return *block_; }
  pid_t ProcessId() const { return pid_; }
  plat::WindowHandle ManagerID() const { return managerId_; }

  int32_t PluginID = 0;
  std::string MutexName;
  std::string BlockName;
  std::string CommandLine;
  plat::WindowHandle Window = 0;
  std::string HandoverFile;
  std::string DataFile;
  std::string DataText;
  std::string SelectedFile;
  std::string SelectedText;
  std::string PathPlugin;
  std::string FileZRI;
  std::string FileSource;
  std::string FileAsm;
  std::string FileHEX;
  std::string Device;
  int32_t Osc = 0;
  std::string PathIDE;
  std::string PathCompiler;
  bool ProgrammingRole = false;
  bool DisablesIde = false;

  static constexpr int32_t kBlockSize = 4095;
  static constexpr int kMutexWaitMs = 1000;
  // The largest data or selection file the IDE reads (16 MiB).
  static constexpr long kMaxTextFile = 16L << 20;

  // Reaps the programs of freed objects that had not ended yet (the manager calls it on each check).
  static void ReapEnded();

 private:
  void ReplaceMacro(const std::string& macro, const std::string& value);
  void NotifyWithoutWindow(uint32_t message);

  plat::NamedMutex mutex_;
  std::unique_ptr<TMMServer> block_;
  pid_t pid_ = 0;
  bool reaped_ = false;
  TPlugin descriptor_;
  bool hasDescriptor_ = false;
  bool sourceSet_ = false;
  bool deviceSet_ = false;
  plat::WindowHandle managerId_ = 0;
  TPluginRedirect redirect_;
};

}  // namespace ide
