// The editor views (offscreen): Windows-1252 text at the edge, the fixed gutter, change marks and
// saving, line colour marks and the highlighted line, folding with captions, the events the main
// window hears, and the options pushed into both views and read back from them.
#include "ide/editor/qsci/TSynMemo.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>

#include "ide/editor/core/SynVB.h"
#include "ide/editor/qsci/TEditorViews.h"
#include "ide/editor/qsci/TSyncEdit.h"
#include "support/OffscreenApp.h"
#include "support/Screenshots.h"

namespace {

using ide::Rgb;
using ide::TSynMemo;
using Base = QsciScintillaBase;

// The application exists before the fixture's first widget.
struct TApplicationFirst {
  TApplicationFirst() { cvtest::OffscreenApp(); }
};

class Views : public ::testing::Test, private TApplicationFirst {
 protected:
  Views() : views_(main_, split_) {}
  // Caret moves are reported when a shown control updates.
  void ShowMain() {
    main_.resize(300, 200);
    main_.show();
    QApplication::processEvents();
  }
  TSynMemo main_, split_;
  ide::TEditorViews views_;
};

TEST_F(Views, TextCrossesTheEdgeAsWindows1252) {
  const std::string bytes = "s = \"\x80 caf\xE9\"\r\n' \x93quoted\x94";
  main_.SetTextBytes(bytes);
  EXPECT_EQ(main_.TextBytes(), bytes);
  EXPECT_EQ(main_.text(), QString::fromUtf8("s = \"\u20AC caf\u00E9\"\r\n' \u201Cquoted\u201D"));
  EXPECT_EQ(split_.TextBytes(), bytes) << "the split view shows the same buffer";
  // Character positions of the bytes, and back.
  const int cafe = 7;
  EXPECT_EQ(main_.PositionToChar(main_.CharToPosition(cafe)), cafe);
  EXPECT_EQ(main_.CharToPosition(5), 5);
  EXPECT_EQ(main_.CharToPosition(6), 8);  // after the euro sign: three bytes of UTF-8
  EXPECT_EQ(main_.CharToPosition(1000), main_.SendScintilla(Base::SCI_GETLENGTH));
  main_.SearchView().Select(5, 6);
  EXPECT_EQ(main_.SelectedBytes(), "\x80");
  main_.SearchView().ReplaceSelection("\xA3");
  EXPECT_EQ(main_.TextBytes().substr(0, 8), "s = \"\xA3 c");
  EXPECT_EQ(main_.SearchView().Caret(), 6);
}

TEST_F(Views, FixedGutterAndSettings) {
  EXPECT_EQ(main_.GutterWidth(), 39);
  EXPECT_EQ(main_.Band0Width(), 17);
  EXPECT_FALSE(main_.LineNumbersShown());
  EXPECT_EQ(main_.tabWidth(), 3);
  EXPECT_FALSE(main_.RightMarginShown());
  EXPECT_FALSE(main_.SendScintilla(Base::SCI_GETCARETLINEVISIBLE));
  EXPECT_EQ(main_.SendScintilla(Base::SCI_GETMARGINLEFT), 4);
  EXPECT_EQ(main_.SendScintilla(Base::SCI_GETINDENT), 3);
  EXPECT_TRUE(main_.SendScintilla(Base::SCI_GETBACKSPACEUNINDENTS));
  EXPECT_FALSE(main_.SendScintilla(Base::SCI_GETENDATLASTLINE));
  EXPECT_EQ(main_.SendScintilla(Base::SCI_MARKERSYMBOLDEFINED, TSynMemo::kChangeMarker),
            Base::SC_MARK_FULLRECT);
}

TEST_F(Views, ChangeMarksAreClearedBySaving) {
  main_.SetTextBytes("a\r\nb\r\nc");
  for (int line = 0; line < 3; ++line) EXPECT_FALSE(main_.LineMarkedChanged(line)) << "a page brought in";
  main_.insertAt("x", 1, 0);
  EXPECT_FALSE(main_.LineMarkedChanged(0));
  EXPECT_TRUE(main_.LineMarkedChanged(1));
  EXPECT_FALSE(main_.LineMarkedChanged(2));
  main_.insertAt("\r\nnew", 2, 1);
  EXPECT_TRUE(main_.LineMarkedChanged(2));
  EXPECT_TRUE(main_.LineMarkedChanged(3));
  EXPECT_FALSE(main_.LineMarkedChanged(0));
  views_.MarkSaved();
  for (int line = 0; line < 4; ++line) EXPECT_FALSE(main_.LineMarkedChanged(line)) << "saved";
}

TEST_F(Views, UndoHistorySurvivesASaveOnlyWhenAsked) {
  for (bool undoAfterSave : {false, true}) {
    ide::TEditorSettings s = ide::DefaultEditorSettings(nullptr);
    s.options.UndoAfterSave = undoAfterSave;
    views_.OptionsToSyntax(s);
    main_.SetTextBytes("a");
    main_.insertAt("b", 0, 1);
    ASSERT_TRUE(main_.isUndoAvailable());
    views_.MarkSaved();
    EXPECT_EQ(main_.isUndoAvailable(), undoAfterSave);
    EXPECT_FALSE(main_.isModified());
  }
}

TEST_F(Views, LineMarksFirstMarkOfALineAndTheHighlightedLine) {
  main_.SetTextBytes("l0\r\nl1\r\nl2");
  ide::TLineColorList marks;
  marks.Add(1, Rgb(10, 20, 30), Rgb(200, 0, 0));
  marks.Add(1, Rgb(40, 50, 60), Rgb(0, 200, 0));
  marks.Add(7, Rgb(1, 1, 1), Rgb(2, 2, 2));  // beyond the end of the text
  views_.SetPageMarks(&marks);
  EXPECT_EQ(main_.DrawnLineColors(1), (ide::TLineColors{Rgb(200, 0, 0), Rgb(10, 20, 30)}));
  EXPECT_EQ(split_.DrawnLineColors(1), (ide::TLineColors{Rgb(200, 0, 0), Rgb(10, 20, 30)}));
  EXPECT_EQ(main_.DrawnLineColors(0), (ide::TLineColors{}));
  marks.Remove(1);
  views_.RefreshLineColors();
  EXPECT_EQ(main_.DrawnLineColors(1), (ide::TLineColors{Rgb(0, 200, 0), Rgb(40, 50, 60)}));
  // The highlighted line wins until the caret moves in the main view.
  ShowMain();
  main_.setCursorPosition(1, 0);  // the jump places the caret, then highlights the line
  views_.MarkLine(1, Rgb(128, 0, 0), Rgb(255, 255, 255));
  QApplication::processEvents();
  EXPECT_EQ(views_.HighlightedLine().Line, 1) << "kept until the caret moves";
  EXPECT_EQ(main_.DrawnLineColors(1), (ide::TLineColors{Rgb(255, 255, 255), Rgb(128, 0, 0)}));
  main_.setCursorPosition(2, 1);
  QApplication::processEvents();
  EXPECT_EQ(views_.HighlightedLine().Line, -1);
  EXPECT_EQ(main_.DrawnLineColors(1), (ide::TLineColors{Rgb(0, 200, 0), Rgb(40, 50, 60)}));
  // The mark beyond the end shows once the text reaches its line.
  main_.append("\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7");
  QApplication::processEvents();
  EXPECT_EQ(main_.DrawnLineColors(7), (ide::TLineColors{Rgb(2, 2, 2), Rgb(1, 1, 1)}));
  // Marks keep their line numbers when lines are inserted above them.
  main_.insertAt("top\r\n", 0, 0);
  QApplication::processEvents();
  EXPECT_EQ(main_.DrawnLineColors(1), (ide::TLineColors{Rgb(0, 200, 0), Rgb(40, 50, 60)}));
  EXPECT_EQ(main_.DrawnLineColors(2), (ide::TLineColors{}));
  views_.SetPageMarks(nullptr);  // no page open
  EXPECT_EQ(main_.DrawnLineColors(1), (ide::TLineColors{}));
}

TEST_F(Views, FoldButtonFoldsWithTheCaption) {
  main_.SetTextBytes("x = 1\r\nSub main()\r\n  y = 2\r\nEnd Sub\r\nz = 3");
  main_.SendScintilla(Base::SCI_COLOURISE, 0, -1);
  main_.ToggleFoldAt(0);  // no range starts there: nothing happens
  EXPECT_TRUE(main_.SendScintilla(Base::SCI_GETFOLDEXPANDED, 1));
  main_.ToggleFoldAt(1);
  EXPECT_FALSE(main_.SendScintilla(Base::SCI_GETFOLDEXPANDED, 1));
  EXPECT_FALSE(main_.SendScintilla(Base::SCI_GETLINEVISIBLE, 2));
  EXPECT_FALSE(main_.SendScintilla(Base::SCI_GETLINEVISIBLE, 3));
  EXPECT_TRUE(main_.SendScintilla(Base::SCI_GETLINEVISIBLE, 4));
  EXPECT_TRUE(split_.SendScintilla(Base::SCI_GETLINEVISIBLE, 2)) << "each view folds on its own";
  main_.ToggleFoldAt(1);
  EXPECT_TRUE(main_.SendScintilla(Base::SCI_GETLINEVISIBLE, 2));
}

TEST_F(Views, KeyAndMouseEventsForTheMainWindow) {
  std::vector<int> functionKeys;
  int nextPage = 0, report = 0, released = 0;
  QObject::connect(&main_, &TSynMemo::functionKeyPressed, [&](int key) { functionKeys.push_back(key); });
  QObject::connect(&main_, &TSynMemo::nextPageRequested, [&] { ++nextPage; });
  QObject::connect(&main_, &TSynMemo::selectionToReport, [&] { ++report; });
  QObject::connect(&main_, &TSynMemo::keyReleasedInView, [&](int) { ++released; });
  auto press = [this](int key, Qt::KeyboardModifiers mods) {
    QKeyEvent down(QEvent::KeyPress, key, mods);
    QCoreApplication::sendEvent(&main_, &down);
  };
  auto release = [this](int key, Qt::KeyboardModifiers mods) {
    QKeyEvent up(QEvent::KeyRelease, key, mods);
    QCoreApplication::sendEvent(&main_, &up);
  };
  main_.SetTextBytes("abc");
  press(Qt::Key_F9, Qt::ShiftModifier);
  press(Qt::Key_F12, Qt::NoModifier);
  EXPECT_EQ(functionKeys, (std::vector<int>{Qt::Key_F9, Qt::Key_F12}));
  EXPECT_EQ(main_.TextBytes(), "abc");
  press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(nextPage, 1);
  main_.selectAll();
  press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(nextPage, 1) << "not with a selection";
  // Shift down at a key press, then released: the selection is reported once.
  press(Qt::Key_Right, Qt::ShiftModifier);
  release(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(report, 0);
  release(Qt::Key_Shift, Qt::ShiftModifier);  // as delivered: the state before, so Shift is now up
  EXPECT_EQ(report, 1);
  release(Qt::Key_A, Qt::NoModifier);
  EXPECT_EQ(report, 1);
  // Arrow and page keys do not restart the explorer timer; other keys do.
  const int before = released;
  release(Qt::Key_PageDown, Qt::NoModifier);
  release(Qt::Key_Up, Qt::NoModifier);
  EXPECT_EQ(released, before);
  release(Qt::Key_X, Qt::NoModifier);
  EXPECT_EQ(released, before + 1);
}

TEST_F(Views, CaretPositionText) {
  QString shown;
  QObject::connect(&views_, &ide::TEditorViews::caretTextChanged, [&](const QString& text) { shown = text; });
  main_.SetTextBytes("abc\r\ndef");
  ShowMain();
  main_.setCursorPosition(1, 2);
  QApplication::processEvents();
  EXPECT_EQ(views_.CaretText(), "Ln 2 : Col 3");
  EXPECT_EQ(shown, "Ln 2 : Col 3");
}

TEST_F(Views, OptionsReachBothViews) {
  ide::TEditorSettings s = ide::DefaultEditorSettings(nullptr);
  s.options.ShowLineNumbers = true;
  s.options.ShowRightGutter = true;
  s.options.RightGutterWidth = 72;
  s.options.TabWidth = 5;
  s.options.SpaceToTab = false;
  s.options.AutoIndent = false;
  s.fontName = "DejaVu Sans Mono";
  s.fontSize = 13;
  s.master.styles[ide::bsReservedWord].color = Rgb(255, 0, 0);
  views_.OptionsToSyntax(s);
  const int digits = QFontMetrics(TSynMemo::LineNumberFont()).horizontalAdvance("99999");
  ASSERT_GT(digits, 0);
  for (TSynMemo* view : {&main_, &split_}) {
    EXPECT_EQ(view->GutterWidth(), 39 + digits);
    EXPECT_EQ(view->Band0Width(), 17 + digits);
    EXPECT_TRUE(view->LineNumbersShown());
    EXPECT_TRUE(view->RightMarginShown());
    EXPECT_EQ(view->RightMarginColumn(), 72);
    EXPECT_EQ(view->tabWidth(), 5);
    EXPECT_TRUE(view->indentationsUseTabs());
    EXPECT_FALSE(view->autoIndent());
    const ide::TSyntaxLexer& lexer = *view->SyntaxLexer();
    EXPECT_EQ(lexer.Definition().BaseStyle()->fontName, "DejaVu Sans Mono");
    EXPECT_EQ(lexer.font(ide::TSyntaxLexer::StyleNumber(ide::bsIdentifier)).pointSize(), 13);
    EXPECT_EQ(lexer.color(ide::TSyntaxLexer::StyleNumber(ide::bsReservedWord)), QColor(255, 0, 0));
    EXPECT_TRUE(lexer.font(ide::TSyntaxLexer::StyleNumber(ide::bsPreprocessor)).bold());
  }
  s.options.ShowLineNumbers = false;
  s.options.TabWidth = 0;  // a damaged store: tab stops still at least one column apart
  views_.OptionsToSyntax(s);
  EXPECT_EQ(main_.GutterWidth(), 39);
  EXPECT_EQ(split_.Band0Width(), 17);
  EXPECT_EQ(main_.tabWidth(), 1);
}

TEST_F(Views, SyntaxToOptionsReadsBackWhatWasPushed) {
  ide::TEditorSettings pushed = ide::DefaultEditorSettings(nullptr);
  pushed.options.ShowLineNumbers = true;
  pushed.options.RightGutterWidth = 100;
  pushed.options.ShowRightGutter = true;
  pushed.options.SmartCaret = true;
  pushed.options.AutoIndent = false;
  pushed.options.SpaceToTab = false;
  pushed.options.TabWidth = 4;
  pushed.options.UndoAfterSave = true;
  pushed.fontName = "Courier New";
  pushed.fontSize = 11;
  pushed.master.styles[ide::bsComment].fontStyles = ide::fsItalic;
  pushed.master.constructs[ide::bcForNext].enabled = true;
  views_.OptionsToSyntax(pushed);

  ide::TEditorSettings dialog = ide::DefaultEditorSettings(nullptr);
  views_.SyntaxToOptions(dialog);
  EXPECT_EQ(dialog.options, pushed.options);
  EXPECT_EQ(dialog.fontName, "Courier New");
  EXPECT_EQ(dialog.fontSize, 11);
  EXPECT_EQ(dialog.master.styles[ide::bsComment].fontStyles, ide::fsItalic);
  EXPECT_TRUE(dialog.master.constructs[ide::bcForNext].enabled);
  // Changes made in the dialog and then cancelled: reading the editor again discards them.
  dialog.master.styles[ide::bsComment].color = Rgb(1, 2, 3);
  dialog.master.constructs[ide::bcSub].enabled = false;
  dialog.fontSize = 16;
  views_.SyntaxToOptions(dialog);
  EXPECT_EQ(dialog.master.styles[ide::bsComment].color, ide::SynVB().styles[ide::bsComment].color);
  EXPECT_TRUE(dialog.master.constructs[ide::bcSub].enabled);
  EXPECT_EQ(dialog.fontSize, 11);
  EXPECT_EQ(main_.SyntaxLexer()->color(ide::TSyntaxLexer::StyleNumber(ide::bsComment)), QColor(0, 128, 0));
}

TEST_F(Views, GeneratedPagesKeepTheirDefinitionWhenOptionsChange) {
  views_.SetHighlighter(ide::THighlighter::SynPBP);
  ide::TEditorSettings s = ide::DefaultEditorSettings(nullptr);
  s.fontName = "DejaVu Sans Mono";
  views_.OptionsToSyntax(s);
  EXPECT_EQ(main_.SyntaxLexer()->Definition().name, "SynPBP");
  EXPECT_EQ(views_.EditorSynVB().BaseStyle()->fontName, "DejaVu Sans Mono");
  views_.SetHighlighter(ide::THighlighter::SynVB);
  EXPECT_EQ(main_.SyntaxLexer()->Definition(), views_.EditorSynVB());
}

TEST_F(Views, ActiveViewIsTheFocusedVisibleSplitView) {
  QWidget window;
  main_.setParent(&window);
  split_.setParent(&window);
  main_.setGeometry(0, 0, 300, 100);
  split_.setGeometry(0, 100, 300, 100);
  window.resize(300, 200);
  window.show();
  QApplication::processEvents();
  split_.setFocus();
  QApplication::processEvents();
  EXPECT_EQ(&views_.ActiveView(), &split_);
  split_.setGeometry(0, 200, 300, 0);  // collapsed to height 0
  EXPECT_EQ(&views_.ActiveView(), &main_);
  split_.setGeometry(0, 100, 300, 100);
  split_.hide();
  EXPECT_EQ(&views_.ActiveView(), &main_);
  main_.setParent(nullptr);
  split_.setParent(nullptr);
}

TEST_F(Views, StapleLinesAreDrawnBesideNestedRangesWhoseConstructAsksForThem) {
  ide::TEditorSettings s = ide::DefaultEditorSettings(nullptr);
  for (int c : {ide::bcSub, ide::bcForNext, ide::bcIfThen}) {
    s.master.constructs[c].enabled = true;
    s.master.constructs[c].drawStaple = true;
  }
  s.master.constructs[ide::bcWhile].enabled = true;  // folds, but draws no staple
  views_.OptionsToSyntax(s);
  // Sub is not the first token of the text, which opens no range.
  main_.SetTextBytes(
      "Device = 18F4550\r\n"               // 0
      "Sub main()\r\n"                     // 1
      "   For i = 1 To 10\r\n"             // 2
      "      If i = 5 Then\r\n"            // 3
      "         x = i\r\n"                 // 4
      "      End If\r\n"                   // 5
      "      While x > 0\r\n"              // 6
      "         x = x - 1\r\n"             // 7
      "      End While\r\n"                // 8
      "   Next\r\n"                        // 9
      "   If x = 0 Then y = 1 End If\r\n"  // 10: starts and ends on one line
      "End Sub\r\n");                      // 11
  main_.resize(420, 260);
  main_.show();
  QApplication::processEvents();
  using ide::TStaple;
  EXPECT_EQ(main_.SyntaxLexer()->Staples(), (std::vector<TStaple>{{1, 11}, {2, 9}, {3, 5}}));
  const std::vector<TSynMemo::TStapleShape> shapes = main_.VisibleStaples();
  ASSERT_EQ(shapes.size(), 3u);
  const int lineHeight = static_cast<int>(main_.SendScintilla(Base::SCI_TEXTHEIGHT, 0));
  for (size_t i = 0; i < shapes.size(); ++i) {
    EXPECT_GT(shapes[i].x, main_.GutterWidth()) << "inside the text area";
    if (i > 0) {
      EXPECT_GT(shapes[i].x, shapes[i - 1].x) << "a nested range's staple stands further right";
      EXPECT_GT(shapes[i].top, shapes[i - 1].top);
      EXPECT_LT(shapes[i].bottom, shapes[i - 1].bottom);
    }
  }
  EXPECT_EQ(shapes[0].top, 2 * lineHeight) << "from below the start line";
  EXPECT_EQ(shapes[0].bottom, 11 * lineHeight) << "to the top of the end line";
  EXPECT_EQ(shapes[2].bottom - shapes[2].top, lineHeight) << "beside the one line of its body";
  // The pixels are drawn: the staple's column holds the staple colour between its ends.
  const QImage picture = main_.viewport()->grab().toImage();
  const QColor staple(164, 164, 164);
  int stapleDots = 0;
  for (int y = shapes[1].top; y < shapes[1].bottom; ++y)
    if (picture.pixelColor(shapes[1].x, y) == staple) ++stapleDots;
  EXPECT_GT(stapleDots, lineHeight) << "a dotted line";
  EXPECT_TRUE(cvtest::SaveScreenshot(main_, "editor_staple_lines"));

  // A collapsed range shows no staple, neither its own nor those of the ranges inside it.
  main_.ToggleFoldAt(2);
  QApplication::processEvents();
  EXPECT_EQ(main_.VisibleStaples().size(), 1u);
  main_.ToggleFoldAt(2);
  // Switching the staple off for a construct removes its staples.
  s.master.constructs[ide::bcForNext].drawStaple = false;
  views_.OptionsToSyntax(s);
  EXPECT_EQ(main_.SyntaxLexer()->Staples(), (std::vector<TStaple>{{1, 11}, {3, 5}}));
}

TEST_F(Views, SynchronisedEditingEditsEveryPlaceOfANameAtOnce) {
  using Place = ide::TSyncEdit::TPlace;
  auto key = [this](int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, k, mods, text);
    QCoreApplication::sendEvent(&main_, &down);
    QCoreApplication::processEvents();
  };
  const std::string before = "x = 0\r\nDim count As Byte\r\ncount = count + 1 ' count\r\ny = x\r\n";
  main_.SetTextBytes(before);
  ShowMain();
  ide::TSyncEdit& sync = main_.SyncEdit();
  // No selection, or a selection without a name that occurs twice: nothing starts.
  key(Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(sync.Active());
  main_.SearchView().Select(0, 5);  // "x = 0"
  key(Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(sync.Active());

  // Lines 1 and 2: "count" three times as a name (the comment's does not count), "Dim" and "As"
  // and "Byte" are reserved words.
  const int from = main_.CharToPosition(7), to = main_.CharToPosition(static_cast<int>(before.find("y =")));
  main_.SearchView().Select(from, to);
  key(Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(sync.Active());
  EXPECT_EQ(sync.RangeStart(), from);
  EXPECT_EQ(sync.RangeEnd(), to);
  const int c1 = static_cast<int>(before.find("count")), c2 = static_cast<int>(before.find("count =")),
            c3 = static_cast<int>(before.find("count +"));
  ASSERT_EQ(sync.Groups().size(), 1u);
  EXPECT_EQ(sync.Groups()[0], (std::vector<Place>{{c1, c1 + 5}, {c2, c2 + 5}, {c3, c3 + 5}}));
  auto indicatorAt = [this](int indicator, int pos) {
    return main_.SendScintilla(Base::SCI_INDICATORVALUEAT, indicator, pos) != 0;
  };
  EXPECT_TRUE(indicatorAt(ide::TSyncEdit::kRangeIndicator, from)) << "the range's background";
  EXPECT_FALSE(indicatorAt(ide::TSyncEdit::kRangeIndicator, to));
  EXPECT_TRUE(indicatorAt(ide::TSyncEdit::kInactiveIndicator, c2)) << "an inactive name is underlined";
  EXPECT_EQ(sync.ActiveGroup(), -1);

  // The caret goes into the second count: every place holds a caret at the same offset.
  main_.SearchView().Select(c2 + 5, c2 + 5);
  QCoreApplication::processEvents();
  EXPECT_EQ(sync.ActiveGroup(), 0);
  EXPECT_EQ(main_.SendScintilla(Base::SCI_GETSELECTIONS), 3);
  EXPECT_TRUE(indicatorAt(ide::TSyncEdit::kActiveIndicator, c1)) << "active names are framed";
  key(Qt::Key_E, Qt::NoModifier, "e");
  key(Qt::Key_R, Qt::NoModifier, "r");
  EXPECT_EQ(main_.TextBytes(), "x = 0\r\nDim counter As Byte\r\ncounter = counter + 1 ' count\r\ny = x\r\n");
  EXPECT_EQ(sync.RangeEnd(), to + 6) << "the range grows with the edits inside it";
  EXPECT_EQ(sync.Groups()[0].size(), 3u);
  key(Qt::Key_Backspace);
  EXPECT_EQ(main_.TextBytes(), "x = 0\r\nDim counte As Byte\r\ncounte = counte + 1 ' count\r\ny = x\r\n");

  // Esc ends it: one selection, no marks; typing now changes one place only.
  key(Qt::Key_Escape);
  EXPECT_FALSE(sync.Active());
  EXPECT_EQ(main_.SendScintilla(Base::SCI_GETSELECTIONS), 1);
  EXPECT_FALSE(indicatorAt(ide::TSyncEdit::kRangeIndicator, from));
  key(Qt::Key_S, Qt::NoModifier, "s");
  EXPECT_EQ(main_.TextBytes(), "x = 0\r\nDim counte As Byte\r\ncountes = counte + 1 ' count\r\ny = x\r\n");

  // The caret leaving the range ends it too.
  main_.SearchView().Select(from, to);
  key(Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(sync.Active());
  main_.SearchView().Select(1, 1);
  QCoreApplication::processEvents();
  EXPECT_FALSE(sync.Active());
}

TEST_F(Views, HintsForTheGutterCollapsedRangesTokensAndScrolling) {
  std::string text = "x = 1\r\nSub main()\r\n";
  for (int i = 0; i < 25; ++i) text += "  y = " + std::to_string(i) + "\r\n";
  text += "End Sub\r\n";
  for (int i = 0; i < 40; ++i) text += "z = " + std::to_string(i) + "\r\n";
  main_.SetTextBytes(text);
  ShowMain();
  const int lineHeight = static_cast<int>(main_.SendScintilla(Base::SCI_TEXTHEIGHT, 0));
  const int textX = main_.GutterWidth() + 4;
  EXPECT_EQ(main_.HintAt(QPoint(5, lineHeight * 2 + 2)), "Line 3");
  // Over a collapsed range's caption: the lines it hides, at most twenty and then "...".
  main_.ToggleFoldAt(1);
  QApplication::processEvents();
  const std::string hidden = main_.HintAt(QPoint(280, lineHeight + 2));
  EXPECT_EQ(hidden.rfind("  y = 0\n  y = 1\n", 0), 0u) << hidden;
  EXPECT_NE(hidden.find("  y = 19\n..."), std::string::npos) << hidden;
  EXPECT_EQ(hidden.find("y = 20"), std::string::npos);
  EXPECT_EQ(main_.HintAt(QPoint(textX, lineHeight + 2)), "") << "on the text of the line itself: no hint";
  // Tokens: what the source says.
  main_.SetTokenHintSource(
      [](const std::string& token, int kind) { return kind == 2 ? "name " + token : std::string(); });
  EXPECT_EQ(main_.HintAt(QPoint(textX + 1, 2)), "name x");
  EXPECT_EQ(main_.HintAt(QPoint(textX + 2 * 8 + 1, 2)), "") << "a symbol has no hint here";
  // The hint window: shown by a tool-tip event, in the hint colour, hidden by a key.
  QHelpEvent help(QEvent::ToolTip, QPoint(5, 2), main_.viewport()->mapToGlobal(QPoint(5, 2)));
  QApplication::sendEvent(main_.viewport(), &help);
  ASSERT_TRUE(main_.HintWindow()->isVisible());
  EXPECT_EQ(main_.HintWindow()->text(), "Line 1");
  EXPECT_EQ(main_.HintWindow()->palette().color(QPalette::Window), QColor(255, 255, 198));
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(&main_, &press);
  EXPECT_FALSE(main_.HintWindow()->isVisible());
  // Scrolling: the first line shown.
  main_.SendScintilla(Base::SCI_SETFIRSTVISIBLELINE, 10);
  EXPECT_EQ(main_.ScrollHint(), "Line 37") << "the 26 folded lines are skipped";
}

TEST_F(Views, MarkedLinesOnAnEmptyTextAndOnAOneMegabyteLine) {
  ide::TLineColorList marks;
  marks.Add(0, Rgb(255, 255, 0), Rgb(0, 0, 128));
  marks.Add(2, Rgb(255, 0, 0), Rgb(255, 255, 255));
  marks.Add(-4, Rgb(1, 1, 1), Rgb(2, 2, 2));  // a line before the first: never drawn
  // An empty text: the mark of line 0 colours the empty line's background, nothing else.
  main_.SetTextBytes("");
  views_.SetPageMarks(&marks);
  EXPECT_EQ(main_.DrawnLineColors(0).BackColor, Rgb(255, 255, 0));
  EXPECT_EQ(main_.DrawnLineColors(0).ForeColor, ide::clNone) << "no text to colour";
  // A line of a megabyte, marked: its whole text takes the mark's text colour.
  const std::string big(1 << 20, 'a');
  main_.SetTextBytes("Dim x As Byte\r\n" + big + "\r\nx = 1\r\n");
  views_.RefreshLineColors();
  EXPECT_EQ(main_.DrawnLineColors(0), (ide::TLineColors{Rgb(0, 0, 128), Rgb(255, 255, 0)}));
  EXPECT_EQ(main_.DrawnLineColors(1), (ide::TLineColors{}));
  EXPECT_EQ(main_.DrawnLineColors(2), (ide::TLineColors{Rgb(255, 255, 255), Rgb(255, 0, 0)}));
  main_.SetTextBytes("Dim x As Byte\r\n' marked\r\nx = 1\r\ny = x\r\n");
  views_.MarkLine(3, Rgb(128, 0, 0), Rgb(255, 255, 255));
  ShowMain();
  EXPECT_TRUE(cvtest::SaveScreenshot(main_, "editor_marked_lines"));
  views_.SetPageMarks(nullptr);
}

TEST_F(Views, StyledRunsCarryTheDrawnColoursAndTheDisplayedKeywordCase) {
  views_.SetSymbolFormatSource([] { return static_cast<int>(ide::sfUpperCase); });
  main_.SetTextBytes("dim x as byte ' caf\xE9\r\n");
  main_.SendScintilla(Base::SCI_COLOURISE, 0, -1);
  const std::vector<ide::TStyledRun> runs =
      main_.StyledRuns(0, static_cast<int>(main_.SendScintilla(Base::SCI_GETLENGTH)));
  std::string all;
  for (const ide::TStyledRun& r : runs) all += r.text;
  EXPECT_EQ(all, "DIM x AS BYTE ' caf\xE9\r\n") << "reserved words as displayed, bytes in Windows-1252";
  EXPECT_EQ(main_.TextBytes(), "dim x as byte ' caf\xE9\r\n") << "the stored text stays as typed";
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs[0].text, "DIM");
  EXPECT_EQ(runs[0].color, Rgb(0, 0, 255));
  const auto comment =
      std::find_if(runs.begin(), runs.end(), [](const ide::TStyledRun& r) { return r.text[0] == '\''; });
  ASSERT_NE(comment, runs.end());
  EXPECT_EQ(comment->color, Rgb(0, 128, 0));
  EXPECT_EQ(comment->bgColor, ide::clNone) << "the editor background is no colour of its own";
  // A part of the text; positions past the end are brought inside.
  const std::vector<ide::TStyledRun> part = main_.StyledRuns(4, 1000);
  ASSERT_FALSE(part.empty());
  EXPECT_EQ(part[0].text.substr(0, 2), "x ");
  EXPECT_TRUE(main_.StyledRuns(5, 2).empty());
  // The default case is the keyword table's own spelling (the views read their copy of it).
  views_.SetSymbolFormatSource([] { return static_cast<int>(ide::sfDefault); });
  views_.RefreshKeywordCopy();
  main_.SendScintilla(Base::SCI_COLOURISE, 0, -1);
  std::string spelled;
  for (const ide::TStyledRun& r : main_.StyledRuns(0, 13)) spelled += r.text;
  EXPECT_EQ(spelled, "Dim x As Byte");
}

}  // namespace
