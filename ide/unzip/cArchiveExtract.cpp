// The user-library archiver on libarchive: entry checks, the bounded extraction and the command
// line. See cArchiveExtract.h.
#include "ide/unzip/cArchiveExtract.h"

#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

namespace ide {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> SplitParts(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '/' || c == '\\') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

std::string Printable(const char* name) {
  if (!name) return "(no name)";
  std::string text;
  for (const char* p = name; *p; ++p) {
    auto c = static_cast<unsigned char>(*p);
    text += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
  }
  return text;
}

struct TReadCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};
struct TWriteCloser {
  void operator()(archive* a) const { archive_write_free(a); }
};

// True when a folder on the way from the target to the entry is a link: writing through it
// could land anywhere.
bool PassesThroughLink(const fs::path& root, const std::string& relative) {
  fs::path at = root;
  auto parts = SplitParts(relative);
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    at /= parts[i];
    std::error_code ec;
    auto status = fs::symlink_status(at, ec);
    if (ec || status.type() == fs::file_type::not_found) return false;
    if (status.type() == fs::file_type::symlink) return true;
  }
  return false;
}

const char* EntryName(archive_entry* entry) {
  const char* name = archive_entry_pathname(entry);
  if (!name) name = archive_entry_pathname_utf8(entry);
  return name;
}

}  // namespace

std::optional<std::string> SafeEntryPath(const std::string& name) {
  if (name.empty()) return std::nullopt;
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return std::nullopt;
  }
  if (name[0] == '/' || name[0] == '\\') return std::nullopt;
  if (name.size() >= 2 && name[1] == ':') return std::nullopt;  // a drive letter
  std::string relative;
  for (const auto& part : SplitParts(name)) {
    if (part == "..") return std::nullopt;
    if (part.empty() || part == ".") continue;
    if (!relative.empty()) relative += '/';
    relative += part;
  }
  if (relative.empty()) return std::nullopt;
  return relative;
}

