#pragma once
// A temporary kit folder for the driver's tests: a scratch program folder that the folder
// functions and the toolsuite table are pointed at, with program files and data files put
// where a test wants them. The process-wide state goes back to the running program's folder
// when the fixture ends.
#include <filesystem>
#include <string>

#include "compiler/driver/cCompilerIncludes.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "support/TestPaths.h"

namespace cvtest {

class KitFolder {
 public:
  explicit KitFolder(bool localToken = true) {
    if (localToken) dir.write("local.token", "");
  }
  ~KitFolder() {
    cv::SetProgramFolder("");
    cv::ResetDodevurerTable();
    cv::RefreshLibraryFolders();
  }
  const std::string& path() const { return dir.path(); }
  std::string file(const std::string& rel) const { return dir.file(rel); }
  std::string write(const std::string& rel, const std::string& bytes = "") const {
    return dir.write(rel, bytes);
  }
  void mkdir(const std::string& rel) const { std::filesystem::create_directories(dir.file(rel)); }
  // Copies a program into the kit (executable), at a path relative to the kit folder.
  std::string program(const std::string& rel, const std::string& from = "") const {
    std::string to = dir.file(rel);
    std::filesystem::create_directories(std::filesystem::path(to).parent_path());
    if (from.empty()) {
      dir.write(rel, "#!/bin/sh\nexit 0\n");
    } else {
      std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::permissions(to, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    return to;
  }
  // Points the folder functions and the toolsuite table at this kit.
  void use() const {
    cv::SetProgramFolder(dir.path());
    cv::ResetDodevurerTable();
    cv::RefreshLibraryFolders();
  }

 private:
  ScratchDir dir;
};

}  // namespace cvtest
