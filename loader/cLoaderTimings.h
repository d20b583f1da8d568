#pragma once
// Every wait of the bootloader tool, in milliseconds, in one record. The defaults are the tool's
// own; a test hands in shorter ones so that a silent device costs it little time. Nothing else
// in the tool spells a time-out.
namespace ldr {

struct TLoaderTimings {
  int ComReadTimeout = 1000;   // each reply byte from the bootloader
  int ComWriteTimeout = 1000;  // a byte the driver cannot take at once
  int ResetPulse = 250;        // DTR or RTS raised for the reset pulse
  int SyncReplyWindow = 50;    // how long one 0x80 waits for an answer
  int SyncTries = 4;           // 0x80 sent per synchronisation attempt
  int SyncPoll = 10;           // sleep between looks at the receive queue while synchronising
  int BaudSettle = 100;        // after reopening the port at the device's baud rate
  int BaudSettlePoll = 10;
  int StartupTimer = 250;     // the main window shows before the run starts
  int AvrDudePoll = 100;      // looks at the outside loader's output
  int AvrDudeSilence = 5000;  // outside loader silent this long after its first output: failed
};

}  // namespace ldr
