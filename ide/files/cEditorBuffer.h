#pragma once
// What a file item takes from the editor and gives back to it: the text as Windows-1252 bytes,
// NUL bytes included (the control's own text calls stop at a NUL), the per-line change marks, and
// the folded ranges of one view.
//
// The design choice a reader needs: a folded range is kept by its header line and checked on the
// way back: a range whose line is no longer a fold header in the text is left open, so a side file
// written for another text can never fold lines at random.
#include <string>
#include <string_view>
#include <vector>

#include "ide/editor/core/TextExport.h"
#include "ide/files/TFileItem.h"

namespace ide {

class TSynMemo;

// Replaces the buffer's text: nothing to undo, no line changed, not modified.
void SetBufferBytes(TSynMemo& view, std::string_view bytes);
std::string BufferBytes(const TSynMemo& view);

std::vector<bool> ChangedLines(const TSynMemo& view);
void SetChangedLines(TSynMemo& view, const std::vector<bool>& changed);

TFoldState CaptureFolds(TSynMemo& view);
void ApplyFolds(TSynMemo& view, const TFoldState& folds);

// The whole text as the view draws it: runs of one style each with the style's colours and font
// styles, and export options with the view's default font and colours.
std::vector<TStyledRun> StyledRuns(TSynMemo& view);
TExportOptions ExportOptionsOf(TSynMemo& view, const std::string& title);

}  // namespace ide
