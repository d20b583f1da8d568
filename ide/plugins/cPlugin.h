#pragma once
// One plug-in descriptor (<name>.zrp): how a plug-in tool is shown in the IDE, when its menu item
// is enabled, which program it starts with which parameters and how a second start behaves.
//
// The file is a bare sequence of tagged values in the component-stream encoding (little-endian):
// integers as tag 2/3/4 with 1/2/4 bytes, booleans as tag 8 (false) or 9 (true), strings as tag 6
// with a 1-byte length or tag 12 with a 4-byte length, no terminator. The values are the signature
// "ZRPLUGIN", the format version (2 when written; a version-1 file lacks the last three booleans)
// and the fields in the order of WriteValues in cPlugin.cpp.
//
// The design choice a reader needs: every file access holds the one named mutex MUTEX_ZRPLUGIN
// shared by all descriptor objects of all processes (waiting at most 1000 ms), and a file is read
// whole into memory and decoded from there, so a damaged file (a wrong tag, a length past its end)
// is a read error with result 4 and never a read outside the bytes.
#include <cstdint>
#include <string>

#include "platform/Object.h"
#include "platform/SharedMemory.h"

namespace ide {

// Results of TPlugin::LoadFromFile.
enum TPluginLoadResult : int {
  plrRead = 0,
  plrNoFile = 1,
  plrBadSignature = 2,
  plrNewerVersion = 3,
  plrUnreadable = 4,  // lock not obtained, file not readable or a read error in its values
};

// Bits of the flag sets.
enum : uint8_t {
  psBefore = 1,      // Separators / SubmenuSeparators: a separator before the item
  psAfter = 2,       // ... and one after it
  perAsmExists = 1,  // EnableRule: the current file's ".asm" file exists
  perHexExists = 2,  // ... its ".hex" file exists
  perSelection = 4,  // ... both editor views hold a non-empty selection
};

// The folders the program macros stand for.
struct TPluginFolders {
  std::string plugin;    // $PLUGIN: PluginFolder
  std::string ide;       // $IDE: ProgramFolder
  std::string compiler;  // $COMPILER: the compiler folder
  // PluginFolder, ProgramFolder and ProgramFolder + "/bin" of the running kit.
  static TPluginFolders OfKit();
};

class TPlugin : public plat::TObject {
 public:
  TPlugin();
  ~TPlugin() override = default;
  TPlugin(const TPlugin&) = delete;
  TPlugin& operator=(const TPlugin&) = delete;

  // Copies every descriptor field, not ImageIndex, FileTime nor HasIcon.
  void Assign(const TPlugin& other);

  int LoadFromFile(const std::string& path);
  bool SaveToFile(const std::string& path);
  void RecordFileTime();
  bool FileChanged();
  void ResolveProgram(const TPluginFolders& folders);
  void ResolveProgram() { ResolveProgram(TPluginFolders::OfKit()); }

  std::string Path;
  std::string Caption;
  uint8_t Separators = 0;
  uint8_t EnableRule = 0;
  std::string Submenu;
  uint8_t SubmenuSeparators = 0;
  std::string Program;
  std::string Params;
  std::string Shortcut;
  int32_t InstanceMode = 0;
  int32_t ExtraValue = 0;
  bool CanProgram = false;
  bool AutoStart = false;
  bool InMenu = true;
  bool OnToolbar = false;
  std::string ResolvedProgram;
  int32_t ImageIndex = -1;
  int64_t FileTime = 0;  // last-write time in nanoseconds since 1970, 0 when not recorded
  bool HasIcon = false;

  static constexpr const char* kSignature = "ZRPLUGIN";
  static constexpr const char* kMutexName = "MUTEX_ZRPLUGIN";
  static constexpr int kLockWaitMs = 1000;

 private:
  int ReadValues(const std::string& bytes);
  std::string WriteValues() const;

  plat::NamedMutex lock_;
};

}  // namespace ide
