// The optimiser around the assembler run (see Optimiser.h).
#include "backend8/optimiser/Optimiser.h"

#include <locale.h>
#include <clocale>
#include <ctime>
#include <exception>
#include <string_view>

#include "backend8/driver/Assembler_run.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Listing_reader.h"
#include "backend8/driver/Progress_messages.h"
#include "backend8/emit/Jump_markers.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#ifndef CORVANE_VERSION
#define CORVANE_VERSION "0"
#endif

namespace b8 {

namespace {

constexpr std::string_view kAsmStart = ";[QB#START_OF_ASM]";
constexpr std::string_view kAsmEnd = ";[QB#END_OF_ASM]";

// The first word (after blanks and tabs, up to a blank or a comma) and the text after it and its
// blanks.
std::string First_word(std::string_view text, std::string* rest = nullptr) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  size_t start = i;
  while (i < text.size() && text[i] != ' ' && text[i] != ',') ++i;
  std::string word(text.substr(start, i - start));
  if (rest != nullptr) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    rest->assign(text.substr(i));
  }
  return word;
}

bool Is_mark_line(std::string_view upper_line) {
  return upper_line.find("L#MK") != std::string_view::npos;
}

// A label line: text from the first column that is neither a comment nor a marker.
bool Is_label_line(std::string_view line) {
  if (line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == ';') return false;
  return line.rfind("NOP;", 0) != 0;
}

// Instructions that skip the next one (the writer's shorthands included).
bool Is_skip_mnemonic(std::string_view word) {
  static constexpr std::string_view kSkips[] = {"BTFSC",  "BTFSS",  "CPFSEQ", "CPFSGT", "CPFSLT", "TSTFSZ",
                                                "DECFSZ", "DCFSNZ", "INCFSZ", "INFSNZ", "SKPC",   "SKPNC",
                                                "SKPZ",   "SKPNZ",  "SKPDC",  "SKPNDC"};
  for (std::string_view s : kSkips) {
    if (word == s) return true;
  }
  return false;
}

// True when the last instruction written to `out` is a skip: the line that follows it may not
// be merged with the one after, since the skip covers exactly one instruction.
bool Follows_skip(const std::vector<std::string>& out) {
  for (size_t i = out.size(); i-- > 0;) {
    const std::string& l = out[i];
    std::string word = plat::UpperAscii(First_word(l));  // an inline block keeps its case
    if (word.empty() || Is_mark_line(l) || l[0] == ';' || Is_label_line(l)) continue;
    return Is_skip_mnemonic(word);
  }
  return false;
}

// Copies an inline assembler block unchanged, from its start line at `i` up to and including the
// first line whose first word is the end mark; `i` ends after it.
void Copy_asm_block(const std::vector<std::string>& in, size_t& i, std::vector<std::string>& out) {
  out.emplace_back(kAsmStart);
  for (++i; i < in.size(); ++i) {
    out.push_back(in[i]);
    if (First_word(Upper_code_text(in[i])) == kAsmEnd) {
      ++i;
      return;
    }
  }
}

std::string Short_date_today() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[64] = {0};
  // The user's short date form, as the environment's locale has it.
  locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (loc != static_cast<locale_t>(0)) {
    strftime_l(buf, sizeof buf, "%x", &tm, loc);
    freelocale(loc);
  } else {
    std::strftime(buf, sizeof buf, "%x", &tm);
  }
  return buf;
}

void Report(const std::string& text) {
  State.Message_list.push_back(text);
  ++State.Error_count;
}

