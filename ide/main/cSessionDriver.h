#pragma once
// A driver for scripted sessions of the whole program, used by the tests that run the real
// CorvaneIDE on a virtual display. It is off unless the environment variable CORVANE_IDE_DRIVER
// names a script file; the driver then runs the script's lines one by one from the event loop,
// with the window's own key handling (key presses go through the shortcut map first, as a
// keyboard's do), and writes what it did and what it saw to CORVANE_IDE_DRIVER_LOG.
//
// Design choice: the driver only acts and reports; the test that wrote the script reads the log
// and decides. Every modal window that comes up (a question, a message) is written to the log and
// answered, so a session never hangs on an unexpected dialog; a step that cannot be done ends
// the session with exit code 3.
//
// Script lines (blank lines and lines starting with '#' are skipped):
//   key <sequence> [count]   a key press and release, e.g. "key Ctrl+Home", "key Return 3"
//   type <text>              the rest of the line, one key per character
//   action <name>            triggers a named command of the window's command table
//   open <file>              opens a file in a tab, or selects its tab
//   goto <line>              the caret to the start of a line (from 1)
//   select <first> <last>    selects whole lines (from 1)
//   replace <find> => <new>  the Replace dialog, Replace All
//   clickresult <row>        a click on a row of the results panel
//   toolsuite                a click on the toolsuite button
//   plugin <caption>         starts the Plugin menu's item, waits for its window, closes it
//   print <pdf file>         File > Print, the print dialog set to the PDF file printer
//   print preview <pdf file> File > Print Preview, then the preview's own Print as above
//   wait <ms> | settle       lets the window run; settle waits until no re-parse is due
//   dump <label>             writes the window's state to the log, the text to <log>.<label>.txt
//   quit                     closes the window as the user does and ends the program
#include <string>

namespace ide {

class TMainForm;

// Starts the driver on the window when CORVANE_IDE_DRIVER is set; nothing otherwise.
void StartSessionDriverIfAsked(TMainForm& form);

}  // namespace ide
