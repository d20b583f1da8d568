#pragma once
// Finding the port a board received. The main board enumerates as a USB serial device with the
// product's vendor and product id and a product text that names it; the two sister boards use an
// FTDI chip whose serial number names the board. The system's list of serial ports holds only
// the ports present now, so a board that was plugged in earlier and is gone is never chosen.
//
// The search works on a plain list of port descriptions, so it is tested without hardware;
// ListSerialPorts fills that list from Qt's port enumeration (which reads the USB ids the kernel
// reports for each tty).
#include <cstdint>
#include <string>
#include <vector>

namespace ldr {

struct TSerialPortInfo {
  std::string portName;        // ttyACM0
  std::string systemLocation;  // /dev/ttyACM0: what the search returns
  bool hasIds = false;         // vendor and product id known (a USB device)
  uint16_t vendorId = 0;
  uint16_t productId = 0;
  std::string description;   // the USB product text (the friendly name)
  std::string manufacturer;  // taken when the product text is empty
  std::string serialNumber;
};

// The board ids and names the searches look for.
inline constexpr uint16_t kBoardVendorId = 0x1781;
inline constexpr uint16_t kBoardProductId = 0x03E8;
inline constexpr const char* kBoardProductName = "Corvane";
inline constexpr uint16_t kFtdiVendorId = 0x0403;
inline constexpr uint16_t kPellion24ProductId = 0xAC76;
inline constexpr uint16_t kPellion18ProductId = 0xAC75;
inline constexpr const char* kPellion24Serial = "Pellion24A";
inline constexpr const char* kPellion18Serial = "Pellion18A";

// The serial ports present now.
std::vector<TSerialPortInfo> ListSerialPorts();

// Each gives the device path of the board's port, or "" when none is present. With several
// matching ports the last one in the list wins.
std::string FindBoardPort(const std::vector<TSerialPortInfo>& ports);
std::string FindPellion24Port(const std::vector<TSerialPortInfo>& ports);
std::string FindPellion18Port(const std::vector<TSerialPortInfo>& ports);

}  // namespace ldr
