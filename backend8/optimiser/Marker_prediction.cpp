// One assembly where the two-run way needs two (see Marker_prediction.h).
#include "backend8/optimiser/Marker_prediction.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>
#include <vector>

#include "backend8/driver/Assembler_run.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Listing_reader.h"
#include "backend8/driver/Source_marks.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace b8 {

namespace {

constexpr size_t kLineNumberColumn = 22;
constexpr size_t kLineNumberDigits = 5;

// Words of a line in capitals: the label (text from the first column), the mnemonic or directive
// and its operands, up to a comment.
struct Line_words {
  std::string label;
  std::string word;
  std::string operands;
};

// Every word is a stretch of the line, so each is found by its bounds and taken in one piece
// (the prediction splits every line of the program twice).
Line_words Split_line(std::string_view line) {
  Line_words w;
  size_t i = 0;
  const auto blank = [&](size_t k) { return line[k] == ' ' || line[k] == '\t'; };
  if (!line.empty() && !blank(0) && line[0] != ';' && line.rfind("NOP;", 0) != 0) {
    while (i < line.size() && !blank(i) && line[i] != ';' && line[i] != ':') ++i;
    w.label.assign(line.substr(0, i));
    if (i < line.size() && line[i] == ':') ++i;
  }
  while (i < line.size() && blank(i)) ++i;
  if (line.substr(i).rfind("NOP;", 0) == 0) {
    w.word = "NOP;";
    return w;
  }
  const size_t word_start = i;
  while (i < line.size() && !blank(i) && line[i] != ';') ++i;
  w.word.assign(line.substr(word_start, i - word_start));
  while (i < line.size() && blank(i)) ++i;
  // The operands up to a comment outside quotes (an escaped character inside quotes is kept
  // with its backslash), without the blanks and controls at either end.
  size_t first = i;
  char quote = 0;
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (quote == 0 && c == ';') break;
    if (quote != 0 && c == '\\' && i + 1 < line.size()) {
      ++i;
      continue;
    }
    if (c == '\'' || c == '"') quote = quote == 0 ? c : (quote == c ? 0 : quote);
  }
  size_t last = i;
  while (first < last && static_cast<unsigned char>(line[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(line[last - 1]) <= ' ') --last;
  w.operands.assign(line.substr(first, last - first));
  return w;
}

// The value of a plain number: decimal, 0x.. or H'..'; -1 for anything else.
int64_t Literal_value(std::string_view text) {
  std::string t = plat::UpperAscii(plat::Trim(text));
  int base = 10;
  if (t.rfind("0X", 0) == 0) {
    base = 16;
    t = t.substr(2);
  } else if (t.size() > 3 && t.rfind("H'", 0) == 0 && t.back() == '\'') {
    base = 16;
    t = t.substr(2, t.size() - 3);
  }
  if (t.empty() || t.size() > 12) return -1;
  int64_t v = 0;
  for (char c : t) {
    int d = c >= '0' && c <= '9' ? c - '0' : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99);
    if (d >= base) return -1;
    v = v * base + d;
  }
  return v;
}

// The operands of a data directive, split at commas outside quotes.
std::vector<std::string> Data_items(std::string_view operands) {
  std::vector<std::string> items(1);
  char quote = 0;
  for (size_t i = 0; i < operands.size(); ++i) {
    const char c = operands[i];
    if (quote != 0 && c == '\\' && i + 1 < operands.size()) {
      items.back() += c;
      items.back() += operands[++i];
      continue;
    }
    if (c == '\'' || c == '"') quote = quote == 0 ? c : (quote == c ? 0 : quote);
    if (quote == 0 && c == ',') {
      items.emplace_back();
      continue;
    }
    items.back() += c;
  }
  return items;
}

// Characters of a quoted text (an escape is one), or -1 when the item is no text.
int64_t Text_length(std::string_view item) {
  const std::string t = plat::Trim(item);
  if (t.size() < 2 || (t[0] != '"' && t[0] != '\'') || t.back() != t[0]) return -1;
  int64_t n = 0;
  for (size_t i = 1; i + 1 < t.size(); ++i, ++n) {
    if (t[i] == '\\') ++i;
  }
  return n;
}

int64_t Even(int64_t bytes) {
  return bytes + (bytes & 1);
}

bool Is_directive(std::string_view w) {
  static constexpr std::string_view kWords[] = {
      "EQU",      "SET",        "CBLOCK",   "ENDC",     "PROCESSOR", "LIST",     "NOLIST",
      "RADIX",    "ERRORLEVEL", "EXPAND",   "NOEXPAND", "CONFIG",    "END",      "__CONFIG",
      "__IDLOCS", "__MAXRAM",   "__BADRAM", "#DEFINE",  "#UNDEFINE", "#INCLUDE", "INCLUDE",
      "IF",       "IFDEF",      "IFNDEF",   "ELSE",     "ENDIF",     "MACRO",    "ENDM",
      "LOCAL",    "MESSG",      "TITLE",    "SUBTITLE", "PAGE",      "SPACE",    "CONSTANT",
      "VARIABLE", "WHILE",      "ENDW",     "EXITM",    "ERROR",     "=",        "ORG"};
  for (const std::string_view k : kWords) {
    if (w == k) return true;
  }
  return false;
}

// A line of the assembler listing, as far as the address bookkeeping needs it.
struct Listed_line {
  int64_t address = -1;  // the location counter the listing shows, -1 for none
  int64_t bytes = 0;     // object code, its continuation and macro lines included
};

// The listing's numbered lines by source line number (1-based); false when the listing cannot
// vouch for the addresses: a line number out of order, or an address no ORG explains.
bool Read_listed_lines(const std::vector<std::string>& listing, const std::vector<std::string>& source,
                       std::vector<Listed_line>& out) {
  const size_t source_lines = source.size();
  out.assign(source_lines + 2, Listed_line{});
  int64_t counter = 0;
  size_t last = 0;
  size_t resume = 0;  // inside an included file: the number of the source line after the include
  for (const std::string& line : listing) {
    if (line.rfind("SYMBOL TABLE", 0) == 0) break;
    const int64_t address = Listing_line_address(line);
    size_t number = 0;
    // The line number ends in column 27; a number of more than five digits takes the columns
    // after it, and the source text moves on with it.
    bool numbered = false;
    size_t text_column = 28;
    if (line.size() > kLineNumberColumn + kLineNumberDigits &&
        (address >= 0 || Is_object_continuation(line.substr(0, kLineNumberColumn)))) {
      size_t k = kLineNumberColumn;
      while (k < kLineNumberColumn + kLineNumberDigits - 1 && line[k] == ' ') ++k;
      const size_t start = k;
      while (k < line.size() && line[k] >= '0' && line[k] <= '9') ++k;
      numbered = k > start && k >= kLineNumberColumn + kLineNumberDigits &&
                 (k == line.size() || line[k] == ' ') && k - start <= 9;
      if (numbered) {
        number = std::stoul(line.substr(start, k - start));
        text_column = k + 1;
      }
    }
    std::string first, second;
    const std::string_view text =
        line.size() > text_column ? std::string_view(line).substr(text_column) : std::string_view();
    if (numbered && resume != 0) {
      // An included file's lines carry its own numbers; the program's come back with the line
      // after the include, which the text must show too.
      if (number == resume && plat::TrimRight(std::string(text)) == plat::TrimRight(source[number - 1])) {
        resume = 0;
      } else {
        if (address >= 0) return false;  // code from an included file
        continue;
      }
    }
    if (numbered) {
      if (number <= last || number > source_lines) return false;
      last = number;
      Source_words(text, first, second);
      if ((first == "#INCLUDE" || first == "INCLUDE") && number < source_lines) resume = number + 1;
    } else if (resume != 0) {
      if (address >= 0 || Is_object_continuation(line)) return false;
      continue;
    }
    if (address >= 0) {
      const bool org = numbered && (Is_org(first) || Is_org(second));
      const bool leaves = numbered && (Leaves_counter(first) || Leaves_counter(second));
      const int64_t bytes = Listing_object_bytes(line);
      if (org) {
        counter = address;
      } else if (!leaves) {
        if (address != counter) return false;  // code the listing does not show
        counter = address + bytes;
      }
      if (numbered) {
        out[number].address = address;
        out[number].bytes = leaves ? 0 : bytes;
      } else if (!leaves && last > 0) {
        out[last].bytes += bytes;  // a macro's expansion belongs to its call
      }
    } else if (!numbered && Is_object_continuation(line)) {
      const int64_t bytes = Listing_object_bytes(line);
      counter += bytes;
      if (last > 0) out[last].bytes += bytes;
    }
  }
  return true;
}

// How a line of the working file stands in its listing: without an address (a comment, a
// directive, a macro's definition or call), with an address only (a label), or with object code.
enum Shown : char { kNoAddress, kAddress, kCode };

// Which working-file lines the reader's listing keeps (Read_listing_code_lines): a line without
// words or comment, a LIST or NOLIST line is left out; the line holding "QB#ASMEND" is the last.
// It depends on the text only, so both listings of one run share it.
enum Kept : char { kLeftOut, kKept, kLast };

std::vector<char> Kept_lines(const std::vector<std::string>& upper) {
  std::vector<char> kept(upper.size(), kLeftOut);
  std::string first, second;
  for (size_t j = 0; j < upper.size(); ++j) {
    const std::string& u = upper[j];
    Source_words(u, first, second);
    if (first.empty() && u.find(';') == std::string::npos) continue;
    // The listing line is the text behind a head of kHeadWidth columns without a word of its own,
    // so a word stands kHeadWidth columns further on there.
    if (Find_word_in_line("QB#ASMEND", u) > 0) {
      kept[j] = kLast;
      break;
    }
    const size_t list = Find_word_in_line("LIST", u);
    const size_t nolist = Find_word_in_line("NOLIST", u);
    constexpr size_t kHeadWidth = 28;
    if ((list > 0 && list + kHeadWidth <= 32) || (nolist > 0 && nolist + kHeadWidth <= 32)) continue;
    kept[j] = kKept;
  }
  return kept;
}

// Six capital hex digits of an address.
void Put_address(char* at, int64_t address) {
  static const char kDigits[] = "0123456789ABCDEF";
  uint64_t v = static_cast<uint64_t>(address < 0 ? 0 : (address & 0xFFFFFF));
  for (int k = 5; k >= 0; --k, v >>= 4) at[k] = kDigits[v & 15];
}

// A listing of the working file as the reader would have read it from an assembly of that file:
// each line's address and whether it holds code, its source text in capitals, up to the line
// holding "QB#ASMEND". The head of a line is "AAAAAA OOOO           NNNNN ": the address (blank
// without one), "0000" for object code, the line number modulo 100000.
void Set_working_listing(const std::vector<std::string>& upper, const std::vector<char>& kept,
                         const std::vector<int64_t>& address, const std::vector<char>& shown) {
  State.Listing_lines.clear();
  State.Listing_lines.reserve(upper.size());
  for (size_t j = 0; j < upper.size(); ++j) {
    if (kept[j] == kLeftOut) continue;
    char head[29] = "                            ";
    if (shown[j] != kNoAddress) Put_address(head, address[j]);
    if (shown[j] == kCode) std::memcpy(head + 7, "0000", 4);
    size_t number = (j + 1) % 100000;
    for (int k = 26; k >= 22; --k, number /= 10) {
      head[k] = static_cast<char>('0' + number % 10);
      if (number < 10) break;
    }
    std::string line;
    line.reserve(28 + upper[j].size());
    line.append(head, 28).append(upper[j]);
    State.Listing_lines.push_back(std::move(line));
    if (kept[j] == kLast) break;
  }
}

void Set_label(const std::string& name, int64_t value) {
  State.Listing_label_index[name] = value;
}

void Clear_listing_state() {
  Clear_listing_labels();
  State.Listing_lines.clear();
}

}  // namespace

