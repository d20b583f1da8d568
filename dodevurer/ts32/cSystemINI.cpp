// The 32-bit driver's settings file (see cSystemINI.h).
#include "dodevurer/ts32/cSystemINI.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace ts::ts32 {

TIni::TIni(const std::string& programFolder)
    : Path(plat::JoinPath(programFolder, "gcc/bin")), programFolder_(programFolder) {}

void TIni::Load(const std::string& iniPath) {
  if (!plat::FileExists(iniPath)) return;
  plat::IniFile ini(iniPath);
  if (!ini.Loaded()) return;
  Name = ini.ReadString(kSettingsSection, "Name", Name);
  GCC = ini.ReadString(kSettingsSection, "GCC", GCC);
  GCCBinToHex = ini.ReadString(kSettingsSection, "GCCBinToHex", GCCBinToHex);
  std::string path = plat::ToSlashes(ini.ReadString(kSettingsSection, "Path", Path));
  // An empty value names no folder: the default stays.
  if (path.empty()) return;
  if (path.front() != '/') path = plat::JoinPath(programFolder_, path);
  Path = path;
}

}  // namespace ts::ts32