// The markers in the order the rewrite looks for them.
enum class Marker_kind { Call, Goto, Fixed, Bit_jump };
struct Marker_word {
  std::string_view word;
  Marker_kind kind;
  std::string_view fixed;  // the instruction of a placeholder
};
constexpr Marker_word kMarkers[] = {
    {"NOP;#REQ#_CALL", Marker_kind::Call, ""},      {"NOP;#REQ#_GOTO", Marker_kind::Goto, ""},
    {"NOP;[CALL#]", Marker_kind::Fixed, "CALL"},    {"NOP;[RCALL#]", Marker_kind::Fixed, "RCALL"},
    {"NOP;[GOTO#]", Marker_kind::Fixed, "GOTO"},    {"NOP;[BRA#]", Marker_kind::Fixed, "BRA"},
    {"NOP;[BZ#]", Marker_kind::Fixed, "BZ"},        {"NOP;[BNZ#]", Marker_kind::Fixed, "BNZ"},
    {"NOP;[BOV#]", Marker_kind::Fixed, "BOV"},      {"NOP;[BNOV#]", Marker_kind::Fixed, "BNOV"},
    {"NOP;[BN#]", Marker_kind::Fixed, "BN"},        {"NOP;[BNN#]", Marker_kind::Fixed, "BNN"},
    {"NOP;[BC#]", Marker_kind::Fixed, "BC"},        {"NOP;[BNC#]", Marker_kind::Fixed, "BNC"},
    {"NOP;#REQ#_BJUMP", Marker_kind::Bit_jump, ""},
};

// The marker that decides a line: the first marker word found in it, when it is also the line's
// first word.
const Marker_word* Find_marker(std::string_view text) {
  // Every marker word holds "NOP;": a line without it holds none (most lines).
  if (text.find("NOP;") == std::string_view::npos) return nullptr;
  for (const Marker_word& m : kMarkers) {
    if (Find_word_in_line(m.word, text) > 0) return First_word(text) == m.word ? &m : nullptr;
  }
  return nullptr;
}

// Writes the replacement of the marker in the current listing line (its source text, with the
// address in `Listing_line_address`).
void Write_marker_replacement(const Marker_word& m, std::vector<std::string>& out) {
  const std::string source = State.Listing_line;
  const int64_t a = State.Listing_line_address;
  Read_line_word();  // the marker
  switch (m.kind) {
    case Marker_kind::Call: {
      std::string label = Read_line_rest();
      Write_call_for_distance(out, a, Find_label_address(label), label);
      return;
    }
    case Marker_kind::Goto: {
      std::string label = Read_line_rest();
      Write_goto_for_distance(out, a, Find_label_address(label), label);
      return;
    }
    case Marker_kind::Fixed:
      out.push_back("    " + std::string(m.fixed) + " " + Read_line_rest());
      return;
    case Marker_kind::Bit_jump: {
      bool next_line_flag = Next_line_is_near_bit_jump();
      std::string fields_text = Read_line_rest();
      Bit_jump_fields f;
      if (!Parse_bit_jump_fields(fields_text, f)) {
        // Written by no part of the back end; kept as the NOP it is, and the run fails.
        Report("Malformed jump marker: " + source);
        out.push_back(source);
        return;
      }
      Write_bit_jump(out, a, Find_label_address(f.label), f.sense, f.reg, f.bit, f.label, next_line_flag);
      return;
    }
  }
}

// The listing line at or after `from` that shows the source line, or the line count.
size_t Find_listing_line(const std::string& upper_source, size_t from) {
  const std::string_view wanted = Trimmed_text(upper_source);
  for (size_t j = from; j < State.Listing_lines.size(); ++j) {
    if (Trimmed_text(Listing_source_view(State.Listing_lines[j])) == wanted) return j;
  }
  return State.Listing_lines.size();
}

// After a failed optimiser pass the first image has NOPs where its jumps and calls belong.
void Fail_after_first_assembly(const std::string& text) {
  Report(text);
  plat::DeleteFile(plat::ChangeFileExt(State.Assembler_source_path, ".hex"));
}

}  // namespace

// --- Before the first assembly ---

bool Optimise_before_assembly() {
  Replace_call_return_by_goto();
  Merge_bank_select_pairs();
  return true;
}

