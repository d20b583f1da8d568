#pragma once
// The desktop service: "open this file or address" with the user's viewer or browser. Programs
// call OpenDocument; the desktop's handler (QDesktopServices) does the opening. Tests install a
// recording desktop, so no browser or viewer ever starts in a test run; a program without a
// display prints the address instead.
//
// Only local files and the addresses a help link or an About box carries (http, https, mailto)
// are handed on; any other scheme is refused, so a text from a file cannot start some other
// program through its URL handler.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace ide {

class TDesktop {
 public:
  virtual ~TDesktop() = default;
  // Opens an absolute file path or an address; false when it could not be handed on.
  virtual bool Open(const std::string& fileOrAddress) = 0;
};

// True for a local file path or a file, http, https or mailto address.
bool IsOpenableAddress(const std::string& fileOrAddress);

// Opens through the installed desktop (QDesktopServices until another is installed).
bool OpenDocument(const std::string& fileOrAddress);
std::unique_ptr<TDesktop> SetDesktop(std::unique_ptr<TDesktop> desktop);

class TQtDesktop : public TDesktop {
 public:
  bool Open(const std::string& fileOrAddress) override;
};

// Prints what would be opened (a program without a display).
class TTerminalDesktop : public TDesktop {
 public:
  explicit TTerminalDesktop(std::ostream& out) : out_(out) {}
  bool Open(const std::string& fileOrAddress) override;

 private:
  std::ostream& out_;
};

// Records what would be opened and answers `answer`.
class TRecordingDesktop : public TDesktop {
 public:
  std::vector<std::string> opened;
  bool answer = true;
  bool Open(const std::string& fileOrAddress) override {
    opened.push_back(fileOrAddress);
    return answer;
  }
};

}  // namespace ide
