// The syntax lexer inside a real editor control (offscreen): the style of every byte and the fold
// level of every line agree with the editor core after the text is set and after edits that open
// and close long tokens, text with non-ASCII characters, the keyword display case done by
// per-letter styles while the stored text stays, switching definitions, and a screenshot in which
// reserved words, comments and strings are drawn in their own colours.
#include "ide/editor/qsci/TSyntaxLexer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "ide/editor/core/SynGCC.h"
#include "ide/editor/core/SynVB.h"
#include "ide/editor/qsci/TEditorViews.h"
#include "ide/editor/qsci/TSynMemo.h"
#include "support/OffscreenApp.h"
#include "support/TestPaths.h"

namespace {

using ide::TSynMemo;
using ide::TSyntaxLexer;
using Base = QsciScintillaBase;

const char* const kSample =
    "' Blink the LED\r\n"
    "Device = 18F25K22\r\n"
    "#define LED PORTB.0\r\n"
    "Dim count As Byte = &HFF\r\n"
    "Sub main()\r\n"
    "  Dim x As Integer = 12.5e3 + &B101 // half\r\n"
    "  s = \"caf\xE9 \x80\"\r\n"
    "  asm\r\n"
    "    movlw 1\r\n"
    "  end asm\r\n"
    "  /* block\r\n"
    "  comment */\r\n"
    "  DelayMS(100)\r\n"
    "End Sub\r\n";

class LexerInControl : public ::testing::Test {
 protected:
  void SetUp() override { cvtest::OffscreenApp(); }

  // Styles the whole text, then compares every byte's style with the core's tokens.
  static void ExpectStylesOfTheCore(TSynMemo& memo) {
    memo.SendScintilla(Base::SCI_COLOURISE, 0, -1);
    TSyntaxLexer& lexer = *memo.SyntaxLexer();
    const QString text = memo.text();
    const std::vector<int> map = ide::TLexerScanner(lexer.Definition()).StyleMap(text);
    long byte = 0;
    for (int i = 0; i < text.size(); ++i) {
      const int expected = TSyntaxLexer::StyleNumber(map[i]);
      const int got = static_cast<int>(memo.SendScintilla(Base::SCI_GETSTYLEAT, byte));
      const bool caseVariant = got == lexer.UpperCaseStyle(map[i]) || got == lexer.LowerCaseStyle(map[i]);
      ASSERT_TRUE(got == expected || caseVariant)
          << "character " << i << " '" << QString(text[i]).toStdString() << "': style " << got
          << ", expected " << expected;
      byte += QString(text[i]).toUtf8().size();
    }
    EXPECT_EQ(byte, memo.SendScintilla(Base::SCI_GETLENGTH));
  }

  static void ExpectFoldLevelsOfTheCore(TSynMemo& memo) {
    memo.SendScintilla(Base::SCI_COLOURISE, 0, -1);
    const ide::TLexerDefinition& d = memo.SyntaxLexer()->Definition();
    const QString text = memo.text();
    const auto folds = ide::FoldLevels(ide::FindFoldRanges(d, text, ide::TLexerScanner(d).Tokenise(text)),
                                       ide::TLineIndex(text));
    ASSERT_EQ(static_cast<long>(folds.size()), memo.SendScintilla(Base::SCI_GETLINECOUNT));
    for (size_t line = 0; line < folds.size(); ++line) {
      const long level = memo.SendScintilla(Base::SCI_GETFOLDLEVEL, line);
      EXPECT_EQ(level & Base::SC_FOLDLEVELNUMBERMASK, Base::SC_FOLDLEVELBASE + folds[line].level)
          << "line " << line;
      EXPECT_EQ((level & Base::SC_FOLDLEVELHEADERFLAG) != 0, folds[line].header) << "line " << line;
    }
  }

  static void Insert(TSynMemo& memo, int line, int index, const char* text) {
    memo.insertAt(ide::DecodeText(text), line, index);
  }

