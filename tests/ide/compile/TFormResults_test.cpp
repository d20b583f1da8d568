// The results panel on project files written by hand: the success summary's texts (C locale),
// the bar drawn to its value, the version and date labels, which view ShowView and Toggle may
// show, the first problem line, and screenshots of the success view.
#include "ide/compile/TFormResults.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLocale>
#include <string>

#include "compiler/driver/cCompilerResults.h"
#include "support/OffscreenApp.h"
#include "support/Screenshots.h"
#include "support/TestPaths.h"

namespace {

using ide::TFormResults;

constexpr const char* kSuccessSection =
    "[COMPILE_SUCCESS]\r\nDevice=18F25K22\r\nClock=64\r\nROM_Used=1234\r\nROM_Available=32768\r\n"
    "RAM_Used=56\r\nRAM_Available=3840\r\n";
constexpr const char* kWarningSection = "[COMPILE_WARNING]\r\nITEM_0=WARNING,||,4,2,|unused x|\r\n";
constexpr const char* kErrorSection = "[COMPILE_ERROR]\r\nITEM_1=ERROR,||,9,1,|no such name|\r\n";
constexpr const char* kAssemblerSection = "[ASSEMBLER_ERROR]\r\nITEM_2=Error[113] symbol not defined\r\n";

struct TApplicationFirst {
  TApplicationFirst() {
    cvtest::OffscreenApp();
    QLocale::setDefault(QLocale::c());
  }
};

class FormResults : public ::testing::Test, private TApplicationFirst {
 protected:
  ~FormResults() override { cv::CompilerResults().Clear(); }
  // Loads a project file of these sections into the panel.
  void Load(const std::string& sections) {
    const std::string source = dir_.write("prog.bas", "");
    dir_.write("prog.cvp", sections);
    form_.LoadProjectResults(source);
  }
  cvtest::ScratchDir dir_;
  TFormResults form_;
};

TEST_F(FormResults, SuccessSummaryTextsWithTwoDecimalPercentages) {
  Load(kSuccessSection);
  form_.ShowView(1);
  EXPECT_EQ(form_.Label("LabelTitle")->text().toStdString(), "Compilation Success for 18F25K22 (64 MHz)");
  EXPECT_EQ(form_.Label("LabelCode")->text().toStdString(),
            "1234 program bytes used from a possible 32768 (3.77%)");
  EXPECT_EQ(form_.Label("LabelData")->text().toStdString(),
            "56 variable bytes used from a possible 3840 (1.46%)");
  EXPECT_EQ(form_.SuccessSummary(), "1234 program bytes used, 56 variable bytes used");
  EXPECT_EQ(form_.Label("LabelVersion")->text().toStdString(), "No version information (click to enable)");
}

TEST_F(FormResults, CodeBarIsDrawnToItsPercentageAndAnimatesIn250Ms) {
  Load(kSuccessSection);
  form_.ShowView(1);
  form_.resize(560, 124);
  form_.show();
  EXPECT_EQ(form_.CodeBar()->current, 0) << "showing starts the animation at 0";
  int ticks = 0;
  while (form_.Timer().isActive() && ticks < 100) {
    form_.TimerTick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 25);
  EXPECT_NEAR(form_.CodeBar()->current, 3.7659, 0.001);
  // 3.77 % rounds to 4 pixels: the picture shows up to x = 5, the panel's colour from x = 6.
  QImage bar = form_.CodeBar()->grab().toImage();
  const QColor background = form_.PanelSuccess()->palette().color(QPalette::Base);
  EXPECT_NE(bar.pixelColor(5, 6), background);
  EXPECT_EQ(bar.pixelColor(6, 6), background);
  EXPECT_EQ(bar.pixelColor(50, 6), background);
  form_.SetVersionText("1.0.0.7");
  cvtest::SaveScreenshot(form_, "ide_results_success");
}

TEST_F(FormResults, VersionTextWithoutHexDateLeavesDateAndTimeEmpty) {
  Load(kSuccessSection);
  form_.SetVersionText("1.2.3.4");
  EXPECT_EQ(form_.Label("LabelVersion")->text().toStdString(), "version 1.2.3.4");
  EXPECT_TRUE(form_.Label("LabelDate")->text().isEmpty());
  EXPECT_TRUE(form_.Label("LabelTime")->text().isEmpty());
  dir_.write("prog.hex", ":00000001FF\r\n");
  Load(kSuccessSection);
  form_.SetVersionText("1.2.3.4");
  EXPECT_FALSE(form_.Label("LabelDate")->text().isEmpty());
  form_.SetVersionText("  ");
  EXPECT_EQ(form_.Label("LabelVersion")->text().toStdString(), "No version information (click to enable)");
}

struct TViewCase {
  const char* name;
  std::string sections;
  int asked;
  int shown;
  bool canToggle;
};

class ResultsViews : public FormResults, public ::testing::WithParamInterface<TViewCase> {};

TEST_P(ResultsViews, ShowViewFallsBackAndToggleFollowsWhatTheResultsHold) {
  const TViewCase& c = GetParam();
  Load(c.sections);
  form_.ShowView(c.asked);
  EXPECT_EQ(form_.View(), c.shown);
  EXPECT_EQ(form_.PanelSuccess()->isVisibleTo(&form_), c.shown == 1);
  EXPECT_EQ(form_.CanToggle(), c.canToggle);
  int toggled = 0;
  form_.OnToggle = [&] { ++toggled; };
  form_.Toggle();
  EXPECT_EQ(form_.View(), c.canToggle ? 1 - c.shown : c.shown);
  EXPECT_EQ(toggled, c.canToggle ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsViews,
    ::testing::Values(TViewCase{"ErrorsOnlyStayOnTheList", kErrorSection, 1, 0, false},
                      TViewCase{"SuccessOnlyStaysOnTheSummary", kSuccessSection, 0, 1, false},
                      TViewCase{"SuccessWithWarningsFromTheList",
                                std::string(kSuccessSection) + kWarningSection, 0, 0, true},
                      TViewCase{"SuccessWithWarningsFromTheSummary",
                                std::string(kSuccessSection) + kWarningSection, 1, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormResults, LinesCarryKindPicturesAndTheFirstProblemIsTheFirstError) {
  Load(std::string(kWarningSection) + kErrorSection + kAssemblerSection);
  ASSERT_EQ(form_.LineCount(), 3);
  const ide::ResultsNode warning = form_.Node(0);
  EXPECT_EQ(warning.Text, "[WARNING] (4) : unused x");
  EXPECT_EQ(warning.TextColour, 0xFFFFFF);
  EXPECT_EQ(warning.ImageIndex, 1);
  EXPECT_EQ(warning.BackColour, 0x029EF2);
  const ide::ResultsNode assembler = form_.Node(2);
  EXPECT_EQ(assembler.Kind, 4);
  EXPECT_EQ(assembler.ImageIndex, 0);
  EXPECT_EQ(assembler.Line, 0);
  EXPECT_EQ(assembler.BackColour, 0);
  std::optional<ide::ResultsNode> first = form_.FirstProblemItem();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Line, 9);
  Load(kWarningSection);
  first = form_.FirstProblemItem();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Kind, 1);
  Load(kSuccessSection);
  EXPECT_FALSE(form_.FirstProblemItem());
}

TEST_F(FormResults, DamagedProjectFileShowsNoSuccessAndNoCrash) {
  Load(
      "[COMPILE_SUCCESS]\r\nDevice=\r\nROM_Used=abc\r\nRAM_Available=-3\r\n[COMPILE_ERROR]\r\nITEM_0="
      "ERROR\r\n"
      "ITEM_1=ERROR, \"\", x, y, \"text\"\r\n");
  EXPECT_FALSE(form_.HasSuccess());
  form_.ShowView(1);
  EXPECT_NE(form_.View(), 1);
  for (int row = 0; row < form_.LineCount(); ++row) EXPECT_EQ(form_.Node(row).Line, 0);
}

}  // namespace
