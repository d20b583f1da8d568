// The run of the bootloader tool, step by step.
//
// Identification attempts: with a reset line there are up to five, without one a single
// attempt. An attempt stops at its first failing step and the next attempt starts after a new
// synchronisation without the prompt, so a board that did not answer is never judged by a
// device block it did not send (the board check, the HEX load and the overlap test only ever
// see a block that was read whole in the same attempt). The board check, the HEX load and the
// overlap test end the run in any attempt; the other steps end it in the last one.
#include "loader/cLoaderFlow.h"

#include <cstdio>

#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Text.h"

namespace ldr {

void TLoaderDialogs::Note(const std::string& text) {
  std::fprintf(stderr, "cvloader: %s\n", text.c_str());
}

namespace {

constexpr const char* kComValue = "Com";
constexpr const char* kDevicesIni = "devices.ini";

constexpr const char* kBodyCorvane =
    "An error has occurred when connecting to Corvane. Make sure the board is plugged in.";
constexpr const char* kLocateCorvane = "Unable to locate Corvane";
constexpr const char* kBodyPellion =
    "An error has occurred when connecting to Pellion. Make sure the board is plugged in.";
constexpr const char* kLocatePellion = "Unable to locate Pellion";
constexpr const char* kUnableToOpen = "Unable to open ";
constexpr const char* kNoFirmware = "Unable to read firmware version";
constexpr const char* kNoBaud = "Unable to determine device baudrate";
constexpr const char* kNoDeviceInfo = "Unable to read device information block";
constexpr const char* kR2NotR1 =
    "A Corvane R2 board has been detected but the code generated is for a Corvane R1 board";
constexpr const char* kR1NotR2 =
    "A Corvane R1 board has been detected but the code generated is for a Corvane R2 board";
constexpr const char* kOverwrite = "User program will overwrite bootloader";
constexpr const char* kNoRelocate = "Unable to relocate reset vector";
constexpr const char* kNoResetVector = "Unable to read reset vector from device";
constexpr const char* kNoBaudSwitch = "Unable to switch baudrate";

constexpr int kAttemptsWithResetLine = 5;
constexpr uint32_t kMainBoardBaud = 38400;
constexpr uint32_t kPellion24Baud = 38400;
constexpr uint32_t kPellion18Baud = 19200;

// A decimal number of digits only; false for anything else (and for a value beyond 32 bits).
bool ParseDecimal(const std::string& text, unsigned long& value) {
  if (text.empty() || text.size() > 10) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned long>(c - '0');
  }
  return value <= 0xFFFFFFFFul;
}

std::string WithoutLeadingEquals(const std::string& text) {
  return (!text.empty() && text[0] == '=') ? plat::Trim(text.substr(1)) : text;
}

std::string Hex4(uint16_t id) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", id);
  return text;
}

}  // namespace

// ---- texts --------------------------------------------------------------------------------

std::string TLoaderFlow::FirmwareText(uint8_t version) {
  return std::to_string(version >> 4) + "." + std::to_string(version & 0x0F);
}

std::string TLoaderFlow::ProgrammingErrorMessage(int errorCode) {
  switch (errorCode) {
    case kErrNoReply:
      return "Communication with target device has been lost";
    case kErrVerify:
      return "A verification error has occurred";
    case kErrNotSupported:
      return "Device series is not supported";
    case kErrAvrDudeMissing:
      return "\"avrdude\" not found";
    case kErrAvrDudeConfigMissing:
      return "AVR configuration file not found";
    case kErrChecksum:
      return "CRC transmission error";
    case kErrUnknown:
      return "An unknown loader error has occurred";
    default:
      return "Unknown programming error";
  }
}

std::string DeviceNameFromIni(const std::string& iniPath, uint16_t deviceId) {
  const std::string digits = Hex4(deviceId);
  std::string text;
  if (auto found = plat::ResolveNoCase(iniPath); found && plat::ReadFileBytes(*found, text)) {
    const std::string key = "0x" + digits;
    for (const std::string& line : plat::SplitLines(text)) {
      const size_t comma = line.find(',');
      if (line.find(key) == std::string::npos || comma == std::string::npos) continue;
      return plat::Trim(std::string_view(line).substr(comma + 1));
    }
  }
  return "$" + digits;
}

// ---- creation and start-up ------------------------------------------------------------------

