// Path and text compaction, and the folder tests (see cPathText.h).
//
// The directory part of a path is kept as three pieces while it is shortened: a leading "/", a
// "..." marker and the rest of the original directory part from some offset on. Each step of the
// classic rule changes only these pieces, so all steps are listed cheaply and the widths are
// measured only where the search needs them.
#include "gui/cPathText.h"

#include <QFontMetrics>
#include <QString>
#include <QWidget>
#include <vector>

#include "platform/Paths.h"

namespace ide {

namespace {

constexpr const char* kDots = "...";
constexpr const char* kDotsFolder = ".../";
// Up to this many candidates are measured one by one, as the rule is written; beyond it the
// first fitting candidate is found by halving (the candidates only get shorter).
constexpr size_t kLinearLimit = 64;

struct TDirState {
  bool lead = false;   // a leading "/"
  bool dots = false;   // ".../" after it
  size_t rest = 0;     // offset of the kept rest of the directory part
  bool empty = false;  // no directory part left
};

std::string DirText(const std::string& dir, const TDirState& s) {
  if (s.empty) return {};
  std::string out;
  if (s.lead) out += '/';
  if (s.dots) out += kDotsFolder;
  out.append(dir, s.rest, std::string::npos);
  return out;
}

// One step of the shortening rule; false when no directory part is left to shorten.
bool Step(const std::string& dir, TDirState& s) {
  if (s.empty) return false;
  const bool restEmpty = s.rest >= dir.size();
  if (s.lead && s.dots && restEmpty) {  // "/.../" becomes ".../"
    s.lead = false;
    return true;
  }
  if (s.lead && !s.dots && restEmpty) {  // "/" becomes empty
    s = TDirState{false, false, dir.size(), true};
    return true;
  }
  // The leading "/" stays aside, a leading ".../" goes, then the first folder name with its "/"
  // goes and ".../" comes in front; nothing is left when no "/" remains.
  s.dots = false;
  const size_t slash = dir.find('/', s.rest);
  if (slash == std::string::npos) {
    s.rest = dir.size();
    if (!s.lead) s.empty = true;
  } else {
    s.rest = slash + 1;
    s.dots = true;
  }
  return true;
}

// Index of the first candidate that fits: the first is measured alone, the later ones shrink.
template <typename Candidate>
size_t FirstFitting(size_t count, int maxWidth, const TTextWidth& width, Candidate candidate) {
  if (count == 0) return 0;
  if (width(candidate(0)) <= maxWidth) return 0;
  if (count <= kLinearLimit) {
    for (size_t i = 1; i < count; ++i)
      if (width(candidate(i)) <= maxWidth) return i;
    return count - 1;
  }
  size_t lo = 1, hi = count - 1;  // the last candidate is taken when nothing fits
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (width(candidate(mid)) <= maxWidth)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

int QtWidth(const QWidget& control, const std::string& text) {
  return QFontMetrics(control.font()).horizontalAdvance(QString::fromStdString(text));
}

}  // namespace

std::string CompactPath(const std::string& path, int maxWidth, const TTextWidth& width) {
  const size_t cut = path.rfind('/');
  const std::string dir = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  const std::string file = cut == std::string::npos ? path : path.substr(cut + 1);

  TDirState s;
  s.lead = !dir.empty() && dir[0] == '/';
  s.rest = s.lead ? 1 : 0;
  if (dir.compare(s.rest, 4, kDotsFolder) == 0) {
    s.dots = true;
    s.rest += 4;
  }
  s.empty = dir.empty();
  std::vector<TDirState> states{s};
  while (Step(dir, s)) states.push_back(s);

  const size_t best =
      FirstFitting(states.size(), maxWidth, width, [&](size_t i) { return DirText(dir, states[i]) + file; });
  return DirText(dir, states[best]) + file;
}

std::string CompactText(const std::string& text, int maxWidth, const TTextWidth& width) {
  // Character starts of the UTF-8 text: a cut never splits a character.
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  // Candidate 0 is the text itself, candidate k the text without its last k characters + "...".
  const auto candidate = [&](size_t k) {
    if (k == 0) return text;
    return text.substr(0, starts[starts.size() - k]) + kDots;
  };
  return candidate(FirstFitting(starts.size() + 1, maxWidth, width, candidate));
}

std::string CompactPath(const QWidget& control, const std::string& path) {
  return CompactPath(path, control.width(), [&](const std::string& t) { return QtWidth(control, t); });
}

std::string CompactText(const QWidget& control, const std::string& text) {
  return CompactText(text, control.width(), [&](const std::string& t) { return QtWidth(control, t); });
}

bool FolderExists(const std::string& path) {
  if (path.empty()) return false;
  return plat::DirectoryExists(NormaliseFolder(path));
}

std::string NormaliseFolder(std::string_view path) {
  if (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return std::string(path);
}

}  // namespace ide
