#pragma once
// The ready-made programmer definitions of "programmer.ini" in the program folder, the COM port
// list that fills their "<com#>" placeholder, and the wizard's installation step for one section.
//
// The design choice a reader needs: the file is read as it stands and never written; a section
// without a file name is offered but cannot be installed, and junk lines are dropped by the INI
// reader, so a damaged file only shortens the list.
#include <optional>
#include <string>
#include <vector>

namespace plat {
class IniFile;
}

namespace ide {

class TProgrammer;

inline constexpr const char* kNoComPorts = "No com ports found";
inline constexpr const char* kDefaultComPort = "/dev/ttyS0";  // stands in for "COM1"

// The serial ports present (QSerialPortInfo), as device paths in name order.
std::vector<std::string> ListComPorts();
// The picker's list: the ports, or the single item "No com ports found".
std::vector<std::string> ComPickerItems(const std::vector<std::string>& ports);
// The port an "Ok" on that item gives: empty for "No com ports found".
std::string ComPickerSelection(const std::string& item);
// Replaces the first "<com#>" (any letter case) by the port, or by the default without one.
std::string FillComPlaceholder(const std::string& params, const std::string& port);
bool HasComPlaceholder(const std::string& params);

// The installable sections (all but "mplab-development-mode").
std::vector<std::string> ProgrammerIniSections(const plat::IniFile& ini);
// The development modes: name and number (1 when the value is not a number).
std::vector<std::pair<std::string, int>> ProgrammerIniModes(const plat::IniFile& ini);

struct TProgrammerDetails {
  std::string displayName, filename, params, hookFilename;
  bool pluginLink = false;
};
// The wizard's "Install selected programmer" for a section: the details, or the message of its
// information box in *message.
std::optional<TProgrammerDetails> GetProgrammerDetails(const plat::IniFile& ini, const std::string& section,
                                                       const TProgrammer& list, std::string* message);

}  // namespace ide
