#pragma once
// The lines the compile sequence itself adds around the rendered code: the banner and header
// block at the top of every generated source (with the device lines of each toolsuite kind and
// the imported defines), the rewrite of the renderers' two marker lines, and the interrupt remap
// lines of the allied suites.
//
// Design choice: these are free functions over a plain record of facts (THeaderFacts) that the
// compile sequence fills from the project, the options, the preprocessor store and the tree, so
// that every line can be checked for every toolsuite kind without running a compilation.
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/driver/cDodevurerKind.h"

namespace cv {

// One #EXTERNAL symbol as the header block writes it: its value as text, or nothing when the
// value is neither an ordinal nor a text (such a symbol gets no line).
struct TImportedDefine {
  std::string name;
  bool hasValue = false;
  std::string value;
};

// What the header block says of one compilation.
struct THeaderFacts {
  TDodevurerKind kind = dkNative;
  uint8_t core = 0;
  std::string compilerVersion;  // major.minor.release.build
  std::string dodevurerIdent;   // the selected row's display name, lower-cased
  std::string coreName;         // "dc08", "dc16", "dc32"
  std::string programName;      // the source file name
  std::string projectVersion;   // "_projectversionstr", "0.0.0.0" when absent
  std::string date;             // today, short date form
  std::string time;             // now, long time form
  std::vector<TImportedDefine> externals;
  std::string device;
  long double clockMHz = 0;
  uint32_t resetOrigin = 0;  // option org_reset
  bool isPic32MZ = false;
  // A CONFIG fuse declaration named wdt with the value ON, or the Boolean symbol WDT true.
  bool watchdogOn = false;
};

// "// " for GCC, "'" for every other kind.
std::string CommentPrefix(TDodevurerKind kind);

// One labelled banner line without its comment prefix: "* " and the label padded to a field of
// 30 characters that ends in ": ", the value, blanks up to 76 characters, then "*".
std::string BannerLine(const std::string& label, const std::string& value);

// The device lines of the kind (TCompiler.WriteDeviceLines), appended to the list.
void WriteDeviceLines(const THeaderFacts& facts, std::vector<std::string>& lines);

// The header block up to and including the device lines and, for the allied 16-bit suite, the
// remarks switch;
// the data declarations and constant data follow it.
std::vector<std::string> BuildHeaderBlock(const THeaderFacts& facts);

// The two marker lines of the renderers: for every kind but those of the wide cores, "#remap.define
// bitmask_used" and "#remap.define codestr_used" become the define of the kind when their flag
// is set and are deleted when it is not. The scan stops after the code-string marker.
void RewriteMarkerLines(std::vector<std::string>& lines, TDodevurerKind kind, bool bitmaskUsed,
                        bool codeStringUsed);

// The allied suites: "ORG 0x" + five hexadecimal digits and the remap label, for each interrupt
// vector option above 0 (low first, then high). Nothing for the other kinds.
std::vector<std::string> InterruptRemapLines(TDodevurerKind kind, uint32_t vectorLow, uint32_t vectorHigh);

// Today's date and the time of day as the header block writes them.
std::string ShortDateText();
std::string LongTimeText();

}  // namespace cv
