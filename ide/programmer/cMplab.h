#pragma once
// The project file that hands a HEX image and a device to the chip maker's IDE: a device table
// (name to 16-bit id), a project template and the development mode read from the programmer
// entry's option text. Both tables come from the program folder ("mplab-device.tpl",
// "mplab.tpl") when present, else from the built-in copies.
//
// The design choice a reader needs: every row of a table file is taken on its own terms; a row
// that does not parse is ignored (no "=") or gets id 0 (a bad number), so a damaged file still
// gives a project, never an error.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ide {

const std::vector<std::pair<const char*, const char*>>& MplabBuiltInDevices();
const std::vector<const char*>& MplabBuiltInTemplate();

class TMPLAB {
 public:
  explicit TMPLAB(std::string programFolder = {});

  // A row "name=id": lower-cased, split at its first "="; "0x" marks a hexadecimal id, a bad
  // id becomes 0; a row without "=" and a name already present are ignored.
  void AddDevice(const std::string& row);
  // "0x" and four upper-case hex digits of the device's id; "0x0000" when unknown.
  std::string DeviceIdText(const std::string& device) const;
  // The last "mode=<n>" item of the option text; 1 when there is none or it is not a number.
  int DevelopmentMode() const;
  // Writes <hex path without extension>.pjt and returns its path; empty when it cannot be written.
  std::string WriteProject(const std::string& hexFile, const std::string& device);

  std::string OptionText;
  std::vector<std::string> Lines;

 private:
  void loadTables();
  std::string folder_;
  std::map<std::string, uint16_t> devices_;
};

}  // namespace ide