  // The style of the byte at a line and character column.
  static int StyleAt(TSynMemo& memo, int line, int column) {
    memo.SendScintilla(Base::SCI_COLOURISE, 0, -1);
    return static_cast<int>(
        memo.SendScintilla(Base::SCI_GETSTYLEAT, memo.positionFromLineIndex(line, column)));
  }
};

TEST_F(LexerInControl, StylesAndFoldsOfTheSample) {
  TSynMemo memo;
  memo.SetTextBytes(kSample);
  ExpectStylesOfTheCore(memo);
  ExpectFoldLevelsOfTheCore(memo);
  EXPECT_TRUE(memo.SendScintilla(Base::SCI_GETFOLDLEVEL, 4) & Base::SC_FOLDLEVELHEADERFLAG);  // Sub main()
  EXPECT_EQ(memo.SyntaxLexer()->FoldCaption(4), "...");
}

TEST_F(LexerInControl, EditsThatOpenAndCloseLongTokens) {
  TSynMemo memo;
  memo.SetTextBytes(kSample);
  ExpectStylesOfTheCore(memo);
  Insert(memo, 3, 0, "/* ");  // everything after becomes comment, up to the block's end
  ExpectStylesOfTheCore(memo);
  EXPECT_EQ(StyleAt(memo, 8, 6), TSyntaxLexer::StyleNumber(ide::bsComment));
  memo.setSelection(3, 0, 3, 3);
  memo.removeSelectedText();
  ExpectStylesOfTheCore(memo);
  EXPECT_EQ(StyleAt(memo, 8, 6), TSyntaxLexer::StyleNumber(ide::bsAsm));
  Insert(memo, 13, 0, "asmX ");  // an assembler block from here to the end of the text
  ExpectStylesOfTheCore(memo);
  ExpectFoldLevelsOfTheCore(memo);
  Insert(memo, 6, 6, "\"");  // the string closes earlier, the rest of the line is read anew
  ExpectStylesOfTheCore(memo);
  memo.SetTextBytes("x = 1\r\n");
  ExpectStylesOfTheCore(memo);
  ExpectFoldLevelsOfTheCore(memo);
}

TEST_F(LexerInControl, FoldLevelsFollowEdits) {
  TSynMemo memo;
  memo.SetTextBytes("x = 1\r\nSub a()\r\n  y = 2\r\nEnd Sub\r\n");
  ExpectFoldLevelsOfTheCore(memo);
  EXPECT_TRUE(memo.SendScintilla(Base::SCI_GETFOLDLEVEL, 1) & Base::SC_FOLDLEVELHEADERFLAG);
  memo.setSelection(3, 0, 3, 7);
  memo.removeSelectedText();  // no End Sub: the range has no end and folds nothing
  ExpectFoldLevelsOfTheCore(memo);
  EXPECT_FALSE(memo.SendScintilla(Base::SCI_GETFOLDLEVEL, 1) & Base::SC_FOLDLEVELHEADERFLAG);
}

TEST_F(LexerInControl, KeywordsAreDisplayedInTheChosenCaseAndStoredAsTyped) {
  TSynMemo main, split;
  ide::TEditorViews views(main, split);
  int format = ide::sfUpperCase;
  views.SetSymbolFormatSource([&format] { return format; });
  main.SetTextBytes("x = 1\r\nsub main()\r\n  delayms(1)\r\n  checkparam\r\nend sub");
  TSyntaxLexer& lexer = *main.SyntaxLexer();
  const int reserved = TSyntaxLexer::StyleNumber(ide::bsReservedWord);
  const int upper = lexer.UpperCaseStyle(ide::bsReservedWord),
            lower = lexer.LowerCaseStyle(ide::bsReservedWord);
  ASSERT_GT(upper, reserved);
  EXPECT_EQ(main.SendScintilla(Base::SCI_STYLEGETCASE, upper), Base::SC_CASE_UPPER);
  EXPECT_EQ(main.SendScintilla(Base::SCI_STYLEGETCASE, lower), Base::SC_CASE_LOWER);
  // "sub" shown as SUB: every letter in the upper-case style.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(StyleAt(main, 1, c), upper) << c;
  // A listed word the keyword database does not know is shown as typed.
  for (int c = 2; c < 12; ++c) EXPECT_EQ(StyleAt(main, 3, c), reserved) << c;
  // The database's spelling: "delayms" shown as DelayMS.
  format = ide::sfDefault;
  views.RefreshKeywordDisplay();
  const int expected[] = {upper, reserved, reserved, reserved, reserved, upper, upper};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(StyleAt(main, 2, c + 2), expected[c]) << c;
  format = ide::sfLowerCase;
  views.RefreshKeywordDisplay();
  main.setText("SUB x()");
  for (int c = 0; c < 3; ++c) EXPECT_EQ(StyleAt(main, 0, c), lower) << c;
  EXPECT_EQ(main.TextBytes(), "SUB x()");
  ExpectStylesOfTheCore(main);
  // A view that never had options pushed shows the case from its first paint too.
  TSynMemo fresh;
  fresh.SyntaxLexer()->SetKeywordFormatter([](std::string_view w) {
    std::string up(w);
    for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return up;
  });
  fresh.SetTextBytes("dim x\r\n");
  fresh.show();
  QApplication::processEvents();
  const int freshStyle = static_cast<int>(fresh.SendScintilla(Base::SCI_GETSTYLEAT, 0L));
  EXPECT_EQ(fresh.SendScintilla(Base::SCI_STYLEGETCASE, freshStyle), long(Base::SC_CASE_UPPER));
}

TEST_F(LexerInControl, GeneratedSourcePagesUseTheirDefinition) {
  TSynMemo main, split;
  ide::TEditorViews views(main, split);
  views.SetSymbolFormatSource([] { return static_cast<int>(ide::sfUpperCase); });
  views.SetHighlighter(ide::ChooseHighlighter("/p/blink.c", 6));
  main.SetTextBytes("If (x) if; // c\r\n#define A \\\r\n 1\r\n");
  EXPECT_EQ(main.SyntaxLexer()->Definition().name, "SynGCC");
  EXPECT_EQ(split.SyntaxLexer()->Definition().name, "SynGCC");
  ExpectStylesOfTheCore(main);
  EXPECT_EQ(StyleAt(main, 0, 0), TSyntaxLexer::StyleNumber(ide::gsIdentifier));
  EXPECT_EQ(StyleAt(main, 0, 7), TSyntaxLexer::StyleNumber(ide::gsReservedWord));  // as typed: no case style
  EXPECT_EQ(StyleAt(main, 2, 1), TSyntaxLexer::StyleNumber(ide::gsPreprocessor));
  views.SetHighlighter(ide::ChooseHighlighter("/p/blink.c", 0));
  EXPECT_EQ(main.SyntaxLexer()->Definition().name, "SynVB");
  ExpectStylesOfTheCore(main);
  // A view that never had options pushed shows the case from its first paint too.
  TSynMemo fresh;
  fresh.SyntaxLexer()->SetKeywordFormatter([](std::string_view w) {
    std::string up(w);
    for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return up;
  });
  fresh.SetTextBytes("dim x\r\n");
  fresh.show();
  QApplication::processEvents();
  const int freshStyle = static_cast<int>(fresh.SendScintilla(Base::SCI_GETSTYLEAT, 0L));
  EXPECT_EQ(fresh.SendScintilla(Base::SCI_STYLEGETCASE, freshStyle), long(Base::SC_CASE_UPPER));
}

// The colours found among the drawn pixels of a stretch of a line.
struct TInk {
  bool blue = false, green = false, maroon = false, dark = false;
};

TInk InkOf(const QImage& image, TSynMemo& memo, int line, int fromColumn, int toColumn) {
  const long from = memo.positionFromLineIndex(line, fromColumn),
             to = memo.positionFromLineIndex(line, toColumn);
  const int x0 = static_cast<int>(memo.SendScintilla(Base::SCI_POINTXFROMPOSITION, 0, from));
  const int x1 = static_cast<int>(memo.SendScintilla(Base::SCI_POINTXFROMPOSITION, 0, to));
  const int y0 = static_cast<int>(memo.SendScintilla(Base::SCI_POINTYFROMPOSITION, 0, from));
  const int h = static_cast<int>(memo.SendScintilla(Base::SCI_TEXTHEIGHT, line));
  TInk ink;
  const QPoint offset = memo.viewport()->mapTo(&memo, QPoint(0, 0));
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x1; ++x) {
      const QColor c = image.pixelColor(x + offset.x(), y + offset.y());
      const int r = c.red(), g = c.green(), b = c.blue();
      if (b > 180 && r < 90 && g < 90) ink.blue = true;
      if (g > 90 && r < 60 && b < 60) ink.green = true;
      if (r > 90 && g < 50 && b < 50) ink.maroon = true;
      if (r < 60 && g < 60 && b < 60) ink.dark = true;
    }
  return ink;
}