void Replace_call_return_by_goto() {
  const std::vector<std::string>& in = State.Code_list;
  std::vector<std::string> out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    std::string up = Upper_code_text(in[i]);
    std::string rest;
    std::string word = First_word(up, &rest);
    if (word == kAsmStart) {
      Copy_asm_block(in, i, out);
      continue;
    }
    if (word == "NOP;#REQ#_CALL" || word == "NOP;[CALL#]" || word == "CALL") {
      size_t j = i + 1;
      if (j < in.size() && Is_mark_line(Upper_code_text(in[j]))) ++j;
      if (j < in.size() && First_word(Upper_code_text(in[j])) == "RETURN" && !Follows_skip(out)) {
        if (word == "NOP;#REQ#_CALL") {
          out.push_back("NOP;#REQ#_GOTO " + rest);
        } else if (word == "NOP;[CALL#]") {
          out.push_back("NOP;[GOTO#] " + rest);
        } else {
          out.push_back("    GOTO " + rest);
        }
        i = j + 1;
        continue;
      }
    }
    out.push_back(std::move(up));
    ++i;
  }
  State.Code_list.swap(out);
}

bool Merge_bank_select_pairs() {
  try {
    const std::vector<std::string>& in = State.Code_list;
    std::vector<std::string> out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
      std::string up = Upper_code_text(in[i]);
      std::string word = First_word(up);
      if (word == kAsmStart) {
        Copy_asm_block(in, i, out);
        continue;
      }
      if (word == "MOVLB" && i + 1 < in.size() && !Follows_skip(out)) {
        std::string rest;
        std::string next = Upper_code_text(in[i + 1]);
        if (First_word(next, &rest) == "MOVLB") {
          out.emplace_back();
          out.push_back("    MOVLB " + rest);
          i += 2;
          continue;
        }
      }
      out.push_back(std::move(up));
      ++i;
    }
    State.Code_list.swap(out);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// --- After the first assembly ---

void Write_assembler_file_header(std::vector<std::string>& out) {
  out.push_back("; Corvane BASIC compiler, native code for the PIC18 (Corvane08)");
  out.push_back(std::string("; Version ") + CORVANE_VERSION);
  out.push_back(";");
  out.push_back("; " + plat::ChangeFileExt(State.Input_path, ".BAS") + " " + Short_date_today());
  out.push_back(";");
}

std::vector<std::string> Rewritten_source(const std::vector<std::string>& source,
                                          const Assembler_services& services,
                                          std::vector<Rewrite_origin>* origins,
                                          const std::vector<std::string>* upper_source) {
  const size_t count = source.size();
  std::string upper_line;
  // The line in capitals: the caller's, or made here.
  const auto upper_of = [&](size_t i) -> const std::string& {
    if (upper_source != nullptr) return (*upper_source)[i];
    upper_line = Upper_code_text(source[i]);
    return upper_line;
  };
  if (services.Set_progress_maximum) services.Set_progress_maximum(static_cast<int32_t>(count));
  auto progress = [&](size_t done) {
    if (services.Progress) services.Progress(4, static_cast<int32_t>(done));
  };
  std::vector<std::string> out;
  out.reserve(count + 8);
  Write_assembler_file_header(out);
  // Every line written from here on comes from source line `from`; a marker's lines are marked.
  auto note = [&](size_t before, int64_t from, bool replacement) {
    if (origins == nullptr) return;
    for (size_t k = before; k < out.size(); ++k) origins->push_back({from, replacement, k == before});
  };
  note(0, -1, false);
  size_t cursor = 0;  // listing lines before it are behind the source line at hand
  for (size_t i = 0; i < count; ++i) {
    const std::string& upper = upper_of(i);
    if (Find_word_in_line(kAsmStart, upper) > 0) {
      // The block's lines as they are; neither mark line is written. Its listing lines are
      // passed too, so that a marker text inside it is never taken for a later marker.
      const size_t n = State.Listing_lines.size();
      if (size_t j = Find_listing_line(upper, cursor); j < n) {
        const auto is_end = [&](size_t e) {
          return Find_word_in_line(kAsmEnd, Listing_source_view(State.Listing_lines[e])) > 0;
        };
        size_t e = j + 1;
        while (e < n && !is_end(e)) ++e;
        cursor = e < n ? e + 1 : n;
      }
      for (++i; i < count && Find_word_in_line(kAsmEnd, upper_of(i)) == 0; ++i) {
        out.push_back(source[i]);
        note(out.size() - 1, static_cast<int64_t>(i), false);
        progress(i + 1);
      }
      progress(i < count ? i + 1 : count);
      continue;
    }
    const size_t before = out.size();
    bool replacement = false;
    if (const Marker_word* m = Find_marker(upper)) {
      size_t j = Find_listing_line(upper, cursor);
      if (j < State.Listing_lines.size()) {
        State.Listing_line_index = j;
        Load_listing_source();
        Write_marker_replacement(*m, out);
        cursor = j + 1;
        replacement = true;
      } else {
        // Without its address the marker would stay a NOP: the run fails instead.
        Report("Jump marker not in the assembler listing: " + plat::Trim(source[i]));
        out.push_back(source[i]);
      }
    } else {
      out.push_back(source[i]);
    }
    note(before, static_cast<int64_t>(i), replacement);
    progress(i + 1);
    if (Find_word_in_line("QB#ASMEND", upper) > 0) break;
  }
  progress(count);
  const size_t end = out.size();
  out.push_back("    END");
  note(end, -1, false);
  return out;
}

bool Rewrite_assembler_file(const Assembler_services& services) {
  std::string bytes;
  if (!plat::ReadFileBytes(State.Assembler_source_path, bytes)) return false;
  const std::vector<std::string> out = Rewritten_source(plat::SplitLines(bytes), services, nullptr);
  // Written whole or not at all: a failure leaves the first assembly's file as it was.
  return Write_work_file(State.Assembler_source_path, plat::JoinLinesCrLf(out));
}

bool Optimise_after_assembly(const Assembler_services& services) {
  State.Listing_path = plat::ChangeFileExt(State.Assembler_source_path, ".lst");
  if (!Read_listing_symbol_table()) {
    Clear_listing_labels();
    Fail_after_first_assembly("Cannot read the symbol table of the assembler listing " + State.Listing_path);
    return false;
  }
  if (!Read_listing_code_lines()) {
    Clear_listing_labels();
    Fail_after_first_assembly("Cannot read the code lines of the assembler listing " + State.Listing_path);
    return false;
  }
  if (!Rewrite_assembler_file(services)) {
    Clear_listing_labels();
    State.Listing_lines.clear();
    Fail_after_first_assembly("Cannot rewrite the assembler file " + State.Assembler_source_path);
    return false;
  }
  Clear_listing_labels();
  State.Listing_lines.clear();
  // The first run's error file and image must not stand in for the second run's.
  plat::DeleteFile(plat::ChangeFileExt(State.Assembler_source_path, ".err"));
  plat::DeleteFile(plat::ChangeFileExt(State.Assembler_source_path, ".hex"));
  if (!services.Run_assembler || !services.Run_assembler()) return false;
  Clean_listing_file();
  return true;
}

Assembler_services Assembler_services_of_driver() {
  Assembler_services services;
  services.Run_assembler = [] { return Run_assembler(); };
  services.Set_progress_maximum = [](int32_t maximum) { Qb_message().Set_maximum(maximum); };
  services.Progress = [](int32_t phase, int32_t position) { Qb_message().Send_progress(phase, position); };
  services.Outcome = [](int32_t outcome) { Qb_message().Send_outcome(outcome); };
  return services;
}

bool Optimise_after_assembly() {
  return Optimise_after_assembly(Assembler_services_of_driver());
}

}  // namespace b8
