// The COFF records on their own: each item read back from the bytes it wrote gives the same
// fields in both layouts (so no field is written at one offset and read at another), each fills
// exactly its entry size, and the dump lines of every class.
#include "compiler/codegen/cCOFFItems.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using cv::TCOFFLayout;
using Lines = std::vector<std::string>;

template <class T>
T RoundTrip(const T& item, TCOFFLayout layout) {
  cv::TCOFFBytes out;
  item.Write(out, layout);
  EXPECT_EQ(out.bytes.size(), cv::COFFSymbolSize(layout));
  T back;
  cv::TCOFFReadBytes in(out.bytes, 0);
  back.Read(in, layout);
  EXPECT_EQ(in.Position(), cv::COFFSymbolSize(layout));
  return back;
}

TEST(COFFItems, EveryItemReadsBackWhatItWrote) {
  for (TCOFFLayout layout : {TCOFFLayout::PIC18, TCOFFLayout::PIC16Bit}) {
    SCOPED_TRACE(layout == TCOFFLayout::PIC18 ? "PIC18" : "16-bit");
    cv::TSymEntry s;
    s.nameText = s.name.text = "COUNTER";
    s.value = 0x12345678;
    s.section = -2;
    s.type = 0x1234;
    s.storageClass = 103;
    s.auxCount = 1;
    const cv::TSymEntry s2 = RoundTrip(s, layout);
    EXPECT_EQ(s2.nameText, "COUNTER");
    EXPECT_EQ(s2.value, s.value);
    EXPECT_EQ(s2.section, -2);
    EXPECT_EQ(s2.type, 0x1234u);
    EXPECT_EQ(s2.storageClass, 103);
    EXPECT_EQ(s2.auxCount, 1);
    cv::TSymEntry longName;
    longName.name.offset = 0x44;  // in the string table
    const cv::TSymEntry l2 = RoundTrip(longName, layout);
    EXPECT_EQ(l2.name.offset, 0x44u);
    EXPECT_TRUE(l2.nameText.empty());

    cv::TAuxFunc f;
    f.tagIndex = 1;
    f.size = 2;
    f.lineOffset = 3;
    f.endIndex = 4;
    f.activeSection = 5;
    const cv::TAuxFunc f2 = RoundTrip(f, layout);
    EXPECT_EQ(f2.tagIndex, 1u);
    EXPECT_EQ(f2.size, 2u);
    EXPECT_EQ(f2.lineOffset, 3u);
    EXPECT_EQ(f2.endIndex, 4u);
    EXPECT_EQ(f2.activeSection, 5);

    cv::TAuxArray a;
    a.tagIndex = 7;
    a.line = 8;
    a.size = 9;
    a.dimensions[0] = 10;
    a.dimensions[3] = 13;
    const cv::TAuxArray a2 = RoundTrip(a, layout);
    EXPECT_EQ(a2.tagIndex, 7u);
    EXPECT_EQ(a2.line, 8);
    EXPECT_EQ(a2.size, 9);
    EXPECT_EQ(a2.dimensions[0], 10);
    EXPECT_EQ(a2.dimensions[3], 13);

    cv::TAuxBegin b;
    b.line = 70000 & 0xFFFF;
    b.endIndex = 99;
    const cv::TAuxBegin b2 = RoundTrip(b, layout);
    EXPECT_EQ(b2.line, 70000 & 0xFFFF);
    EXPECT_EQ(b2.endIndex, 99u);

    cv::TAuxStruct st;
    st.size = 6;
    st.endIndex = 12;
    const cv::TAuxStruct st2 = RoundTrip(st, layout);
    EXPECT_EQ(st2.size, 6);
    EXPECT_EQ(st2.endIndex, 12u);

    cv::TAuxSourceFile file;
    file.offset = 0x30;
    EXPECT_EQ(RoundTrip(file, layout).offset, 0x30u);
    cv::TAuxVar v;
    v.tagIndex = 3;
    v.size = 4;
    EXPECT_EQ(RoundTrip(v, layout).size, 4);
    cv::TAuxEnd e;
    e.line = 17;
    EXPECT_EQ(RoundTrip(e, layout).line, 17);
    cv::TAuxBitField bit;
    bit.size = 1;
    EXPECT_EQ(RoundTrip(bit, layout).size, 1);
  }
}

TEST(COFFItems, DumpLines) {
  cv::TSymEntry s;
  s.nameText = "FLAG";
  s.value = 0x121;
  s.section = 1;
  s.type = 12;
  s.storageClass = 2;
  cv::TAuxSourceFile file;
  file.path = "/src/main.bas";
  file.offset = 4;
  cv::TAuxFunc f;
  f.lineOffset = 0x54;
  f.endIndex = 7;
  cv::TAuxStructEnd eos;
  eos.tagIndex = 3;
  eos.size = 6;
  const struct {
    const cv::TCOFFSym* item;
    TCOFFLayout layout;
    const char* line;
  } cases[] = {
      {&s, TCOFFLayout::PIC18,
       "SYMBOL : FLAG, n_value=0x00000121, n_scnum=1, n_type=0x000C, n_sclass=2, n_numaux=0"},
      {&file, TCOFFLayout::PIC18, "AUX FILE : /src/main.bas, x_incline=0, x_flags=0x00"},
      {&file, TCOFFLayout::PIC16Bit, "AUX FILE : /src/main.bas, x_zeroes=0x00000000, x_offset=0x00000004"},
      {&f, TCOFFLayout::PIC18,
       "AUX FUNC : x_tagndx=0, x_size=0, x_lnnoptr=00000054, x_endndx=7, x_actscnum=0"},
      {&eos, TCOFFLayout::PIC18, "AUX EOS : x_tagndx=3, x_size=6"},
  };
  for (const auto& c : cases) {
    Lines lines;
    c.item->Dump(lines, c.layout);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.line);
  }
}

}  // namespace