namespace {

int64_t Estimated_bytes(const Line_words& words, int64_t& org) {
  // The word as a view: each comparison below then tests the length before any byte.
  struct {
    std::string_view word;
    const std::string& operands;
  } w{words.word, words.operands};
  org = -1;
  if (w.word.empty()) return 0;
  if (w.word == "NOP;") return 2;
  if (w.word == "ORG") {
    org = Literal_value(w.operands);
    return 0;
  }
  if (w.word == "DB" || w.word == "DE" || w.word == "DATA" || w.word == "DW") {
    int64_t n = 0;
    for (const std::string& item : Data_items(w.operands)) {
      const int64_t text = Text_length(item);
      if (w.word == "DW") {
        n += 2;
      } else if (w.word == "DATA") {
        n += text >= 0 ? Even(text) : 2;
      } else {
        n += text >= 0 ? text : 1;
      }
    }
    return w.word == "DE" ? n : Even(n);
  }
  if (w.word == "FILL" || w.word == "RES") {
    const std::vector<std::string> items = Data_items(w.operands);
    const int64_t n = Literal_value(items.back());
    return n > 0 ? n : 0;
  }
  if (Is_directive(w.word)) return 0;
  if (w.word == "GOTO" || w.word == "CALL" || w.word == "MOVFF" || w.word == "LFSR" || w.word == "MOVSF" ||
      w.word == "MOVSS")
    return 4;
  if (w.word == "MOVFFL") return 6;
  return 2;
}

}  // namespace

