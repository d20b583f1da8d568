#pragma once
// The background search for a programmer's folder: a depth-first walk for a file name (compared
// without regard to case) that reports each folder it enters and stops at once when cancelled.
//
// The design choice a reader needs: the walk visits only trusted roots (the kit folder,
// /usr/local/bin, /usr/bin, /opt and the home folder), never follows a symbolic link and never
// enters a world-writable folder, so a program planted by another user cannot be found; the
// caller still asks the user before it stores and runs what was found.
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace ide {

// The roots of a search, in order, those that exist.
std::vector<std::string> TrustedSearchRoots(const std::string& programFolder);

// A path with fewer than two "/" unchanged; else its first three characters, "..." and the part
// from its last "/".
std::string ShortenPath(const std::string& path);

class TSearchThread {
 public:
  TSearchThread(std::string fileName, std::vector<std::string> roots);
  ~TSearchThread();  // cancels and joins

  // Called on the search thread; the IDE forwards the text to its main thread.
  std::function<void(const std::string& folder)> OnProgress;
  // Called on the search thread when the walk is over (found, not found or cancelled).
  std::function<void()> OnTerminate;

  void Start();
  void Cancel() { cancel_ = true; }
  void Wait();
  bool Cancelled() const { return cancel_; }
  bool Found() const { return found_; }
  const std::string& FoundFolder() const { return foundFolder_; }  // read after the end

  // The walk itself, on the caller's thread.
  bool Run();

 private:
  bool searchFolder(const std::string& folder);

  std::string fileName_;
  std::vector<std::string> roots_;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> found_{false};
  std::string foundFolder_;
  std::thread thread_;
};

}  // namespace ide