TLoaderFlow::TLoaderFlow(cv::cCommandParams params, TLoaderServices services)
    : params_(std::move(params)),
      services_(std::move(services)),
      com_(*services_.com),
      dialogs_(*services_.dialogs),
      image_(std::make_unique<cv::THexFile>()),
      reset_(com_, dialogs_, services_.timings),
      program_(com_, device_, *image_, services_.timings),
      loader_(com_, device_, *image_, program_, dialogs_, services_.timings) {}

bool TLoaderFlow::ShowsMainWindow() const {
  return !params_.GetFileParam().empty() && !params_.HasParam("-i");
}

void TLoaderFlow::Create() {
  boardId_.clear();
  if (ShowsMainWindow()) dialogs_.ShowMainWindow();
}

void TLoaderFlow::Fail(TErrorText text, int exitCode) {
  exitCode_ = exitCode;
  dialogs_.ShowError(text);
}

bool TLoaderFlow::ChoosePort() {
  const std::string target = params_.GetParam("-c");
  const std::string word = plat::LowerAscii(target);
  const auto ports = [&] {
    return services_.listPorts ? services_.listPorts() : std::vector<TSerialPortInfo>{};
  };
  std::string port;
  if (target.empty() || plat::StartsWithNoCase(word, "corvane")) {
    com_.BaudRate = kMainBoardBaud;
    mainBoard_ = true;
    port = FindBoardPort(ports());
    if (port.empty() && services_.settings->KeyExists(kLoaderSettingsKey))
      port = services_.settings->ReadString(kLoaderSettingsKey, kComValue, "");
    if (port.empty()) {
      Fail({kBodyCorvane, kLocateCorvane}, kExitNoPort);
      return false;
    }
  } else if (plat::StartsWithNoCase(word, "pellion")) {
    if (word != "pellion18") {
      port = FindPellion24Port(ports());
      com_.BaudRate = kPellion24Baud;
    }
    if (port.empty() && word != "pellion24") {
      port = FindPellion18Port(ports());
      com_.BaudRate = kPellion18Baud;
    }
    if (port.empty()) {
      Fail({kBodyPellion, kLocatePellion}, kExitNoPort);
      return false;
    }
  } else {
    port = target;
  }
  com_.Port = port;
  return true;
}

void TLoaderFlow::ReadSwitches() {
  unsigned long baud = 0;
  if (ParseDecimal(params_.GetParam("-b"), baud) && baud > 0) com_.BaudRate = static_cast<uint32_t>(baud);

  const std::string rts = plat::LowerAscii(params_.GetParam("-rts"));
  if (rts == "=on") reset_.UseRts(true);
  if (rts == "=off") reset_.UseRts(false);
  const std::string dtr = plat::LowerAscii(params_.GetParam("-dtr"));
  if (dtr == "=on") reset_.UseDtr(true);
  if (dtr == "=off") reset_.UseDtr(false);

  boardId_ = WithoutLeadingEquals(params_.GetParam("-bid"));
}

bool TLoaderFlow::IsAVRDude() const {
  unsigned long id = 0;
  return ParseDecimal(boardId_, id) && id >= static_cast<unsigned long>(kFirstAvrDudeBoardId);
}

// Without "-i" and without a HEX file there is nothing to do, and no board is looked for.
int TLoaderFlow::Run() {
  mainBoard_ = false;
  const bool information = params_.HasParam("-i");
  const std::string hex = params_.GetFileParam();
  if ((information || !hex.empty()) && ChoosePort()) {
    ReadSwitches();
    if (information) {
      LoaderInformation();
    } else {
      LoaderSession(hex);
    }
  }
  com_.Close();
  dialogs_.CloseMainWindow();
  return exitCode_;
}

// ---- the two runs -------------------------------------------------------------------------

bool TLoaderFlow::OpenPort() {
  if (com_.Open()) return true;
  if (mainBoard_) {
    Fail({kBodyCorvane, kLocateCorvane}, kExitNoPort);
  } else {
    Fail({"", kUnableToOpen + com_.Port}, kExitNoPort);
  }
  return false;
}

void TLoaderFlow::LoaderInformation() {
  if (!OpenPort()) return;
  if (!reset_.Connect(true)) {
    exitCode_ = kExitSyncAbandoned;
    return;
  }
  const char* failure = nullptr;
  if (!loader_.ReadFirmwareVersion()) {
    failure = kNoFirmware;
  } else if (!loader_.ReadBaudRate()) {
    failure = kNoBaud;
  } else if (!loader_.ReadDeviceInfo()) {
    failure = kNoDeviceInfo;
  }
  if (failure) {
    com_.Close();
    Fail({"", failure}, kExitDeviceError);
    return;
  }
  const std::string name =
      DeviceNameFromIni(plat::JoinPath(services_.programFolder, kDevicesIni), device_.DeviceId);
  dialogs_.ShowInformation(FirmwareText(loader_.FirmwareVersion), "Device - " + name);
  exitCode_ = kExitOk;
}

