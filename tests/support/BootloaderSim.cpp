// The simulated bootloader device. Lengths of the commands by family:
//   family 1 (mid-range): addresses are word addresses, two bytes and a 0x00; a write block
//     carries WriteSize HEX bytes (fewer at the end of memory); write location: two address
//     bytes, one data byte.
//   families 4, 5 (PIC18): three address bytes (byte addresses); WriteSize data bytes.
//   families 161-172 (PIC24): three address bytes (program-counter addresses); a write block
//     carries 3 bytes (upper, low, high) per instruction; write location: three address bytes,
//     low and high data byte.
//   family 177 (PIC32): four address bytes; a write block carries 4 bytes per word, most
//     significant first.
#include "support/BootloaderSim.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace cvtest {

namespace {

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool IsPic24(uint8_t family) {
  return family >= 161 && family <= 172;
}

}  // namespace

BootloaderSim::BootloaderSim(SimDeviceBlock block) : block_(block) {
  termios raw{};
  cfmakeraw(&raw);
  char name[128] = {};
  if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0) throw std::runtime_error("openpty failed");
  slavePath_ = name;
}

BootloaderSim::~BootloaderSim() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
}

void BootloaderSim::Start() {
  lastByteMs_ = NowMs();
  thread_ = std::thread([this] { Run(); });
}

void BootloaderSim::Stop(int quietMs) {
  const long long giveUp = NowMs() + 5000;
  while (NowMs() - lastByteMs_ < quietMs && NowMs() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

std::vector<uint8_t> BootloaderSim::Received() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

std::vector<SimCommand> BootloaderSim::Commands() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return commands_;
}

std::map<uint32_t, uint8_t> BootloaderSim::Flash() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return flash;
}

int BootloaderSim::Synchronisations() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return syncs_;
}

bool BootloaderSim::Next(uint8_t& b) {
  while (!stop_) {
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0 || (p.revents & POLLIN) == 0) continue;
    const ssize_t n = ::read(master_, &b, 1);
    if (n != 1) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    received_.push_back(b);
    lastByteMs_ = NowMs();
    return true;
  }
  return false;
}

void BootloaderSim::Send(uint8_t b) {
  while (::write(master_, &b, 1) < 0 && errno == EINTR) {
  }
}

void BootloaderSim::Run() {
  uint8_t b = 0;
  while (Next(b)) {
    if (b == 0x80) {
      Synchronise();
    } else if (b == 0x02 || b == 0x04 || b == 0x08 || b == 0x10 || b == 0x20) {
      Command(b);
    }
  }
}

void BootloaderSim::Synchronise() {
  int number = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    number = syncs_++;
  }
  if (sync == Sync::Silent) return;
  if (sync == Sync::WrongByte) {
    Send(wrongSyncByte);
    return;
  }
  Send(0x80);
  // A host that missed the answer sends 0x80 again; it is answered once.
  uint8_t c = 0;
  do {
    if (!Next(c)) return;
  } while (c == 0x80);
  if (c != 0x81) return;

  std::vector<uint8_t> id = {block_.firmware,
                             static_cast<uint8_t>(block_.baud >> 16),
                             static_cast<uint8_t>(block_.baud >> 8),
                             static_cast<uint8_t>(block_.baud),
                             block_.family,
                             static_cast<uint8_t>(block_.deviceId >> 8),
                             static_cast<uint8_t>(block_.deviceId)};
  auto put = [&](uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) id.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  if (block_.family == 177) {
    put(block_.flashStart, 4);
    put(block_.flashEnd, 4);
  } else {
    put(block_.flashSize, 3);
  }
  put(block_.eraseField, 2);
  put(block_.writeSize, 1);
  size_t count = id.size();
  if (number < shortIdentifications && shortIdentificationBytes >= 0)
    count = std::min(count, static_cast<size_t>(shortIdentificationBytes));
  for (size_t i = 0; i < count; ++i) Send(id[i]);
}

int BootloaderSim::AddressBytes(uint8_t code) const {
  if (code == 0x02) return IsPic24(block_.family) ? 3 : 2;
  if (block_.family == 1) return 3;  // two bytes and 0x00
  if (block_.family == 177) return 4;
  return 3;
}

uint32_t BootloaderSim::HexEnd() const {
  if (block_.family == 177) return block_.flashEnd;
  if (block_.family == 1 || IsPic24(block_.family)) return block_.flashSize * 2;
  return block_.flashSize;
}

uint32_t BootloaderSim::HexAddress(uint32_t wire) const {
  return (block_.family == 1 || IsPic24(block_.family)) ? wire * 2 : wire;
}

int BootloaderSim::BlockDataBytes(uint32_t hex) const {
  const uint32_t end = HexEnd();
  if (hex >= end) return 0;
  if (block_.family == 177 || IsPic24(block_.family)) {
    const int unit = block_.family == 177 ? 4 : 3;
    int units = 0;
    for (int left = block_.writeSize; hex < end && left > 0; hex += 4, left -= unit) ++units;
    return units * unit;
  }
  return static_cast<int>(std::min<uint32_t>(block_.writeSize, end - hex));
}

