// The programmer list, its store and its command lines (see cProgrammer.h).
#include "ide/programmer/cProgrammer.h"

#include <set>

#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "ide/programmer/cMplab.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Text.h"

namespace ide {

namespace {

const char* const kMacros[] = {"$target-device$", "$hex-filename$",      "$long-hex-filename$",
                               "$asm-filename$",  "$long-asm-filename$", "$board-id$"};

bool ReplaceFirst(std::string& text, const std::string& what, const std::string& with) {
  const size_t at = text.find(what);
  if (at == std::string::npos) return false;
  text.replace(at, what.size(), with);
  return true;
}

// Replaces, left to right, each macro not yet in done at its first occurrence in word. The values
// put in are not searched again, so a HEX path that happens to hold a macro's text stays as it is.
void ReplaceMacrosInWord(std::string& word, const std::string (&values)[6], std::set<size_t>& done) {
  std::string out;
  size_t at = 0;
  while (at < word.size()) {
    size_t macro = 6;
    for (size_t i = 0; i < 6 && macro == 6; ++i)
      if (!done.count(i) && word.compare(at, std::char_traits<char>::length(kMacros[i]), kMacros[i]) == 0)
        macro = i;
    if (macro == 6) {
      out += word[at++];
      continue;
    }
    out += values[macro];
    at += std::char_traits<char>::length(kMacros[macro]);
    done.insert(macro);
  }
  word = std::move(out);
}

std::string EntryKey(size_t n) {
  return std::string(kAvailableProgrammerKey) + "\\" + std::to_string(n);
}

}  // namespace

TProgrammerParams SplitProgrammerParams(const std::string& params) {
  const size_t open = params.find('[');
  if (open == std::string::npos || params.find(']') == std::string::npos) return {params, ""};
  const size_t close = params.find(']', open + 1);
  TProgrammerParams out;
  out.lead = plat::Trim(params.substr(0, open));
  // "]" only before the "[": the key list runs to the end of the text.
  out.keys =
      plat::Trim(params.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
  return out;
}

bool IsSafeDeviceName(const std::string& device) {
  if (device.empty()) return false;
  for (const char c : device)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

std::vector<std::string> SplitCommandWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (const char c : text) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

TProgrammer::TProgrammer() {
  BoardId = [] { return cv::GetDodevurerBoardId(); };
}

void TProgrammer::AddBuiltIns() {
  Add(kLoaderDisplayName, kNotDefined, "", kLoaderParams, kLoaderFileName);
  Select(kLoaderDisplayName);
  Add(kXBeeLoaderDisplayName, kNotDefined, "", kXBeeLoaderParams, kLoaderFileName);
}

void TProgrammer::Load(const plat::Settings& store) {
  int32_t count = 0;
  if (store.KeyExists(kAvailableProgrammerKey)) {
    if (const auto n = store.ReadInteger(kAvailableProgrammerKey, "Count")) {
      ClearEntries();
      count = *n;
    }
  }
  for (int32_t n = 0; n < count; ++n) {
    const std::string key = EntryKey(static_cast<size_t>(n));
    if (!store.KeyExists(key)) continue;  // a number whose key is missing is skipped
    auto entry = std::make_unique<TProgrammerObject>();
    entry->DisplayName = store.ReadString(key, "DisplayName", "");
    entry->Filename = store.ReadString(key, "Filename", "");
    entry->Hook = store.ReadString(key, "Hook", "");
    entry->Path = store.ReadString(key, "Path", "");
    entry->Params = store.ReadString(key, "Params", "");
    if (plat::EqualsNoCase(entry->DisplayName, kLoaderDisplayName)) {
      // Entries stored by older versions lack the device and the board id.
      if (entry->Params.find("$target-device$") == std::string::npos)
        entry->Params += " -mcu=$target-device$";
      if (entry->Params.find("$board-id$") == std::string::npos) entry->Params += " -bid=$board-id$";
    }
    entries_.push_back(std::move(entry));
  }
  if (store.KeyExists(kCurrentProgrammerKey)) {
    if (const auto name = store.ReadString(kCurrentProgrammerKey, "DisplayName")) Select(*name);
    const auto redirect = store.ReadInteger(kCurrentProgrammerKey, "PluginRedirect");
    if (!redirect) return;
    PluginRedirect = *redirect != 0;
    PluginRedirectName = store.ReadString(kCurrentProgrammerKey, "PluginRedirectName", "");
  }
}

void TProgrammer::Save(plat::Settings& store) const {
  if (store.KeyExists(kAvailableProgrammerKey)) {
    const int32_t old = store.ReadInteger(kAvailableProgrammerKey, "Count", 0);
    for (int32_t n = 0; n < old; ++n) store.DeleteKey(EntryKey(static_cast<size_t>(n)));
  }
  store.WriteInteger(kAvailableProgrammerKey, "Count", static_cast<int32_t>(entries_.size()));
  for (size_t n = 0; n < entries_.size(); ++n) {
    const TProgrammerObject& e = *entries_[n];
    const std::string key = EntryKey(n);
    store.WriteString(key, "DisplayName", e.DisplayName);
    store.WriteString(key, "Filename", e.Filename);
    store.WriteString(key, "Hook", e.Hook);
    store.WriteString(key, "Path", e.Path);
    store.WriteString(key, "Params", e.Params);
  }
  store.WriteString(kCurrentProgrammerKey, "DisplayName", current_.DisplayName);
  store.WriteInteger(kCurrentProgrammerKey, "PluginRedirect", PluginRedirect ? 1 : 0);
  store.WriteString(kCurrentProgrammerKey, "PluginRedirectName", PluginRedirectName);
}

void TProgrammer::Add(const std::string& displayName, const std::string& path, const std::string& hook,
                      const std::string& params, const std::string& filename) {
  auto e = std::make_unique<TProgrammerObject>();
  e->DisplayName = displayName;
  e->Path = path;
  e->Hook = hook;
  e->Params = params;
  e->Filename = filename;
  entries_.push_back(std::move(e));
}

TProgrammerObject* TProgrammer::Find(const std::string& displayName) {
  for (auto& e : entries_)
    if (plat::EqualsNoCase(e->DisplayName, displayName)) return e.get();
  return nullptr;
}

const TProgrammerObject* TProgrammer::Find(const std::string& displayName) const {
  return const_cast<TProgrammer*>(this)->Find(displayName);
}

bool TProgrammer::Select(const std::string& displayName) {
  const TProgrammerObject* e = Find(displayName);
  if (!e) return false;
  current_ = *e;
  return true;
}

void TProgrammer::Remove(const std::string& displayName) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (!plat::EqualsNoCase((*it)->DisplayName, displayName)) continue;
    if (plat::EqualsNoCase(displayName, current_.DisplayName)) Select(kLoaderDisplayName);
    entries_.erase(it);
    return;
  }
}

void TProgrammer::UpdateCurrent(const std::string& path, const std::string& filename,
                                const std::string& params) {
  TProgrammerObject* e = Find(current_.DisplayName);
  if (!e) return;
  e->Path = path;
  e->Filename = filename;
  e->Params = params;
  current_ = *e;
}

void TProgrammer::SetPath(const std::string& folder) {
  current_.Path = folder;
  if (TProgrammerObject* e = Find(current_.DisplayName)) e->Path = folder;
}

void TProgrammer::ListNames(std::vector<std::string>& names) const {
  for (const auto& e : entries_) names.push_back(e->DisplayName);
}

bool TProgrammer::HasHook() const {
  return !plat::Trim(current_.Hook).empty();
}

std::string TProgrammer::programFolder() const {
  return ProgramFolderOverride.empty() ? cv::ProgramFolder() : ProgramFolderOverride;
}

std::string TProgrammer::HookFolder() const {
  return plat::JoinPath(programFolder(), "ProgrammerHook");
}

bool TProgrammer::isMplab() const {
  const std::string f = plat::LowerAscii(plat::Trim(current_.Filename));
  return f == "mplab" || f == "mplab.exe";
}

std::string TProgrammer::mplabProject(const std::string& options) const {
  TMPLAB mplab(programFolder());
  mplab.OptionText = options;
  return mplab.WriteProject(HexFile, Device);
}

std::string TProgrammer::ExpandMacros(const std::string& text) const {
  std::string r = text;
  if (!isMplab()) {
    // Linux has no short (8.3) names: the short forms are the paths themselves.
    const std::string asmFile = plat::ChangeFileExt(HexFile, ".asm");
    const std::string values[] = {Device,
                                  HexFile,
                                  "\"" + HexFile + "\"",
                                  asmFile,
                                  "\"" + asmFile + "\"",
                                  std::to_string(BoardId ? BoardId() : 1)};
    for (size_t i = 0; i < 6; ++i) ReplaceFirst(r, kMacros[i], values[i]);
  } else {
    r = " " + mplabProject(text);
  }
  if (HasHook()) r = " \"" + plat::JoinPath(current_.Path, current_.Filename) + "\" " + r;
  return r;
}

std::optional<std::vector<std::string>> TProgrammer::ExpandArguments(const std::string& text,
                                                                     std::string* error) const {
  std::vector<std::string> args;
  const bool usesDevice = !isMplab() && text.find("$target-device$") != std::string::npos;
  if ((usesDevice || isMplab()) && !IsSafeDeviceName(Device)) {
    if (error) *error = "Invalid device name \"" + Device + "\"";
    return std::nullopt;
  }
  if (isMplab()) {
    args.push_back(mplabProject(text));
  } else {
    const std::string asmFile = plat::ChangeFileExt(HexFile, ".asm");
    // In a vector the quoted forms need no quotes: the word is already one argument.
    const std::string values[] = {Device,  HexFile, HexFile,
                                  asmFile, asmFile, std::to_string(BoardId ? BoardId() : 1)};
    std::set<size_t> done;
    for (std::string word : SplitCommandWords(text)) {
      ReplaceMacrosInWord(word, values, done);
      args.push_back(std::move(word));
    }
  }
  if (HasHook()) args.insert(args.begin(), plat::JoinPath(current_.Path, current_.Filename));
  return args;
}

std::optional<std::vector<std::string>> TProgrammer::CommandArguments(std::string* error) const {
  return ExpandArguments(LeadParams(), error);
}

TProgrammer& Programmers() {
  static TProgrammer* list = [] {
    auto* p = new TProgrammer;
    p->AddBuiltIns();
    return p;
  }();
  return *list;
}

}  // namespace ide
