#pragma once
// Contact with the bootloader: the reset pulse on the chosen line, the synchronisation handshake
// (0x80 out, 0x80 back, 0x81 out) and the reset prompt that asks the user to reset the board
// while the tool keeps trying. The reset-line choice lives here too: at most one of DTR and RTS
// is on, and both may be off (then the user resets the board by hand while the prompt shows).
//
// Every wait here lets the window messages run, so the prompt can be closed; closing it through
// its close command ends the attempts with a failure.
#include "loader/cCom.h"
#include "loader/cLoaderDialogs.h"
#include "loader/cLoaderProtocol.h"
#include "loader/cLoaderTimings.h"

namespace ldr {

class TFormReset {
 public:
  TFormReset(TComPort& com, TLoaderDialogs& dialogs, const TLoaderTimings& timings)
      : com_(com), dialogs_(dialogs), timings_(timings), protocol_(com, timings) {}

  // On also turns the other line off.
  void UseDtr(bool on);
  void UseRts(bool on);
  bool DtrOn() const { return dtr_; }
  bool RtsOn() const { return rts_; }
  bool HasResetLine() const { return dtr_ || rts_; }

  // Reset pulse, synchronisation, answer check. With showPrompt the attempts go on, with the
  // reset prompt shown after the first failed one, until the board answers or the user closes
  // the prompt; without it there is one attempt.
  bool Connect(bool showPrompt);
  // A DTR pulse alone (before the outside loader takes the port).
  bool DtrPulse();
  // Set while Connect waits; cleared when the user closes the prompt.
  bool Waiting() const { return waiting_; }

 private:
  bool SyncOnce();
  void Pulse(TLineFunction raise, TLineFunction lower);
  void WaitPumping(int ms);

  TComPort& com_;
  TLoaderDialogs& dialogs_;
  const TLoaderTimings& timings_;
  TBootProtocol protocol_;
  bool dtr_ = true;
  bool rts_ = false;
  bool waiting_ = false;
};

}  // namespace ldr
