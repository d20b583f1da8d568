#pragma once
// The plug-in protocol between the IDE and the plug-in tools, named once for both sides: the window
// messages each side sends, the names of the shared blocks, the IDE's event codes and the codes of
// every get and set request a plug-in may send. The IDE's plug-in manager and request handlers
// (ide/plugins, ide/main) and the plug-in side (plugins/common) both read their numbers from here,
// so a code cannot mean one thing to the IDE and another to a tool.
//
// How a request travels: the plug-in writes the arguments into its request block (kRequestBlockPrefix
// + PluginID), sends the registered message kGetMessageName or kSetMessageName to the IDE's window
// with wParam = PluginID and lParam = the request code, and reads the answer from the same block.
// Texts go through the plug-in's data and selection files. What each request reads and answers is
// written beside its code below.
#include <cstdint>

namespace plg {

// Window messages.
inline constexpr uint32_t kPluginRefreshMessage = 1025;   // plug-in to IDE: refresh my hand-over file
inline constexpr uint32_t kPluginEventMessage = 1224;     // IDE to the plug-in's window: wParam an event
inline constexpr uint32_t kPluginIniMessage = 1034;       // hand-over file rewritten (no window)
inline constexpr uint32_t kPluginExplorerMessage = 1035;  // event 3 for a plug-in without window
inline constexpr uint32_t kPluginCompiledMessage = 1036;  // event 4 for a plug-in without window
// The two registered messages that carry a request (lParam the code).
inline constexpr const char* kGetMessageName = "01112004_WM_PLG_UPDATE_GET";
inline constexpr const char* kSetMessageName = "01112004_WM_PLG_UPDATE_SET";

// Shared blocks: the IDE's table of running plug-ins, and the start of each request block's name.
inline constexpr const char* kPluginTableBlock = "PluginManagerGIB";
inline constexpr const char* kRequestBlockPrefix = "PIB_";

// IDE events (the wParam of kPluginEventMessage).
enum TPluginEvent : int32_t {
  pevHandover = 1,            // the hand-over file was rewritten for a reused plug-in
  pevFileSwitched = 2,        // another file became the current file
  pevExplorerRefreshed = 3,   // the code explorer was refreshed after a switch
  pevCompiled = 4,            // a compile succeeded
  pevCompileFailed = 5,       // a compile failed
  pevSelection = 8,           // the editor selection differs from the one last handed over
  pevProgrammerSelected = 9,  // the programmer selection changed
  pevProgrammerAdded = 10,    // a programmer entry was added
  pevProgrammerRemoved = 11,  // a programmer entry was removed
  pevBuildVersion = 12,       // the build version of a file was changed
  pevProgrammerStarted = 32,  // a programmer program was started
  pevProgrammerEnded = 33,    // the started programmer program ended
  pevBeforeCompile = 256,     // sent, waiting: a compile is about to start (answered by psrCompileAnswer)
  pevBeforeProgram = 257,     // sent, waiting: programming is about to start (answered by psrProgramAnswer)
};

// Get requests: arguments -> answer, both in the request block from offset 0.
enum TPluginGetRequest : int32_t {
  pgrIdePresent = 0x8000,       // -> integer 1
  pgrProgrammingRole = 0x8001,  // -> byte: the plug-in was started in its programming role
  pgrProgramFolder = 0x8002,    // -> string
  pgrCompilerFolder = 0x8003,   // -> string
  pgrPluginFolder = 0x8004,     // -> string
  pgrCurrentFile = 0x8005,      // -> string path of the current file
  pgrFileInfo = 0x8006,         // string path -> byte open, then names, device, marks, version, lengths
  pgrTabFile = 0x8007,          // integer tab -> byte found, string path
  pgrTabCount = 0x8008,         // -> integer number of open files
  pgrImport = 0x8009,           // string file, integer index -> byte found, string import
  pgrImportCount = 0x800A,      // string file -> integer number of its imports
  pgrFileText = 0x800B,         // -> the current text in the data file
  pgrRtfText = 0x800C,          // -> the RTF export of the editor in the data file
  pgrSelectedText = 0x800D,     // -> the selected text in the selection file
  pgrCaret = 0x800E,            // -> integers column, line (from 1)
  pgrVisibleLines = 0x800F,     // -> integers first visible line minus 1, lines shown
  pgrProgrammer = 0x8010,       // -> string the current programmer's name
  pgrProgrammerEntry = 0x8011,  // string name -> byte found, strings path, file, params, expanded, hook
  pgrProgrammerCount = 0x8012,  // -> integer number of programmer names
  pgrProgrammerName = 0x8013,   // integer index -> byte found, string name
  pgrRedirect = 0x8014,         // -> byte: programming goes to a plug-in
  pgrRedirectName = 0x8015,     // -> string the programming plug-in's caption
  pgrFolder = 0x8100,           // integer folder index 0-6 -> string folder, "ERROR" for another index
  pgrDevice = 0x8101,           // -> string the current device
  pgrIdeDisabled = 0xF000,      // -> byte 1 while the main window is disabled
};

// Set requests: arguments from offset 0; an answer, where there is one, is one byte at offset 0.
enum TPluginSetRequest : int32_t {
  psrWindow = 1,                // integer: the plug-in's window, which then receives the events
  psrShowFile = 2,              // string path -> byte open; its results are loaded again
  psrOpenPage = 3,              // string path: select it, or open a new page (".bas" added)
  psrClearPage = 4,             // empty the current page
  psrInsertHeader = 5,          // insert the header block of the current file
  psrInsertText = 6,            // the data file's text inserted at the caret
  psrInsertTextAt = 7,          // integers column, line (from 1); the data file's text inserted there
  psrReplaceText = 8,           // byte save; the data file's text replaces the page's
  psrSelect = 9,                // integers start, length (characters from 0)
  psrCaret = 10,                // integers column, line (from 1)
  psrTopLine = 11,              // integer first visible line (from 0)
  psrVersionEnable = 12,        // string path, byte: the file's version numbers on or off
  psrVersion = 13,              // string path, integers major, minor, release, build
  psrSaveFile = 14,             // string path -> byte saved (1 when nothing to save)
  psrAddLineMark = 15,          // integers line (from 1), background colour, text colour
  psrRemoveLineMark = 16,       // integer line (from 1)
  psrClearLineMarks = 17,       // the marks of every open file
  psrCompile = 18,              // -> byte the compile's result
  psrProgram = 20,              // program the current HEX file, or offer a compile without one
  psrSelectProgrammer = 21,     // string name of a programmer or programming plug-in -> byte
  psrIgnoredText = 22,          // string: read, nothing else
  psrOpenFile = 23,             // string path of an existing file -> byte opened
  psrCloseFile = 24,            // string path -> byte closed
  psrStartOver = 25,            // string path: close every file, then a new page -> byte all closed
  psrCompileAnswer = 256,       // byte: the answer to pevBeforeCompile (0 cancels, else fails)
  psrProgramAnswer = 257,       // the answer to pevBeforeProgram: the plug-in does the programming
  psrFileChangePrompt = 258,    // byte: the new setting -> byte the one before
  psrDisableIde = 0x7000,       // -> byte 1 when it counted
  psrEnableIde = 0x7001,        // -> byte 1 when it counted
  psrIgnoredTextByte = 0x7002,  // string, byte: read, nothing else
};

}  // namespace plg
