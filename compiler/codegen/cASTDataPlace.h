#pragma once
// TASTDataPlace: the front of RAM placement. It keeps one running size per memory class
// ("QB#F_ACCESS" frame data of interrupt handlers, "QB#F" frames, "QB#W" working temporaries,
// "QB#M" module variables), routes every registered item to its list in TASTDataPlaceRAM, and
// writes the data declarations of the generated source (WriteData), which lays the classes out.
//
// The compile sequence calls Reset at the start of every compilation, SetupRegisterNames before
// the code list is created, TrackModuleSize and TrackFrameSizes after the code passes and WriteData into the
// header block after rendering.
//
// Design choice: the front is the operand places' storage receiver; the process-wide instance
// installs itself when it is created, so every place rendered in any compilation hands its storage
// here without the code list knowing about RAM placement.
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/codegen/cASTPlace.h"
#include "platform/Object.h"

namespace cv {

class TAST;
class TASTBank;  // the protected RAM ranges of a code list
class TSym;

class TASTDataPlace : public plat::TObject, public TPlaceStorageReceiver {
 public:
  // The largest end address (item address + item bytes) registered in each class, in bytes.
  int32_t SizeM = 0;
  int32_t SizeW = 0;
  int32_t SizeF = 0;
  int32_t SizeFAccess = 0;

  // Resets the RAM placement and sets the four sizes to 0.
  void Reset();
  // Core 0: absolute 16-bit items "a0", "a1", "a2" for the index registers at the address of the
  // device symbol "addr0" ("addr1", "addr2"), else "FSR0L" ("FSR1L", "FSR2L"), each only when the
  // symbol exists. Then, in the floating-point modes microchip and ieee, the absolute real items
  // "FP_REGA" (32 bits at 16) and "FP_REGB" (32 bits at 20).
  void SetupRegisterNames(TAST& tree);
  // Routes an item to its class by storage class and interrupt context, after raising the
  // class's size (for a part of a larger array, string or structure variable the whole variable
  // is tracked).
  void AddItem(TSym* symbol, const std::string& key, bool real, int32_t sizeBits, int32_t address,
               uint8_t storageClass, bool interruptContext) override;
  // An item at an absolute address.
  void AddAlias(TSym* symbol, const std::string& key, bool real, int32_t sizeBits, int32_t address) override;
  // Raises SizeM to at least the bytes (the code list's module data size).
  void TrackModuleSize(int32_t bytes);
  // Raises the two frame classes to the frame areas the procedures were placed in (bytes): every
  // frame lies inside its class, with the temporaries it reserved that no statement names in the
  // end, so nothing of the next class is placed over a frame.
  void TrackFrameSizes(int32_t frameBytes, int32_t accessFrameBytes);
  // Copies the sizes into the RAM placement, then appends the preamble and the sections of the
  // selected toolsuite kind, which lays the classes out (stepping over the bank's protected ranges;
  // none without a bank). Answers the flag the declarations leave for the IDE's assembler fix-up
  // (the data placement keeps it too); no declaration sets it yet.
  bool WriteData(TASTBank* bank, std::vector<std::string>& lines);
  bool WriteDataFlag() const { return writeDataFlag_; }

 private:
  // The memory classes, by their tracking keys.
  enum class TRamClass : uint8_t {
    FrameAccess,  // "QB#F_ACCESS": frame data of interrupt handlers
    Frame,        // "QB#F": parameters, locals, frame temporaries, function results
    Working,      // "QB#W": working temporaries (storage class 3)
    Module,       // "QB#M": module variables (storage class 2)
  };
  static TRamClass ClassOf(uint8_t storageClass, bool interruptContext);
  // The running size of a class.
  int32_t& ClassSize(TRamClass ramClass);
  // Raises the class's size to the end of the item (a 1-bit item counts as 8 bits).
  void TrackClassSize(TRamClass ramClass, int32_t sizeBits, int32_t address);

  bool writeDataFlag_ = false;
};

// The process-wide data placement; installed as the places' storage receiver when created.
TASTDataPlace& DataPlace();

}  // namespace cv