bool IsSafeLinkTarget(const std::string& entry, const std::string& target) {
  if (target.empty() || target[0] == '/' || target[0] == '\\') return false;
  if (target.size() >= 2 && target[1] == ':') return false;
  // The link's folder depth inside the target, then walk the link text from there.
  auto entryParts = SplitParts(entry);
  long depth = 0;
  for (std::size_t i = 0; i + 1 < entryParts.size(); ++i) {
    if (!entryParts[i].empty() && entryParts[i] != ".") ++depth;
  }
  for (const auto& part : SplitParts(target)) {
    if (part == "..") {
      if (--depth < 0) return false;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
  }
  return true;
}

TExtractResult ExtractArchive(const std::string& archivePath, const std::string& targetFolder,
                              const TExtractLimits& limits) {
  TExtractResult result;
  auto fatal = [&](std::string text) {
    result.Fatal = true;
    result.Error = std::move(text);
    return result;
  };
  std::error_code ec;
  fs::create_directories(targetFolder, ec);
  // A canonical root holds no links, so the secure-link check below only sees the entries' own.
  fs::path root = fs::canonical(targetFolder, ec);
  if (ec || !fs::is_directory(root)) return fatal("cannot open the target folder " + targetFolder);

  std::unique_ptr<archive, TReadCloser> in(archive_read_new());
  archive_read_support_format_zip(in.get());
  archive_read_support_filter_all(in.get());
  if (archive_read_open_filename(in.get(), archivePath.c_str(), 65536) != ARCHIVE_OK) {
    return fatal("cannot open archive " + archivePath + ": " + archive_error_string(in.get()));
  }
  std::unique_ptr<archive, TWriteCloser> out(archive_write_disk_new());
  archive_write_disk_set_options(out.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_UNLINK);

  std::uint64_t entries = 0;
  for (;;) {
    archive_entry* entry = nullptr;
    int r = archive_read_next_header(in.get(), &entry);
    if (r == ARCHIVE_EOF) break;
    if (r < ARCHIVE_WARN) return fatal(std::string("damaged archive: ") + archive_error_string(in.get()));
    if (++entries > limits.MaxEntries) return fatal("too many entries in the archive");

    const char* rawName = EntryName(entry);
    auto refuse = [&](const char* reason) {
      result.Refused.push_back(Printable(rawName) + ": " + reason);
      archive_read_data_skip(in.get());
    };
    auto relative = rawName ? SafeEntryPath(rawName) : std::nullopt;
    if (!relative) {
      refuse("name outside the target folder");
      continue;
    }
    auto type = archive_entry_filetype(entry);
    if (archive_entry_hardlink(entry)) {
      refuse("hard link");
      continue;
    }
    if (type == AE_IFLNK) {
      const char* link = archive_entry_symlink(entry);
      if (!link || !IsSafeLinkTarget(*relative, link)) {
        refuse("link that leaves the target folder");
        continue;
      }
    } else if (type != AE_IFREG && type != AE_IFDIR) {
      refuse("not a file or folder");
      continue;
    }
    if (PassesThroughLink(root, *relative)) {
      refuse("path through a link");
      continue;
    }
    std::uint64_t left = limits.MaxTotalBytes - result.Bytes;
    if (type == AE_IFREG && archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0 &&
        static_cast<std::uint64_t>(archive_entry_size(entry)) > left) {
      return fatal("the archive unpacks to more than the allowed size");
    }

    fs::path full = root / *relative;
    std::string fullText = full.string();
    archive_entry_set_pathname(entry, fullText.c_str());
    if (archive_write_header(out.get(), entry) < ARCHIVE_WARN) {
      refuse(archive_error_string(out.get()));
      continue;
    }
    if (type == AE_IFREG) {
      const void* block = nullptr;
      size_t size = 0;
      la_int64_t offset = 0;
      std::uint64_t end = 0;
      for (;;) {
        r = archive_read_data_block(in.get(), &block, &size, &offset);
        if (r == ARCHIVE_EOF) break;
        std::string failure;
        if (r < ARCHIVE_WARN) {
          failure = std::string("damaged archive: ") + archive_error_string(in.get());
        } else if (offset < 0 || static_cast<std::uint64_t>(offset) + size > left) {
          failure = "the archive unpacks to more than the allowed size";
        } else if (archive_write_data_block(out.get(), block, size, offset) < ARCHIVE_WARN) {
          failure = std::string("cannot write ") + fullText + ": " + archive_error_string(out.get());
        }
        if (!failure.empty()) {
          // The half-written entry is not left under its own name.
          archive_write_finish_entry(out.get());
          fs::remove(full, ec);
          return fatal(failure);
        }
        end = std::max<std::uint64_t>(end, static_cast<std::uint64_t>(offset) + size);
      }
      result.Bytes += end;
    }
    archive_write_finish_entry(out.get());
    ++result.Extracted;
  }
  archive_write_close(out.get());
  return result;
}

std::optional<TArchiverCommand> ParseArchiverCommand(const std::vector<std::string>& args) {
  if (args.size() < 3 || args[0] != "x") return std::nullopt;
  TArchiverCommand command;
  command.Archive = args[1];
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("-o", 0) == 0 && a.size() > 2) {
      command.Target = a.substr(2);
    } else if (a.rfind("-max", 0) == 0 && a.size() > 4) {
      try {
        std::size_t used = 0;
        command.Limits.MaxTotalBytes = std::stoull(a.substr(4), &used);
        if (used != a.size() - 4) return std::nullopt;
      } catch (...) {
        return std::nullopt;
      }
    } else if (a != "*.*" && a != "-r" && a != "-y") {
      return std::nullopt;
    }
  }
  if (command.Archive.empty() || command.Target.empty()) return std::nullopt;
  return command;
}

int RunArchiver(const std::vector<std::string>& args) {
  auto command = ParseArchiverCommand(args);
  if (!command) {
    std::cerr << "usage: 7z x <archive> -o<folder> *.* -r -y\n";
    return 7;
  }
  auto result = ExtractArchive(command->Archive, command->Target, command->Limits);
  for (const auto& refused : result.Refused) std::cerr << "refused: " << refused << '\n';
  if (result.Fatal) {
    std::cerr << "error: " << result.Error << '\n';
    return 2;
  }
  std::cout << "Extracted " << result.Extracted << " entries (" << result.Bytes << " bytes)\n";
  return result.Refused.empty() ? 0 : 1;
}

}  // namespace ide