uint8_t BootloaderSim::At(uint32_t hex) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = flash.find(hex);
  return it == flash.end() ? 0xFF : it->second;
}

void BootloaderSim::Store(const SimCommand& c) {
  std::lock_guard<std::mutex> lock(mutex_);
  const uint32_t a = HexAddress(c.address);
  if (block_.family == 177) {
    for (size_t i = 0; i < c.data.size(); ++i) flash[a + 4 * (i / 4) + 3 - i % 4] = c.data[i];
  } else if (IsPic24(block_.family)) {
    static constexpr int kOffset[3] = {2, 0, 1};  // upper, low, high
    for (size_t i = 0; i < c.data.size(); ++i) flash[a + 4 * (i / 3) + kOffset[i % 3]] = c.data[i];
  } else {
    for (size_t i = 0; i < c.data.size(); ++i) flash[a + i] = c.data[i];
  }
}

void BootloaderSim::Command(uint8_t code) {
  SimCommand c;
  c.code = code;
  if (code == 0x20) {
    std::lock_guard<std::mutex> lock(mutex_);
    commands_.push_back(c);
    return;
  }
  unsigned sum = 0;
  std::vector<uint8_t> address;
  for (int i = 0; i < AddressBytes(code); ++i) {
    uint8_t b = 0;
    if (!Next(b)) return;
    address.push_back(b);
    sum += b;
  }
  const size_t significant = (block_.family == 1 && code != 0x02) ? 2 : address.size();
  for (size_t i = 0; i < significant; ++i) c.address = c.address << 8 | address[i];

  if (code == 0x08) {
    if (readHeard) c.address = readHeard(c.address, reads_);
    ++reads_;
    const uint32_t a = c.address;
    if (block_.family == 1) {
      Send(At(2 * a + 1));
      Send(At(2 * a));
    } else if (IsPic24(block_.family)) {
      Send(At(2 * a + 2));
      Send(At(2 * a));
      Send(At(2 * a + 1));
    } else {
      Send(At(a));
    }
    Send(readEnd);
    std::lock_guard<std::mutex> lock(mutex_);
    commands_.push_back(c);
    return;
  }

  if (code == 0x10 || code == 0x02) {
    const int bytes = code == 0x10 ? BlockDataBytes(HexAddress(c.address)) : (IsPic24(block_.family) ? 2 : 1);
    for (int i = 0; i < bytes + 1; ++i) {  // the data, then the checksum
      uint8_t b = 0;
      if (!Next(b)) return;
      if (i < bytes) c.data.push_back(b);
      sum += b;
    }
    c.checksumOk = (sum & 0xFF) == 0;
  }
  int index = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    index = replied_++;
  }
  int answer = c.checksumOk ? 0x80 : 0x8A;
  if (reply) {
    if (auto scripted = reply(c, index)) answer = *scripted;
  }
  c.reply = answer < 0 ? 0 : static_cast<uint8_t>(answer);
  if (code == 0x10 && answer == 0x80) {
    SimCommand stored = c;
    if (storeFault) storeFault(stored);
    Store(stored);
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    commands_.push_back(c);
  }
  if (answer >= 0) Send(static_cast<uint8_t>(answer));
}

std::string MakeHex(const std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& blocks) {
  std::string out;
  auto record = [&](uint8_t type, uint16_t address, const uint8_t* data, size_t count) {
    char field[16];
    unsigned sum = static_cast<unsigned>(count) + (address >> 8) + (address & 0xFF) + type;
    std::snprintf(field, sizeof field, ":%02X%04X%02X", static_cast<unsigned>(count), address, type);
    out += field;
    for (size_t i = 0; i < count; ++i) {
      std::snprintf(field, sizeof field, "%02X", data[i]);
      out += field;
      sum += data[i];
    }
    std::snprintf(field, sizeof field, "%02X\r\n", (0x100 - (sum & 0xFF)) & 0xFF);
    out += field;
  };
  long upper = -1;
  for (const auto& [start, bytes] : blocks) {
    for (size_t i = 0; i < bytes.size();) {
      const uint32_t a = start + static_cast<uint32_t>(i);
      if (static_cast<long>(a >> 16) != upper) {
        upper = a >> 16;
        const uint8_t u[2] = {static_cast<uint8_t>(upper >> 8), static_cast<uint8_t>(upper)};
        record(0x04, 0, u, 2);
      }
      size_t n = std::min<size_t>(16, bytes.size() - i);
      n = std::min<size_t>(n, 0x10000 - (a & 0xFFFF));
      record(0x00, static_cast<uint16_t>(a & 0xFFFF), bytes.data() + i, n);
      i += n;
    }
  }
  out += ":00000001FF\r\n";
  return out;
}

}  // namespace cvtest