TEST_F(LexerInControl, ScreenshotDrawsEachStyleInItsColour) {
  TSynMemo main, split;
  ide::TEditorViews views(main, split);
  ide::TEditorSettings settings = ide::DefaultEditorSettings(nullptr);
  settings.options.ShowLineNumbers = true;
  views.OptionsToSyntax(settings);
  main.resize(720, 360);
  main.SetTextBytes(kSample);
  main.show();
  QApplication::processEvents();
  const QImage shot = main.grab().toImage();
  cvtest::ScratchDir scratch;
  ASSERT_TRUE(shot.save(QString::fromStdString(scratch.file("editor.png"))));
  if (const char* keep = std::getenv("CORVANE_SHOT_DIR"))
    std::filesystem::copy_file(scratch.file("editor.png"), std::string(keep) + "/editor.png",
                               std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(shot.size(), main.size());

  const TInk reserved = InkOf(shot, main, 3, 0, 3);  // Dim
  const TInk comment = InkOf(shot, main, 0, 0, 15);  // ' Blink the LED
  const TInk string = InkOf(shot, main, 6, 6, 14);   // "café €"
  const TInk name = InkOf(shot, main, 3, 4, 9);      // count
  EXPECT_TRUE(reserved.blue && !reserved.green && !reserved.maroon);
  EXPECT_TRUE(comment.green && !comment.blue && !comment.maroon);
  EXPECT_TRUE(string.maroon && !string.blue && !string.green);
  EXPECT_TRUE(name.dark && !name.blue && !name.green && !name.maroon);
  // Band 0 of the gutter is drawn in the button-face colour, the editor in the window colour.
  const QColor gutter = shot.pixelColor(2, 2);
  const QColor text = shot.pixelColor(main.width() - 30, main.height() / 2);
  EXPECT_NE(gutter, text);
}

// Types into a shown editor the way a user does, letting it paint after every key: the styling
// pass that runs during the paint must not change style attributes (that drops the drawing
// buffers the paint is using, and the editor aborts). The displayed case of reserved words still
// follows the formatter, and a changed rule reaches the drawn text.
TEST_F(LexerInControl, TypingIntoAShownEditorPaintsAfterEveryKey) {
  TSynMemo main, split;
  ide::TEditorViews views(main, split);
  ide::TEditorSettings settings = ide::DefaultEditorSettings(nullptr);
  views.OptionsToSyntax(settings);
  views.SetSymbolFormatSource([] { return static_cast<int>(ide::sfUpperCase); });
  main.resize(640, 320);
  main.SetTextBytes(kSample);
  main.show();
  QApplication::processEvents();
  const auto press = [&main](int key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&main, &down);
    main.repaint();
    QApplication::processEvents();
  };
  press(Qt::Key_Home);
  for (const char c : std::string("dim a as word"))
    press(c == ' ' ? Qt::Key_Space : Qt::Key_A + (c - 'a'), QString(QChar(c)));
  press(Qt::Key_Return);
  for (int i = 0; i < 4; ++i) press(Qt::Key_Backspace);
  main.repaint();
  QApplication::processEvents();
  // Return and four BackSpaces took back the line break and "rd".
  EXPECT_EQ(main.TextBytes().substr(0, 20), "dim a as w' Blink th") << "the stored text stays as typed";
  // The case styles draw the reserved word in upper case: the style of 'd' shows it so.
  const int styleOfD = static_cast<int>(main.SendScintilla(Base::SCI_GETSTYLEAT, 0L));
  EXPECT_EQ(main.SendScintilla(Base::SCI_STYLEGETCASE, styleOfD), long(Base::SC_CASE_UPPER));
  ExpectStylesOfTheCore(main);
  // A view that never had options pushed shows the case from its first paint too.
  TSynMemo fresh;
  fresh.SyntaxLexer()->SetKeywordFormatter([](std::string_view w) {
    std::string up(w);
    for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return up;
  });
  fresh.SetTextBytes("dim x\r\n");
  fresh.show();
  QApplication::processEvents();
  const int freshStyle = static_cast<int>(fresh.SendScintilla(Base::SCI_GETSTYLEAT, 0L));
  EXPECT_EQ(fresh.SendScintilla(Base::SCI_STYLEGETCASE, freshStyle), long(Base::SC_CASE_UPPER));
}

}  // namespace
