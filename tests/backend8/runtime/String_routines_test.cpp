// The program-memory string routines run in the simulator: copies into RAM (one after the other
// appending, the empty string, the terminating zero not stored, the pointers left behind, cut to
// the destination's room), the string store on its own, and the
// RAM-against-program and program-against-program comparisons over a table of string pairs,
// checked against the host's string comparison. The program-memory select lines of the second
// entries are checked in the written text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/runtime/Library_18.h"
#include "backend8/runtime/Runtime_library.h"
#include "support/Backend8Setup.h"
#include "support/Runtime_harness.h"

namespace {

using b8::Routine;
using b8::State;
using cvtest::Hex;
using cvtest::Save;
using Lines = std::vector<std::string>;

// A zero-terminated string in program memory under a label (the caller branches over it).
void Program_string(Lines& c, const std::string& label, const std::string& text) {
  std::string db = "    DB ";
  for (unsigned char ch : text) db += std::to_string(ch) + ",";
  db += "0";
  c.push_back(label);
  c.push_back(db);
}

// A zero-terminated string in RAM, written by the caller.
void Ram_string(Lines& c, uint32_t address, const std::string& text) {
  c.push_back("    lfsr 0, " + Hex(address));
  for (unsigned char ch : text) {
    c.push_back("    movlw " + std::to_string(ch));
    c.push_back("    movwf POSTINC0,0");
  }
  c.push_back("    clrf INDF0,0");
}

void Table_pointer(Lines& c, const std::string& label) {
  c.push_back("    movlw (" + label + " & 255)");
  c.push_back("    movwf TBLPTRL,0");
  c.push_back("    movlw ((" + label + " >> 8) & 255)");
  c.push_back("    movwf TBLPTRH,0");
}

// The destination's counter of characters it may still take (QB_SV0H:QB_SV0).
void Room(Lines& c, uint32_t characters) {
  cvtest::Load_value(c, "QB_SV0", characters, 2);
}

class StringRoutines : public cvtest::Runtime_test {};

TEST_F(StringRoutines, LoadCopiesUpToTheZeroAndAppends) {
  b8::Request_routine(Routine::QB_LOAD_MEMSTR);
  Lines c = {"    bra QB_T_MAIN"};
  Program_string(c, "S_AB", "AB");
  Program_string(c, "S_EMPTY", "");
  Program_string(c, "S_HELLO", "Hello");
  Program_string(c, "S_WORLD", ", world!");
  c.push_back("QB_T_MAIN");
  // Destinations pre-set to 0xEE, so a stored zero would show.
  c.insert(c.end(), {"    lfsr 0, 0x200", "    movlw 0xEE", "QB_T_FILL", "    movwf POSTINC0,0",
                     "    btfss FSR0H,0,0", "    bra QB_T_FILL"});
  // 1: "AB" into 0x200; the pointers after the call.
  Room(c, 100);
  c.push_back("    lfsr 0, 0x200");
  Table_pointer(c, "S_AB");
  c.push_back("    setf TBLPTRU,0");  // the main entry clears it
  c.push_back("    call QB_LOAD_MEMSTR");
  c.insert(c.end(), {Save("WREG", 0x100), Save("STATUS", 0x101), Save("FSR0L", 0x102), Save("FSR0H", 0x103),
                     Save("TBLPTRL", 0x104), Save("TBLPTRH", 0x105), Save("TBLPTRU", 0x106)});
  // 2: the empty string into 0x210 stores nothing.
  Room(c, 100);
  c.push_back("    lfsr 0, 0x210");
  Table_pointer(c, "S_EMPTY");
  c.push_back("    call QB_LOAD_MEMSTR");
  c.insert(c.end(), {Save("FSR0L", 0x108), Save("TBLPTRL", 0x109), Save("TBLPTRH", 0x10A)});
  // 3: two calls in a row append; the second through the entry that keeps TBLPTRU.
  Room(c, 100);
  c.push_back("    lfsr 0, 0x220");
  Table_pointer(c, "S_HELLO");
  c.push_back("    call QB_LOAD_MEMSTR");
  Table_pointer(c, "S_WORLD");
  c.push_back("    call QB_LOAD_MEMSTRL");
  c.push_back("    clrf INDF0,0");  // the caller closes the string
  c.insert(c.end(), {Save("FSR0L", 0x10C)});
  // 4: room for 7 characters over both calls: "Hello" and ", " are stored, the rest read and
  // dropped; the counter ends at 0 and FSR0 on the byte after the seventh.
  Room(c, 7);
  c.push_back("    lfsr 0, 0x240");
  Table_pointer(c, "S_HELLO");
  c.push_back("    call QB_LOAD_MEMSTR");
  Table_pointer(c, "S_WORLD");
  c.push_back("    call QB_LOAD_MEMSTRL");
  c.insert(c.end(), {Save("FSR0L", 0x10D), Save("QB_SV0", 0x10E), Save("QB_SV0H", 0x10F),
                     Save("TBLPTRL", 0x110), Save("TBLPTRH", 0x111)});
  // 5: no room at all stores nothing.
  Room(c, 0);
  c.push_back("    lfsr 0, 0x250");
  Table_pointer(c, "S_AB");
  c.push_back("    call QB_LOAD_MEMSTR");
  c.insert(c.end(), {Save("FSR0L", 0x112)});

  cvtest::Runtime_run r = Run(c);
  ASSERT_TRUE(r.finished) << r.messages;
  uint32_t ab = r.symbols["S_AB"], empty = r.symbols["S_EMPTY"];
  EXPECT_EQ(r.At(0x200), 'A');
  EXPECT_EQ(r.At(0x201), 'B');
  EXPECT_EQ(r.At(0x202), 0xEE) << "the terminating zero is not stored";
  EXPECT_EQ(r.At(0x100), 0) << "W";
  EXPECT_EQ(r.At(0x101) & 4, 4) << "zero flag";
  EXPECT_EQ(r.Value(0x102, 2), 0x202u) << "FSR0 behind the last character";
  EXPECT_EQ(r.Value(0x104, 2), ab + 3) << "table pointer behind the zero";
  EXPECT_EQ(r.At(0x106), 0) << "TBLPTRU cleared";
  EXPECT_EQ(r.At(0x210), 0xEE) << "empty string";
  EXPECT_EQ(r.At(0x108), 0x10) << "FSR0 unchanged";
  EXPECT_EQ(r.Value(0x109, 2), empty + 1);
  std::string joined;
  for (uint32_t a = 0x220; r.At(a) != 0 && a < 0x240; ++a) joined += static_cast<char>(r.At(a));
  EXPECT_EQ(joined, "Hello, world!");
  EXPECT_EQ(r.At(0x10C), 0x20 + 13);
  std::string cut;
  for (uint32_t a = 0x240; a < 0x250; ++a) cut += static_cast<char>(r.At(a));
  EXPECT_EQ(cut, std::string("Hello, ") + std::string(9, '\xEE')) << "cut to the room";
  EXPECT_EQ(r.At(0x10D), 0x47) << "FSR0 behind the seventh character";
  EXPECT_EQ(r.Value(0x10E, 2), 0u) << "no room left";
  EXPECT_EQ(r.Value(0x110, 2), r.symbols["S_WORLD"] + 9) << "the dropped characters were read to the zero";
  EXPECT_EQ(r.At(0x250), 0xEE) << "nothing stored without room";
  EXPECT_EQ(r.At(0x112), 0x50) << "FSR0 unchanged without room";
}

// The store alone: W through POSTINC0 while the counter is above 0, across the counter's high
// byte (0x100 characters left), and nothing once it is 0.
TEST_F(StringRoutines, StoreKeepsToTheRoomAcrossItsHighByte) {
  b8::Request_routine(Routine::QB_STR_PUT);
  Lines c = {"    lfsr 0, 0x300"};
  Room(c, 0x100);
  c.insert(c.end(), {"    movlw 0x41", "    call QB_STR_PUT", Save("QB_SV0", 0x100), Save("QB_SV0H", 0x101)});
  Room(c, 1);
  c.insert(c.end(),
           {"    movlw 0x42", "    call QB_STR_PUT", "    movlw 0x43", "    call QB_STR_PUT",
            Save("QB_SV0", 0x102), Save("QB_SV0H", 0x103), Save("FSR0L", 0x104), Save("WREG", 0x105)});
  cvtest::Runtime_run r = Run(c);
  ASSERT_TRUE(r.finished) << r.messages;
  EXPECT_EQ(r.Value(0x100, 2), 0xFFu) << "the borrow into the high byte";
  EXPECT_EQ(r.At(0x300), 0x41);
  EXPECT_EQ(r.At(0x301), 0x42);
  EXPECT_EQ(r.At(0x302), 0) << "the third character found no room";
  EXPECT_EQ(r.Value(0x102, 2), 0u) << "the counter stays at 0";
  EXPECT_EQ(r.At(0x104), 0x02);
  EXPECT_EQ(r.At(0x105), 0x43) << "W kept";
}

struct Pair {
  std::string first;
  std::string second;
};

const Pair kPairs[] = {
    {"AB", "AB"},
    {"AB", "ABC"},
    {"ABC", "AB"},
    {"", ""},
    {"", "A"},
    {"A", ""},
    {"Hello", "Help"},
    {"a", "A"},
    {"\xFF", "\x01"},
    {"\x01", "\xFF"},
    {"same text", "same text"},
    {"XAB", "YAB"},
    {"ABX", "ABY"},
};

// The zero flag must be set exactly for equal strings.
TEST_F(StringRoutines, RamAgainstProgramStringSetsZeroWhenEqual) {
  b8::Request_routine(Routine::QB_PGMRAM_CMP);
  Lines c = {"    bra QB_T_MAIN"};
  int i = 0;
  for (const Pair& p : kPairs) Program_string(c, "S_P" + std::to_string(i++), p.second);
  c.push_back("QB_T_MAIN");
  i = 0;
  for (const Pair& p : kPairs) {
    uint32_t ram = 0x200 + 0x20 * static_cast<uint32_t>(i);
    Ram_string(c, ram, p.first);
    c.push_back("    lfsr 0, " + Hex(ram));
    Table_pointer(c, "S_P" + std::to_string(i));
    // Half the cases through the entry that keeps TBLPTRU, which is 0 here.
    c.push_back(i % 2 ? "    call QB_PGMRAM_CMPL" : "    call QB_PGMRAM_CMP");
    c.push_back(Save("STATUS", 0x100 + 2 * static_cast<uint32_t>(i)));
    c.push_back(Save("WREG", 0x101 + 2 * static_cast<uint32_t>(i)));
    ++i;
  }
  cvtest::Runtime_run r = Run(c);
  ASSERT_TRUE(r.finished) << r.messages;
  i = 0;
  for (const Pair& p : kPairs) {
    bool equal = p.first == p.second;
    uint32_t at = 0x100 + 2 * static_cast<uint32_t>(i++);
    EXPECT_EQ((r.At(at) >> 2) & 1, equal ? 1 : 0) << "'" << p.first << "' against '" << p.second << "'";
    // W: program character minus RAM character of the first pair that differs.
    size_t k = 0;
    while (k < p.first.size() && k < p.second.size() && p.first[k] == p.second[k]) ++k;
    uint8_t pc = k < p.second.size() ? static_cast<uint8_t>(p.second[k]) : 0;
    uint8_t rc = k < p.first.size() ? static_cast<uint8_t>(p.first[k]) : 0;
    EXPECT_EQ(r.At(at + 1), static_cast<uint8_t>(pc - rc))
        << "W, '" << p.first << "' against '" << p.second << "'";
  }
}

TEST_F(StringRoutines, TwoProgramStringsSetZeroWhenEqual) {
  b8::Request_routine(Routine::QB_PGMPGM_CMP);
  Lines c = {"    bra QB_T_MAIN"};
  int i = 0;
  for (const Pair& p : kPairs) {
    Program_string(c, "S_A" + std::to_string(i), p.first);
    Program_string(c, "S_B" + std::to_string(i), p.second);
    ++i;
  }
  c.push_back("QB_T_MAIN");
  i = 0;
  for (size_t k = 0; k < std::size(kPairs); ++k) {
    std::string n = std::to_string(i);
    Table_pointer(c, "S_A" + n);
    c.push_back("    movlw ((S_B" + n + " >> 8) & 255)");
    c.push_back("    movwf FSR1H,0");
    c.push_back("    movlw (S_B" + n + " & 255)");
    c.push_back("    call QB_PGMPGM_CMP");
    c.push_back(Save("STATUS", 0x100 + static_cast<uint32_t>(i)));
    ++i;
  }
  cvtest::Runtime_run r = Run(c);
  ASSERT_TRUE(r.finished) << r.messages;
  i = 0;
  for (const Pair& p : kPairs) {
    EXPECT_EQ((r.At(0x100 + static_cast<uint32_t>(i++)) >> 2) & 1, p.first == p.second ? 1 : 0)
        << "'" << p.first << "' against '" << p.second << "'";
  }
}

// --- The program-memory select lines of the second entries ---

Lines Text_after(const Lines& all, const std::string& label, size_t count) {
  auto it = std::find(all.begin(), all.end(), label);
  if (it == all.end()) return {};
  return Lines(it + 1,
               it + 1 + static_cast<long>(std::min<size_t>(count, static_cast<size_t>(all.end() - it - 1))));
}

struct SelectCase {
  const char* what;
  bool eecon1_known;
  uint32_t eeprom_size;
  bool written;
};

class ProgramMemorySelect : public ::testing::TestWithParam<SelectCase> {};

TEST_P(ProgramMemorySelect, WrittenOnlyWithEepromAndEecon1) {
  const SelectCase& k = GetParam();
  cvtest::Reset_backend8_state();
  b8::Clear_routine_texts();
  b8::Register_runtime_library();
  if (k.eecon1_known) cvtest::Reg("EECON1", 0xFA6);
  State.EEPROM_size = k.eeprom_size;
  b8::Request_routine(Routine::QB_LOAD_MEMSTR);
  b8::Request_routine(Routine::QB_PGMRAM_CMP);
  Lines all = b8::Build_assembler_front();
  const Lines select = {"    clrf 4006,0", "    bsf 4006,EEPGD,0"};
  for (const char* entry : {"QB_LOAD_MEMSTRL", "QB_PGMRAM_CMPL"}) {
    Lines after = Text_after(all, entry, 2);
    if (k.written) {
      EXPECT_EQ(after, select) << k.what << ", " << entry;
    } else {
      ASSERT_EQ(after.size(), 2u);
      EXPECT_NE(after[0], select[0]) << k.what << ", " << entry;
      EXPECT_EQ(after[0].find("4006"), std::string::npos) << k.what << ", " << entry;
    }
  }
  // The loop follows at once without them.
  EXPECT_EQ(Text_after(all, "QB_LOAD_MEMSTRL", k.written ? 3 : 1).back(), "    tblrd*+") << k.what;
}

const SelectCase kSelectCases[] = {
    {"EEPROM and EECON1", true, 256, true},
    {"no EEPROM", true, 0, false},
    {"EECON1 not in the device file", false, 1024, false},
};
INSTANTIATE_TEST_SUITE_P(Table, ProgramMemorySelect, ::testing::ValuesIn(kSelectCases));

}  // namespace
