#pragma once
// TFormPreview ("Print Preview"): the preview of the current source as it prints, with the
// editor's highlighting, on pages with the IDE's margins and, when "Header and Footer" is checked,
// the file name above and the page count and print time below. It pages (Previous, Next, Home,
// End, Page Up, Page Down), zooms ("Page Width" or a fixed percentage), prints every page, a page
// range through the print dialog, or (for the main window's commands) prints without being shown.
//
// Design choice: the preview and the printer are one TSynPrinter, so what the preview shows is
// laid out on the printer's own page and resolution; printing draws the same pages again on the
// printer's device. The modal print dialog, the page setup dialog, help and About are hooks, so
// the form runs the same in tests and on a machine without any printer installed.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "ide/editor/qsci/TSynPrinter.h"

class QAction;
class QComboBox;
class QLabel;
class QPrintPreviewWidget;
class QsciScintillaBase;

namespace ide {

class TFormPreview : public QDialog {
  Q_OBJECT

 public:
  explicit TFormPreview(QWidget* parent = nullptr);

  // The file printed: its name part is the header text and the print job's title.
  void SetFileName(std::string path) { fileName_ = std::move(path); }
  const std::string& FileName() const { return fileName_; }
  // The view whose text is printed; its pages are laid out again and the preview shows page 1.
  void SetMemo(QsciScintillaBase* view);

  void ApplyPageSetup();
  void ApplyZoom();
  void UpdatePageStatus();
  // Print every page, or pages first to last, on the printer; false (after a message) when the
  // printer could not be opened, for example when none is installed.
  bool PrintAll();
  bool PrintPages(int first, int last);
  // The print dialog with the page range 1 to the page count: every page, a range, or (for a
  // selection, or when cancelled) nothing.
  void PrintWithDialog();
  static bool CanPrint() { return true; }

  // What the print dialog was closed with.
  struct TPrintChoice {
    enum TRange { AllPages, PageRange, Selection } range = AllPages;
    int from = 0, to = 0;
  };
  // Opens the print dialog on the printer for pages min to max; none when it was cancelled.
  using TPrintDialog = std::function<std::optional<TPrintChoice>(QPrinter& printer, int min, int max)>;
  void SetPrintDialog(TPrintDialog dialog) { printDialog_ = std::move(dialog); }
  // The system's print dialog, as the form starts with.
  void UseSystemPrintDialog();
  // "Print Set&up": the main window's printer setup on this printer.
  void SetPrinterSetup(std::function<void(QPrinter&)> setup) { printerSetup_ = std::move(setup); }
  // The printer set-up dialog ("Print Set&up"), then the pages laid out again for its choices.
  void RunPrinterSetup();
  void SetHelpHandler(std::function<void(const std::string& topic)> help) { help_ = std::move(help); }
  void SetAboutHandler(std::function<void()> about) { about_ = std::move(about); }

  TSynPrinter& Printer() { return printer_; }
  QPrintPreviewWidget* Preview() const { return preview_; }
  QComboBox* ZoomList() const { return zoom_; }
  QAction* SpeedPrevious() const { return previous_; }
  QAction* SpeedNext() const { return next_; }
  QAction* SpeedHeaderFooter() const { return headerFooter_; }
  QAction* SpeedPrint() const { return print_; }
  QAction* SpeedClose() const { return close_; }
  QAction* MenuPrintSetup() const { return printSetup_; }
  QAction* MenuPrint() const { return menuPrint_; }
  QAction* MenuHelpTopics() const { return helpTopics_; }
  QAction* MenuAbout() const { return aboutItem_; }
  QLabel* StatusPanel() const { return status_; }
  int CurrentPage() const;
  // The pages of the preview, laid out first when the text or the setup changed since.
  int PageCount();
  // Moves to a page (clamped to 1 ... page count) and updates the page status.
  void GoToPage(int page);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Paint(QPrinter* printer);
  bool HandleKey(int key);
  bool PrintRange(int first, int last);
  void RefreshPreview(int page);

  std::string fileName_;
  QsciScintillaBase* view_ = nullptr;
  bool stale_ = true;  // the preview's pages do not show the current text and setup
  TSynPrinter printer_;
  QPrintPreviewWidget* preview_ = nullptr;
  QComboBox* zoom_ = nullptr;
  QAction* previous_ = nullptr;
  QAction* next_ = nullptr;
  QAction* headerFooter_ = nullptr;
  QAction* print_ = nullptr;
  QAction* close_ = nullptr;
  QAction* printSetup_ = nullptr;
  QAction* menuPrint_ = nullptr;
  QAction* helpTopics_ = nullptr;
  QAction* aboutItem_ = nullptr;
  QLabel* status_ = nullptr;
  TPrintDialog printDialog_;
  std::function<void(QPrinter&)> printerSetup_;
  std::function<void(const std::string&)> help_;
  std::function<void()> about_;
};

}  // namespace ide
