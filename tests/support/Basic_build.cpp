// Starts the kit's `Corvane` on a BASIC source in a scratch folder and reads back what it printed
// and wrote. The compiler gets an argument vector, never a shell line, and a time-out of a minute,
// so a hanging build fails its test instead of the whole run. A build of the native 8-bit
// toolsuite is made twice, with the back end's source-position marks as labels and as comments
// (see Check_marks_both_ways); the second build is the one the test reads.
#include "support/Basic_build.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"

namespace cvtest {

std::string Basic_build::Beside(const std::string& ext) const {
  return plat::ChangeFileExt(basPath, ext);
}

namespace {

// The RAM-overlap check of a build that wrote its program: the assembler file of the native
// 8-bit toolsuite, the C file of the 32-bit road (through the host's preprocessor, when there is
// one). A conflict fails the running test.
void Check_ram(Basic_build& b, const std::string& toolsuite) {
  if (toolsuite == "Corvane 8" && !b.assembler.empty()) {
    std::string listing, debug;
    plat::ReadFileBytes(b.Beside(".lst"), listing);
    plat::ReadFileBytes(b.Beside(".idf"), debug);
    b.ram = Check_pic18_ram(b.assembler, listing, debug);
  } else if (toolsuite == "Corvane 32" && plat::FileExists(b.Beside(".c"))) {
    const std::string expanded = Expand_c32(b.Beside(".c"), &b.ram.note);
    if (!expanded.empty()) b.ram = Check_c32_ram(expanded);
  }
  if (!b.ram.Sound()) ADD_FAILURE() << "RAM overlap in " << b.basPath << ":\n" << b.ram.Report();
}

// The outputs a build of the native 8-bit toolsuite leaves beside the source.
constexpr const char* kNativeOutputs[] = {".hex", ".idf", ".cof", ".err", ".lst", ".asm"};

struct Native_outputs {
  std::string printed;
  std::map<std::string, std::optional<std::string>> files;  // by extension; nothing when not written
};

Native_outputs Read_native_outputs(const Basic_build& b, const std::string& printed) {
  Native_outputs n;
  n.printed = printed;
  for (const char* ext : kNativeOutputs) {
    std::string bytes;
    n.files[ext] =
        plat::ReadFileBytes(b.Beside(ext), bytes) ? std::optional<std::string>(bytes) : std::nullopt;
  }
  return n;
}

// The COFF file header holds the time of writing (bytes 4 to 7): the only bytes two builds of one
// program may differ in.
std::string Without_coff_time(std::string cof) {
  for (size_t i = 4; i < 8 && i < cof.size(); ++i) cof[i] = 0;
  return cof;
}

// The code part of a listing: up to its symbol table, which names the marks only as labels, and
// without gpasm's page banners, which hold the clock time.
std::vector<std::string> Listing_code(const std::string& listing) {
  std::vector<std::string> out;
  for (const std::string& line : plat::SplitLines(listing)) {
    if (line.rfind("SYMBOL TABLE", 0) == 0) break;
    const std::string plain = !line.empty() && line[0] == '\f' ? line.substr(1) : line;
    if (plat::UpperAscii(plain).rfind("GPASM-", 0) == 0) continue;
    out.push_back(line);
  }
  return out;
}

size_t Count_lines_starting(const std::optional<std::string>& text, const std::string& start) {
  size_t n = 0;
  if (text) {
    for (const std::string& line : plat::SplitLines(*text)) n += line.rfind(start, 0) == 0 ? 1 : 0;
  }
  return n;
}

// The back end hands the assembler its source-position marks as comments and restores them in
// the listing; the older way, marks as labels, stays selectable for this comparison. Every build
// of the native toolsuite is made both ways, the older first: what the user gets (messages, image,
// debug files, listing code, assembler errors) must be the same, byte for byte. A difference fails
// the running test.
void Check_marks_both_ways(const Basic_build& b, const Native_outputs& labels,
                           const Native_outputs& comments) {
  std::vector<std::string> faults;
  if (labels.printed != comments.printed) faults.push_back("the compiler's messages");
  for (const char* ext : {".hex", ".idf", ".err"}) {
    if (labels.files.at(ext) != comments.files.at(ext)) faults.push_back(std::string("the ") + ext + " file");
  }
  const auto& cof_labels = labels.files.at(".cof");
  const auto& cof_comments = comments.files.at(".cof");
  if (cof_labels.has_value() != cof_comments.has_value() ||
      (cof_labels && Without_coff_time(*cof_labels) != Without_coff_time(*cof_comments)))
    faults.push_back("the .cof file");
  const auto& lst_labels = labels.files.at(".lst");
  const auto& lst_comments = comments.files.at(".lst");
  if (lst_labels.has_value() != lst_comments.has_value() ||
      (lst_labels && Listing_code(*lst_labels) != Listing_code(*lst_comments)))
    faults.push_back("the code part of the .lst file");
  // The comparison is real only when the two builds did hand the marks over differently.
  const size_t label_marks = Count_lines_starting(labels.files.at(".asm"), "?I");
  const size_t comment_marks = Count_lines_starting(comments.files.at(".asm"), ";?I");
  if (Count_lines_starting(comments.files.at(".asm"), "?I") != 0)
    faults.push_back("mark labels in the .asm file");
  if (label_marks != comment_marks) faults.push_back("the marks of the .asm file");
  if (faults.empty()) return;
  std::string report;
  for (const std::string& f : faults) report += "\n  " + f;
  ADD_FAILURE() << "marks as comments change the build of " << b.basPath << ":" << report
                << "\nmessages with label marks:\n"
                << labels.printed << "\nwith comment marks:\n"
                << comments.printed;
}

}  // namespace

Basic_build Build_basic_file(const ScratchDir& dir, const std::string& basPath, const std::string& toolsuite,
                             const std::vector<std::string>& options) {
  plat::ProcessOptions o;
  o.program = plat::JoinPath(KitDir(), "Corvane");
  o.args = {basPath, "-t" + toolsuite};
  o.args.insert(o.args.end(), options.begin(), options.end());
  o.workingFolder = dir.path();
  o.timeoutMs = 60000;
  Basic_build b;
  b.basPath = basPath;
  std::optional<Native_outputs> labels;
  // The sanitizer run (scripts/asan) sets CVTEST_ONE_MARK_FORM: the two mark forms are compared in
  // the main run, and under the sanitizers the first build would only double the time.
  const char* one_form = std::getenv("CVTEST_ONE_MARK_FORM");
  if (toolsuite == "Corvane 8" && !(one_form && *one_form)) {
    plat::ProcessOptions old_way = o;
    old_way.environment["CORVANE08_MARK_LABELS"] = "1";
    const plat::ProcessResult q = plat::RunProcess(old_way);
    labels = Read_native_outputs(b, q.output + q.errorOutput);
    // Outputs of the first build must never pass for the second one's.
    for (const char* ext : kNativeOutputs) plat::DeleteFile(b.Beside(ext));
  }
  o.unsetEnvironment.push_back("CORVANE08_MARK_LABELS");
  const plat::ProcessResult p = plat::RunProcess(o);
  b.printed = p.output + p.errorOutput;
  if (labels) Check_marks_both_ways(b, *labels, Read_native_outputs(b, b.printed));
  const std::string hex = b.Beside(".hex");
  if (plat::FileExists(hex)) b.hexPath = hex;
  if (plat::ReadFileBytes(b.Beside(".asm"), b.assembler)) b.asmLines = plat::SplitLines(b.assembler);
  Check_ram(b, toolsuite);
  return b;
}

Basic_build Build_basic_text(const ScratchDir& dir, const std::string& text, const std::string& toolsuite,
                             const std::string& name) {
  return Build_basic_file(dir, dir.write(name + ".bas", text), toolsuite);
}

Basic_build Build_basic(const ScratchDir& dir, const std::vector<std::string>& lines,
                        const std::string& toolsuite, const std::string& name) {
  return Build_basic_text(dir, plat::JoinLinesCrLf(lines), toolsuite, name);
}

}  // namespace cvtest
