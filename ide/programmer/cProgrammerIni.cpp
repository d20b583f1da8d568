// "programmer.ini", the COM port list and one section's installation (see cProgrammerIni.h).
#include "ide/programmer/cProgrammerIni.h"

#include <QSerialPortInfo>
#include <algorithm>
#include <charconv>

#include "ide/programmer/cProgrammer.h"
#include "platform/IniFile.h"
#include "platform/Text.h"

namespace ide {

std::vector<std::string> ListComPorts() {
  std::vector<std::string> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
    ports.push_back(info.systemLocation().toStdString());
  std::sort(ports.begin(), ports.end());
  return ports;
}

std::vector<std::string> ComPickerItems(const std::vector<std::string>& ports) {
  if (ports.empty()) return {kNoComPorts};
  return ports;
}

std::string ComPickerSelection(const std::string& item) {
  return item == kNoComPorts ? std::string() : item;
}

bool HasComPlaceholder(const std::string& params) {
  return plat::FindNoCase(params, "<com#>") != std::string::npos;
}

std::string FillComPlaceholder(const std::string& params, const std::string& port) {
  std::string out = params;
  const size_t at = plat::FindNoCase(out, "<com#>");
  if (at != std::string::npos) out.replace(at, 6, port.empty() ? kDefaultComPort : port);
  return out;
}

static bool IsModeSection(const std::string& name) {
  return plat::LowerAscii(plat::Trim(name)) == "mplab-development-mode";
}

std::vector<std::string> ProgrammerIniSections(const plat::IniFile& ini) {
  std::vector<std::string> out;
  for (const std::string& s : ini.ReadSections())
    if (!IsModeSection(s)) out.push_back(s);
  return out;
}

std::vector<std::pair<std::string, int>> ProgrammerIniModes(const plat::IniFile& ini) {
  std::vector<std::pair<std::string, int>> out;
  for (const std::string& s : ini.ReadSections()) {
    if (!IsModeSection(s)) continue;
    for (const std::string& key : ini.ReadSection(s)) {
      const std::string v = plat::Trim(ini.ReadString(s, key, "1"));
      int n = 1;
      const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
      if (r.ec != std::errc() || r.ptr != v.data() + v.size()) n = 1;
      out.emplace_back(key, n);
    }
  }
  return out;
}

std::optional<TProgrammerDetails> GetProgrammerDetails(const plat::IniFile& ini, const std::string& section,
                                                       const TProgrammer& list, std::string* message) {
  TProgrammerDetails d;
  d.displayName = plat::Trim(ini.ReadString(section, "Display", section));
  if (list.Exists(d.displayName)) {
    if (message) *message = "IDE already has " + d.displayName + " installed, please select another device.";
    return std::nullopt;
  }
  d.hookFilename = plat::Trim(ini.ReadString(section, "HookFilename", ""));
  d.pluginLink = ini.ReadBool(section, "PluginLink", false);
  d.filename = plat::Trim(ini.ReadString(section, "Filename", ""));
  d.params = plat::Trim(ini.ReadString(section, "Params", ""));
  if (d.filename.empty()) {
    if (message)
      *message = section + " does not have a valid executable name specified in \"programmer.ini\".";
    return std::nullopt;
  }
  return d;
}

}  // namespace ide
