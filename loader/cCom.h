#pragma once
// The bootloader tool's serial port. `TComPort` is the interface every other part of the tool
// talks to the board through: open, close, one byte written, one byte read with a time-out, the
// purges and the DTR/RTS lines, with the port name, baud rate and byte counters that go with
// them. `TCom` is the real port on termios, 8 data bits, no parity, one stop bit, no flow
// control; tests put a scripted port or a pseudo-terminal in its place.
//
// The design choice: the counting, the closed-port rule ("every operation on a closed port does
// nothing and reports false") and the reset of the counters on each successful open live once in
// the base class; a port implementation only supplies the raw operations.
#include <cstdint>
#include <string>

namespace ldr {

enum class TLineFunction { SetDtr, ClrDtr, SetRts, ClrRts };

class TComPort {
 public:
  TComPort() = default;
  virtual ~TComPort() = default;
  TComPort(const TComPort&) = delete;
  TComPort& operator=(const TComPort&) = delete;

  // The port name: an absolute device path (/dev/ttyACM0) or a name below /dev (ttyACM0,
  // pts/3).
  std::string Port = "COM1";
  uint32_t BaudRate = 19200;
  uint64_t BytesWritten = 0;
  uint64_t BytesRead = 0;

  // False when the port is already open (it then stays as it is) or cannot be opened.
  bool Open();
  void Close();
  virtual bool IsOpen() const = 0;

  // True when at least one received byte is waiting.
  bool DataWaiting();
  bool WriteByte(uint8_t value);
  // One waiting byte, or 0 when none is waiting or the read fails.
  uint8_t ReadWaitingByte();
  // Waits at most timeoutMs for one byte; the place is unchanged when none came.
  bool ReadByte(uint8_t& place, int timeoutMs);
  void PurgeOutput();
  void PurgeAll();
  // Raises or lowers DTR or RTS; false when the port refuses (a pseudo-terminal always does).
  bool SetLine(TLineFunction function);

 protected:
  virtual bool DoOpen() = 0;
  virtual void DoClose() = 0;
  virtual bool DoDataWaiting() = 0;
  virtual bool DoWrite(uint8_t value) = 0;
  virtual bool DoRead(uint8_t& value) = 0;
  // Sleeps until a byte may be waiting or the time has passed; the caller looks again.
  virtual void DoWaitForData(int ms) = 0;
  virtual void DoPurge(bool input) = 0;
  virtual bool DoSetLine(TLineFunction function) = 0;
};

class TCom : public TComPort {
 public:
  TCom() = default;
  ~TCom() override;
  bool IsOpen() const override { return fd_ >= 0; }
  // The device path Open uses for a port name.
  static std::string DevicePath(const std::string& port);
  // Longest wait for the driver to take a byte (the port's write time-out).
  int WriteTimeout = 1000;

 protected:
  bool DoOpen() override;
  void DoClose() override;
  bool DoDataWaiting() override;
  bool DoWrite(uint8_t value) override;
  bool DoRead(uint8_t& value) override;
  void DoWaitForData(int ms) override;
  void DoPurge(bool input) override;
  bool DoSetLine(TLineFunction function) override;

 private:
  int fd_ = -1;
};

// Sets a baud rate that has no termios constant (cComBaud.cpp, which needs the kernel's own
// termios header); false when the driver refuses it.
bool SetCustomBaudRate(int fd, uint32_t baud);

}  // namespace ldr
