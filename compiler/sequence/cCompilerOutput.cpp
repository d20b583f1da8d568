// The compile sequence's own lines of a generated source: banner, header block, device lines,
// marker rewrite and interrupt remap lines. Every text here is what the back ends and outside
// suites read, so the spellings ("optimser", the blanks after DEFINE) are kept exactly.
#include "compiler/sequence/cCompilerOutput.h"

#include <ctime>

#include "platform/DelphiText.h"
#include "platform/Text.h"

namespace cv {

namespace {

const std::string kStars(77, '*');
constexpr const char* kBitmaskMarker = "#remap.define bitmask_used";
constexpr const char* kCodeStringMarker = "#remap.define codestr_used";

std::string PadRight(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

bool WritesWatchdog(TDodevurerKind kind) {
  return WritesNativeText(kind) || WritesAlliedBasic(kind);
}

// The clock in MHz to the nearest integer (a half to the even neighbour).
std::string WholeMHz(long double mhz) {
  return std::to_string(plat::Round(mhz));
}

void AppendImportedDefines(const THeaderFacts& f, std::vector<std::string>& lines) {
  if (f.externals.empty() || !(WritesBasicSource(f.kind) || WritesC(f.kind))) return;
  lines.emplace_back();
  lines.push_back(f.kind == dkGCC ? "// imported defines..." : "' imported defines...");
  for (const TImportedDefine& d : f.externals) {
    if (!d.hasValue) continue;
    if (f.kind == dkGCC)
      lines.push_back("#define " + d.name + " " + d.value + ";");
    else if (f.kind == dkPBP)
      lines.push_back("DEFINE " + d.name + " " + d.value);
    else
      lines.push_back("declare " + d.name + " = " + d.value);
  }
}

std::string TimeText(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[64] = {0};
  std::strftime(buffer, sizeof buffer, format, &local);
  return buffer;
}

}  // namespace

std::string CommentPrefix(TDodevurerKind kind) {
  return kind == dkGCC ? "// " : "'";
}

std::string BannerLine(const std::string& label, const std::string& value) {
  return PadRight(PadRight("* " + label, 28) + ": " + value, 76) + "*";
}

void WriteDeviceLines(const THeaderFacts& f, std::vector<std::string>& lines) {
  switch (f.kind) {
    case dkPBP:
      lines.push_back("' always set loader used and OSC...");
      lines.push_back("DEFINE     LOADER_USED 1");
      lines.push_back("DEFINE     OSC " + WholeMHz(f.clockMHz));
      if (f.resetOrigin > 0) lines.push_back("DEFINE     RESET_ORG " + std::to_string(f.resetOrigin));
      break;
    case dkGCC:
      if (f.core == 1) {
        lines.push_back("// device...");
        lines.push_back("#include <p" + f.device + ".h>");
        lines.emplace_back();
      } else if (f.core == 2 && !f.isPic32MZ) {
        lines.push_back("// temporary include...");
        lines.push_back("#include <peripheral/system.h>  // supports SYSTEMConfigPerformance()");
        lines.emplace_back();
      }
      break;
    case dkAllied8:
    case dkAllied16:
    case dkPellion:
      lines.push_back("' device and xtal...");
      lines.push_back("device = " + f.device);
      lines.push_back("declare XTAL = " + WholeMHz(f.clockMHz));
      if (f.resetOrigin > 0)
        lines.push_back("declare GRAVINE_START_ADDRESS = " + std::to_string(f.resetOrigin));
      break;
    case dkNative:
    case dkQuorvel:
      lines.push_back("DEVICE = " + f.device);
      lines.push_back("XTAL_ACTUAL = " + std::to_string(plat::Round(f.clockMHz * 1000000.0L)));
      break;
    default:
      break;
  }
  if (WritesWatchdog(f.kind) && f.watchdogOn) lines.push_back("declare WATCHDOG = ON");
}

std::vector<std::string> BuildHeaderBlock(const THeaderFacts& f) {
  const std::string prefix = CommentPrefix(f.kind);
  std::vector<std::string> lines;
  lines.push_back(prefix + kStars);
  lines.push_back(prefix + BannerLine("Corvane Compiler", f.compilerVersion));
  lines.push_back(prefix + BannerLine("Dodevurer", f.dodevurerIdent + " (" + f.coreName + ")"));
  lines.push_back(prefix + "* ------------------------- : --------------------------------------------- *");
  lines.push_back(prefix + BannerLine("Program", f.programName));
  lines.push_back(prefix + BannerLine("Version", f.projectVersion));
  lines.push_back(prefix + BannerLine("Date", f.date));
  lines.push_back(prefix + BannerLine("Time", f.time));
  lines.push_back(prefix + kStars);
  lines.emplace_back();
  if (f.kind == dkAllied8 || f.kind == dkPellion) {
    lines.emplace_back();
    lines.push_back("' optimser...");
    if (f.kind == dkAllied8) lines.push_back("declare Onboard_USB = 0");
    lines.push_back("declare Optimiser_Level = 2");
    lines.push_back("declare Dead_Code_Remove = 1");
  }
  AppendImportedDefines(f, lines);
  lines.emplace_back();
  WriteDeviceLines(f, lines);
  if (f.kind == dkAllied16) {
    lines.emplace_back();
    lines.push_back("declare remarks = 0");
  }
  return lines;
}

void RewriteMarkerLines(std::vector<std::string>& lines, TDodevurerKind kind, bool bitmaskUsed,
                        bool codeStringUsed) {
  if (ServesWideCores(kind)) return;
  const bool allied = kind == dkAllied8 || kind == dkPellion;
  const std::string bitmaskDefine = allied ? "#define bitmask_used" : "   @ #define bitmask_used";
  const std::string codeStringDefine = allied ? "#define codestr_used" : "   @ #define codestr_used";
  size_t i = 0;
  while (i < lines.size()) {
    if (plat::Trim(lines[i]) == kBitmaskMarker) {
      if (bitmaskUsed) {
        lines[i] = bitmaskDefine;
        ++i;
        continue;
      }
      // The line that moves up is tested against the second marker only.
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      if (i >= lines.size()) return;
    }
    if (plat::Trim(lines[i]) == kCodeStringMarker) {
      if (codeStringUsed)
        lines[i] = codeStringDefine;
      else
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
    ++i;
  }
}

std::vector<std::string> InterruptRemapLines(TDodevurerKind kind, uint32_t vectorLow, uint32_t vectorHigh) {
  std::vector<std::string> lines;
  if (!WritesAlliedBasic(kind)) return lines;
  if (vectorLow > 0) {
    lines.push_back("ORG 0x" + plat::IntToHex(vectorLow, 5));
    lines.push_back("REMAP_LOW_INTERRUPT:");
  }
  if (vectorHigh > 0) {
    lines.push_back("ORG 0x" + plat::IntToHex(vectorHigh, 5));
    lines.push_back("REMAP_INTERRUPT:");
  }
  return lines;
}

std::string ShortDateText() {
  return TimeText("%d/%m/%Y");
}

std::string LongTimeText() {
  return TimeText("%H:%M:%S");
}

}  // namespace cv
