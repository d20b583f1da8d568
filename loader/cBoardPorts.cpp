// Board port searches over the list of present serial ports. The FTDI serial number of a sister
// board carries the channel letter "A" in the Windows device key; the kernel reports the chip's
// serial number without it, so both spellings are taken.
#include "loader/cBoardPorts.h"

#include <QSerialPortInfo>

#include "platform/Text.h"

namespace ldr {

std::vector<TSerialPortInfo> ListSerialPorts() {
  std::vector<TSerialPortInfo> list;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    TSerialPortInfo p;
    p.portName = info.portName().toStdString();
    p.systemLocation = info.systemLocation().toStdString();
    p.hasIds = info.hasVendorIdentifier() && info.hasProductIdentifier();
    p.vendorId = info.vendorIdentifier();
    p.productId = info.productIdentifier();
    p.description = info.description().toStdString();
    p.manufacturer = info.manufacturer().toStdString();
    p.serialNumber = info.serialNumber().toStdString();
    list.push_back(std::move(p));
  }
  return list;
}

namespace {

std::string PathOf(const TSerialPortInfo& p) {
  if (!p.systemLocation.empty()) return p.systemLocation;
  return p.portName.empty() ? std::string() : "/dev/" + p.portName;
}

bool HasIds(const TSerialPortInfo& p, uint16_t vendor, uint16_t product) {
  return p.hasIds && p.vendorId == vendor && p.productId == product;
}

std::string FindPellionPort(const std::vector<TSerialPortInfo>& ports, uint16_t product,
                            std::string_view serial) {
  const std::string_view chip = serial.substr(0, serial.size() - 1);  // without the channel letter
  std::string found;
  for (const TSerialPortInfo& p : ports) {
    if (!HasIds(p, kFtdiVendorId, product)) continue;
    if (plat::EqualsNoCase(p.serialNumber, serial) || plat::EqualsNoCase(p.serialNumber, chip))
      found = PathOf(p);
  }
  return found;
}

}  // namespace

std::string FindBoardPort(const std::vector<TSerialPortInfo>& ports) {
  std::string found;
  for (const TSerialPortInfo& p : ports) {
    if (!HasIds(p, kBoardVendorId, kBoardProductId)) continue;
    const std::string& name = p.description.empty() ? p.manufacturer : p.description;
    if (plat::FindNoCase(name, kBoardProductName) != std::string::npos) found = PathOf(p);
  }
  return found;
}

std::string FindPellion24Port(const std::vector<TSerialPortInfo>& ports) {
  return FindPellionPort(ports, kPellion24ProductId, kPellion24Serial);
}

std::string FindPellion18Port(const std::vector<TSerialPortInfo>& ports) {
  return FindPellionPort(ports, kPellion18ProductId, kPellion18Serial);
}

}  // namespace ldr