int64_t Estimated_line_bytes(const std::string& upper_line, int64_t& org) {
  return Estimated_bytes(Split_line(upper_line), org);
}

bool Assemble_with_predicted_markers(const Assembler_services& services) {
  const std::string path = State.Assembler_source_path;
  std::string nop_text;
  if (!plat::ReadFileBytes(path, nop_text)) return false;
  const std::vector<std::string> source = plat::SplitLines(nop_text);
  const size_t n = source.size();
  std::vector<std::string> upper(n);
  for (size_t j = 0; j < n; ++j) upper[j] = Upper_code_text(source[j]);

  // The estimate, and what keeps this way out: an ORG to no number, a NOLIST in the code.
  std::vector<int64_t> address(n, 0);
  std::vector<char> shown(n, kNoAddress);
  Clear_listing_state();
  State.Listing_labels.emplace_back();
  bool code_begun = false, in_macro = false;
  int64_t counter = 0;
  for (size_t j = 0; j < n; ++j) {
    const Line_words w = Split_line(upper[j]);
    if (w.word == "MACRO") in_macro = true;
    if (in_macro) {
      if (w.word == "ENDM") in_macro = false;
      address[j] = counter;
      continue;
    }
    int64_t org = -1;
    const int64_t b = Estimated_bytes(w, org);
    if (w.word == "ORG") {
      if (org < 0) return false;
      counter = org;
      code_begun = true;
    }
    if (w.word == "NOLIST" && code_begun) return false;
    address[j] = counter;
    shown[j] = b > 0 ? kCode : (!w.label.empty() && w.word.empty() ? kAddress : kNoAddress);
    if (!w.label.empty() && (w.word.empty() || b > 0 || w.word == "NOP;")) Set_label(w.label, counter);
    counter += b;
  }
  const std::vector<char> kept = Kept_lines(upper);
  Set_working_listing(upper, kept, address, shown);

  const std::vector<std::string> saved_messages = State.Message_list;
  const int32_t saved_errors = State.Error_count;
  const auto back_out = [&]() {
    Write_work_file(path, nop_text);
    State.Message_list = saved_messages;
    State.Error_count = saved_errors;
    Clear_listing_state();
    return false;
  };
  try {
    const Assembler_services quiet;
    std::vector<Rewrite_origin> origins;
    const std::vector<std::string> guess = Rewritten_source(source, quiet, &origins, &upper);
    if (State.Error_count != saved_errors) return back_out();
    const std::string guess_text = plat::JoinLinesCrLf(guess);
    if (!Write_work_file(path, guess_text)) return back_out();
    if (!services.Run_assembler || !services.Run_assembler()) return back_out();
    // A short form guessed for a target out of its reach is an error of this run only: the
    // addresses still hold, and the file resolved from them decides.
    const int guess_errors = Check_assembler_errors();
    if (guess_errors == 1) return back_out();

    // The true addresses of the NOP file from the listing of the resolved one.
    State.Listing_path = plat::ChangeFileExt(path, ".lst");
    const Listing_file* listing = Read_listing_lines(State.Listing_path);
    if (listing == nullptr) return back_out();
    std::vector<Listed_line> listed;
    if (!Read_listed_lines(listing->lines, guess, listed)) return back_out();
    std::vector<bool> placed(n, false);
    std::fill(shown.begin(), shown.end(), kNoAddress);
    std::vector<std::pair<std::string, int64_t>> labels;  // code labels of the resolved file
    int64_t nop_counter = 0;
    for (size_t i = 0; i < guess.size(); ++i) {
      const Listed_line& l = listed[i + 1];
      const Rewrite_origin& o = origins[i];
      // A line the rewrite copied is its working-file line, whose capitals are at hand.
      std::string made;
      const bool copied = !o.replacement && o.source_line >= 0;
      if (!copied) made = Upper_code_text(guess[i]);
      const std::string& upper_line = copied ? upper[static_cast<size_t>(o.source_line)] : made;
      std::string first, second;
      Source_words(upper_line, first, second);
      if (!o.replacement && (Is_org(first) || Is_org(second))) {
        if (l.address < 0) return back_out();
        nop_counter = l.address;
      }
      const int64_t here = nop_counter;
      if (o.replacement) {
        if (o.first) nop_counter += 2;
      } else if (!Leaves_counter(first) && !Leaves_counter(second)) {
        nop_counter += l.bytes;
      }
      if (o.source_line >= 0) {
        const size_t j = static_cast<size_t>(o.source_line);
        if (!placed[j]) address[j] = here;
        placed[j] = true;
        // What the listing of the NOP file would show: a marker is a one-word instruction; any
        // other line as it is listed here (a macro's call without its expansion).
        const char line_shown =
            o.replacement ? kCode : (l.address < 0 ? kNoAddress : (l.bytes > 0 ? kCode : kAddress));
        shown[j] = std::max(shown[j], line_shown);
      }
      const Line_words w = Split_line(upper_line);
      if (!w.label.empty() && l.address >= 0 && !o.replacement) labels.emplace_back(w.label, here);
    }
    // Lines the resolved file leaves out (the inline blocks' frame lines) stand where the next
    // line stands.
    int64_t next = nop_counter;
    for (size_t j = n; j-- > 0;) {
      if (placed[j]) {
        next = address[j];
      } else {
        address[j] = next;
      }
    }
    if (!Read_listing_symbol_table()) return back_out();
    for (const auto& [name, value] : labels) {
      const int64_t assembled = Find_label_address(name);
      if (assembled < 0) continue;
      Set_label(name, value);
    }
    Set_working_listing(upper, kept, address, shown);
    const std::vector<std::string> resolved = Rewritten_source(source, services, nullptr, &upper);
    if (State.Error_count != saved_errors) return back_out();
    Clear_listing_state();
    // The calling window hears the phases of the two-run way: the resolution, then an assembly
    // (the second run's own, or this one's, which is final when the forms hold). A way left
    // before this point has announced one assembly more than the two-run way.
    if (services.Outcome) services.Outcome(4);
    if (resolved != guess) {
      // The estimate chose another form somewhere: the resolved file is assembled again, as the
      // second run of the two-run way.
      if (!Write_work_file(path, plat::JoinLinesCrLf(resolved))) return back_out();
      if (!services.Run_assembler()) return back_out();
      if (Check_assembler_errors() != 0) return back_out();
    } else if (guess_errors != 0) {
      return back_out();  // errors of the program itself: the two-run way reports them
    } else if (services.Outcome) {
      services.Outcome(5);
    }
    Update_code_size();
    if (State.ROM_size > 0 &&
        static_cast<int64_t>(State.Code_size) >= static_cast<int64_t>(State.ROM_size) - 1)
      return back_out();  // the two-run way refuses it after its first run, with its own outputs
    Clean_listing_file();
    return true;
  } catch (const std::exception&) {
    return back_out();
  }
}

}  // namespace b8
