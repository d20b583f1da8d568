#pragma once
// The bootloader tool's run: the command line, the choice of board and port, the steps of the
// information run and of the programming run in their order with the identification retries,
// every message, and the exit code that tells the caller how the run ended.
//
// The run owns the device block, the HEX image and the protocol objects; the port, the dialog
// service, the settings store and the port listing are handed in, so tests run the whole flow
// against a simulated device and answer its dialogs.
//
// Exit codes: 0 programmed, information shown or nothing to do; 1 synchronisation abandoned;
// 2 identification, board revision, overlap, relocation, read-back or baud-switch failure (and a
// device block whose sizes cannot be programmed); 3 the HEX file did not load; 4 no port;
// 240 programming failed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compiler/driver/cCommandParams.h"
#include "compiler/driver/cHexFile.h"
#include "loader/cBoardPorts.h"
#include "loader/cCom.h"
#include "loader/cDevice.h"
#include "loader/cFormReset.h"
#include "loader/cLoader.h"
#include "loader/cLoaderDialogs.h"
#include "loader/cLoaderTimings.h"
#include "loader/cProgram.h"

namespace plat {
class Settings;
}

namespace ldr {

enum : int {
  kExitOk = 0,
  kExitSyncAbandoned = 1,
  kExitDeviceError = 2,
  kExitHexNotLoaded = 3,
  kExitNoPort = 4,
  kExitProgramFailed = 240,
};

// Board revisions the board id names, and the device ids of the two main-board revisions.
inline constexpr uint16_t kBoardR1DeviceId = 0x67D0;
inline constexpr uint16_t kBoardR2DeviceId = 0x67D1;
// Board ids from this one on are programmed through the outside loader.
inline constexpr long kFirstAvrDudeBoardId = 100;

struct TLoaderServices {
  TComPort* com = nullptr;
  TLoaderDialogs* dialogs = nullptr;
  plat::Settings* settings = nullptr;
  std::function<std::vector<TSerialPortInfo>()> listPorts;
  std::string programFolder;  // devices.ini and the avrdude folder lie here
  TLoaderTimings timings;
};

class TLoaderFlow {
 public:
  TLoaderFlow(cv::cCommandParams params, TLoaderServices services);

  // Creation of the main window: shows it when the run will program a file.
  void Create();
  bool ShowsMainWindow() const;
  // The start-up timer: one run; the exit code.
  int Run();
  int ExitCode() const { return exitCode_; }

  // State of the run, for callers that report on it.
  const TDevice& Device() const { return device_; }
  const TLoader& Loader() const { return loader_; }
  const TFormReset& Reset() const { return reset_; }
  const std::string& BoardId() const { return boardId_; }
  bool MainBoard() const { return mainBoard_; }
  const cv::THexFile& Image() const { return *image_; }

  static std::string FirmwareText(uint8_t version);
  static std::string ProgrammingErrorMessage(int errorCode);

 private:
  enum class TAttempt { Done, Failed, Ended };

  bool ChoosePort();
  void ReadSwitches();
  bool IsAVRDude() const;
  bool OpenPort();
  void Fail(TErrorText text, int exitCode);
  void LoaderInformation();
  void LoaderSession(const std::string& hexPath);
  TAttempt Identify(const std::string& hexPath, std::string& failure);
  void ShowProgress(int percent);

  cv::cCommandParams params_;
  TLoaderServices services_;
  TComPort& com_;
  TLoaderDialogs& dialogs_;
  std::unique_ptr<cv::THexFile> image_;
  TDevice device_;
  TFormReset reset_;
  TProgram program_;
  TLoader loader_;
  bool mainBoard_ = false;
  std::string boardId_;
  int exitCode_ = kExitOk;
};

// The name devices.ini gives a device id: the text after the first "," of the first line that
// holds "0x" and the id's four upper-case hex digits and a ","; else "$" and the four digits.
std::string DeviceNameFromIni(const std::string& iniPath, uint16_t deviceId);

}  // namespace ldr