TLoaderFlow::TAttempt TLoaderFlow::Identify(const std::string& hexPath, std::string& failure) {
  if (!loader_.ReadFirmwareVersion()) {
    failure = kNoFirmware;
    return TAttempt::Failed;
  }
  if (!loader_.ReadBaudRate()) {
    failure = kNoBaud;
    return TAttempt::Failed;
  }
  // A block whose sizes cannot be programmed is as good as no block.
  if (!loader_.ReadDeviceInfo() || !device_.GeometryUsable()) {
    failure = kNoDeviceInfo;
    return TAttempt::Failed;
  }
  if ((boardId_ == "1" && device_.DeviceId == kBoardR2DeviceId) ||
      (boardId_ == "2" && device_.DeviceId == kBoardR1DeviceId)) {
    com_.Close();
    Fail({"", boardId_ == "1" ? kR2NotR1 : kR1NotR2, true}, kExitDeviceError);
    return TAttempt::Ended;
  }
  // An image with nothing for this device is refused before anything on the device changes;
  // data the device cannot take is named, since it is not written.
  const bool loaded = loader_.LoadHexFile(hexPath, TLoader::KeepAllFor(device_));
  const int64_t written = loaded ? CountDataToWrite(*image_, device_) : 0;
  if (written == 0) {
    com_.Close();
    Fail({"", kUnableToOpen + plat::ExtractFileName(plat::ToSlashes(hexPath))}, kExitHexNotLoaded);
    return TAttempt::Ended;
  }
  const int64_t outside = int64_t{image_->UsedCount()} + image_->EepromUsedCount() - written;
  if (outside > 0)
    dialogs_.Note(std::to_string(outside) + " bytes of " + plat::ExtractFileName(plat::ToSlashes(hexPath)) +
                  " lie outside the device's memory and are not written");
  const TFamilyInfo* family = device_.Info();
  const bool pic32 = family && family->kind == TFamilyKind::PIC32;
  if (!pic32 && loader_.WillOverwriteBootloader()) {
    com_.Close();
    Fail({"", kOverwrite}, kExitDeviceError);
    return TAttempt::Ended;
  }
  if (!loader_.RelocateResetVector()) {
    failure = kNoRelocate;
    return TAttempt::Failed;
  }
  if (!loader_.ReadResetVector()) {
    failure = kNoResetVector;
    return TAttempt::Failed;
  }
  return TAttempt::Done;
}

void TLoaderFlow::ShowProgress(int percent) {
  dialogs_.ShowProgress(percent);
}

void TLoaderFlow::LoaderSession(const std::string& hexPath) {
  if (!OpenPort()) return;

  if (IsAVRDude()) {
    reset_.DtrPulse();
    loader_.SetProgressHandler([this](int p) { ShowProgress(p); });
    com_.Close();
    if (!loader_.ProgramWithAVRDude(hexPath, FindAvrDude(*services_.settings, services_.programFolder)))
      Fail({"", ProgrammingErrorMessage(loader_.ErrorCode())}, kExitProgramFailed);
    return;
  }

  // The port that served the main board is kept before the board is contacted at all.
  if (mainBoard_) {
    services_.settings->WriteString(kLoaderSettingsKey, kComValue, com_.Port);
    services_.settings->Flush();
  }

  if (!reset_.Connect(true)) {
    com_.Close();
    exitCode_ = kExitSyncAbandoned;
    return;
  }

  const int attempts = reset_.HasResetLine() ? kAttemptsWithResetLine : 1;
  for (int attempt = 1;; ++attempt) {
    std::string failure;
    const TAttempt result = Identify(hexPath, failure);
    if (result == TAttempt::Done) break;
    if (result == TAttempt::Ended) return;
    if (attempt >= attempts) {
      com_.Close();
      Fail({"", failure}, kExitDeviceError);
      return;
    }
    reset_.Connect(false);
  }

  if (!loader_.SwitchBaudRate()) {
    com_.Close();
    Fail({"", kNoBaudSwitch}, kExitDeviceError);
    return;
  }
  loader_.SetProgressHandler([this](int p) { ShowProgress(p); });
  const bool programmed = loader_.Program();
  com_.Close();
  if (!programmed) Fail({"", ProgrammingErrorMessage(loader_.ErrorCode())}, kExitProgramFailed);
}

}  // namespace ldr
