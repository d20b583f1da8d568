// The plug-in toolbar's model (see cPluginToolbar.h).
#include "ide/plugins/cPluginToolbar.h"

#include <QPainter>
#include <algorithm>

#include "compiler/driver/cOS.h"
#include "ide/plugins/cResourceIcon.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Text.h"

namespace ide {

namespace {

constexpr const char* kSeparatorRow = "SEP";
constexpr const char* kVoidRow = "VOID";

void DrawAt(QImage& strip, const QImage& picture, int x) {
  QPainter painter(&strip);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(x, 0, picture);
}

QImage Strip(int size, int count) {
  QImage strip(std::max(size * count, 1), size, QImage::Format_ARGB32);
  strip.fill(0);
  return strip;
}

}  // namespace

TPluginStrips BuildPluginPictures(TPluginList& list, const std::string& userPluginFolder) {
  int n = 0;
  for (int i = 0; i < list.Count(); ++i) n += list.Item(i)->OnToolbar ? 1 : 0;
  TPluginStrips s;
  s.large = Strip(24, n);
  s.largeFaded = Strip(24, n);
  s.small = Strip(16, n);
  s.smallFaded = Strip(16, n);
  int k = 0;
  for (int i = 0; i < list.Count(); ++i) {
    TPlugin& d = *list.Item(i);
    TResourceIcon icon;
    icon.LoadSibling(d.Path);
    if (icon.IsEmpty()) icon.LoadSibling(plat::JoinPath(userPluginFolder, plat::ExtractFileName(d.Path)));
    if (icon.IsEmpty()) icon.LoadAssociated(d.ResolvedProgram);
    d.HasIcon = !icon.IsEmpty();
    d.ImageIndex = -1;
    if (!d.HasIcon || !d.OnToolbar) continue;
    icon.ScaleTo(24, 24);
    DrawAt(s.large, icon.Picture, 24 * k);
    icon.SetOpacity(60);
    DrawAt(s.largeFaded, icon.Picture, 24 * k);
    icon.ScaleTo(16, 16);
    DrawAt(s.small, icon.Picture, 16 * k);
    icon.SetOpacity(60);
    DrawAt(s.smallFaded, icon.Picture, 16 * k);
    d.ImageIndex = k++;
  }
  s.count = k;
  return s;
}

TPluginSpeed* TPluginToolbar::Item(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

int TPluginToolbar::ButtonCount() const {
  return static_cast<int>(std::count_if(items_.begin(), items_.end(),
                                        [](const auto& e) { return e->Kind == TPluginSpeed::kButton; }));
}

int TPluginToolbar::IndexOf(const TPluginSpeed* entry) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)].get() == entry) return i;
  return -1;
}

TPlugin* TPluginToolbar::FindDescriptor(const std::string& path) const {
  if (!list_) return nullptr;
  const std::string wanted = plat::LowerAscii(path);
  for (int i = 0; i < list_->Count(); ++i)
    if (plat::LowerAscii(list_->Item(i)->Path) == wanted) return list_->Item(i);
  return nullptr;
}

TPluginSpeed* TPluginToolbar::FindEntry(const TPlugin* descriptor) const {
  for (const auto& e : items_)
    if (e->Kind == TPluginSpeed::kButton && FindDescriptor(e->DescriptorPath) == descriptor) return e.get();
  return nullptr;
}

void TPluginToolbar::AddSeparator() {
  auto e = std::make_unique<TPluginSpeed>();
  e->Kind = TPluginSpeed::kSeparator;
  items_.push_back(std::move(e));
}

void TPluginToolbar::AppendButton(const TPlugin& d) {
  auto e = std::make_unique<TPluginSpeed>();
  e->Caption = d.Caption;
  e->DescriptorPath = d.Path;
  e->ImageIndex = d.ImageIndex;
  items_.push_back(std::move(e));
}

bool TPluginToolbar::AddPlugin(TPlugin* descriptor) {
  if (!list_ || !descriptor || !list_->Contains(descriptor)) return false;
  descriptor->OnToolbar = true;
  if (!descriptor->SaveToFile(descriptor->Path)) return false;
  AppendButton(*descriptor);
  return true;
}

bool TPluginToolbar::RemoveEntry(TPluginSpeed* entry) {
  const int index = IndexOf(entry);
  if (index < 0) return false;
  if (entry->Kind == TPluginSpeed::kButton) {
    TPlugin* d = FindDescriptor(entry->DescriptorPath);
    if (!d) return false;
    d->OnToolbar = false;
    if (!d->SaveToFile(d->Path)) return false;
  }
  items_.erase(items_.begin() + index);
  return true;
}

bool TPluginToolbar::MoveLater(TPluginSpeed* entry) {
  const int index = IndexOf(entry);
  if (index < 0 || index + 1 >= Count()) return false;
  std::swap(items_[static_cast<size_t>(index)], items_[static_cast<size_t>(index + 1)]);
  return true;
}

bool TPluginToolbar::MoveEarlier(TPluginSpeed* entry) {
  const int index = IndexOf(entry);
  if (index <= 0) return false;
  std::swap(items_[static_cast<size_t>(index)], items_[static_cast<size_t>(index - 1)]);
  return true;
}

void TPluginToolbar::Synchronise() {
  std::erase_if(items_, [this](const std::unique_ptr<TPluginSpeed>& e) {
    if (e->Kind != TPluginSpeed::kButton) return false;
    const TPlugin* d = FindDescriptor(e->DescriptorPath);
    return !d || !d->OnToolbar;
  });
  for (auto& e : items_)
    if (e->Kind == TPluginSpeed::kButton) {
      const TPlugin* d = FindDescriptor(e->DescriptorPath);
      e->Caption = d->Caption;
      e->ImageIndex = d->ImageIndex;
    }
  if (!list_) return;
  for (int i = 0; i < list_->Count(); ++i) {
    TPlugin* d = list_->Item(i);
    if (d->OnToolbar && !FindEntry(d)) AppendButton(*d);
  }
}

const std::vector<std::string>& TPluginToolbar::DefaultRows() {
  static const std::vector<std::string> rows = {
      "charlisto/Charlisto.zrp", kSeparatorRow, "asmtool/AsmTool.zrp",      "hexview/HexView.zrp",
      "terminal/Terminal.zrp",   kSeparatorRow, "calculator/Calculator.zrp"};
  return rows;
}

void TPluginToolbar::UseDefaultLayout() {
  items_.clear();
  const std::string folder = userPluginFolder_.empty() ? cv::UserPluginFolder() : userPluginFolder_;
  for (const std::string& row : DefaultRows()) {
    if (row == kSeparatorRow) {
      AddSeparator();
      continue;
    }
    TPlugin* d = FindDescriptor(plat::JoinPath(folder, row));
    if (!d) continue;
    if (!d->OnToolbar) {
      d->OnToolbar = true;
      d->SaveToFile(d->Path);
    }
    AppendButton(*d);
  }
}

bool TPluginToolbar::Reset() {
  if (list_)
    for (int i = 0; i < list_->Count(); ++i) {
      TPlugin* d = list_->Item(i);
      if (!d->OnToolbar) continue;
      d->OnToolbar = false;
      if (!d->SaveToFile(d->Path)) return false;
    }
  UseDefaultLayout();
  return true;
}

void TPluginToolbar::SaveToRegistry(plat::Settings& store) const {
  // The store rewrites its file on every change: only what differs is written.
  auto put = [&store](const std::string& name, const std::string& value) {
    if (store.ReadString(kPluginToolbarKey, name) != value) store.WriteString(kPluginToolbarKey, name, value);
  };
  if (!store.KeyExists(kPluginToolbarKey)) store.CreateKey(kPluginToolbarKey);
  if (store.ReadInteger(kPluginToolbarKey, "SpeedCount") != Count())
    store.WriteInteger(kPluginToolbarKey, "SpeedCount", Count());
  for (int i = 0; i < Count(); ++i) {
    const TPluginSpeed& e = *items_[static_cast<size_t>(i)];
    put(std::to_string(i + 1), e.Kind == TPluginSpeed::kSeparator   ? std::string(kSeparatorRow)
                               : plat::FileExists(e.DescriptorPath) ? e.DescriptorPath
                                                                    : std::string(kVoidRow));
  }
  for (const std::string& name : store.ValueNames(kPluginToolbarKey)) {
    const std::string digits = name.find_first_not_of("0123456789") == std::string::npos ? name : "";
    if (!digits.empty() && digits.size() < 9 && std::stoi(digits) > Count())
      store.DeleteValue(kPluginToolbarKey, name);
  }
}

void TPluginToolbar::LoadFromRegistry(const plat::Settings& store) {
  items_.clear();
  const std::optional<int32_t> count = store.ReadInteger(kPluginToolbarKey, "SpeedCount");
  if (!store.KeyExists(kPluginToolbarKey) || !count) {
    UseDefaultLayout();
  } else {
    int named = 0, missing = 0;
    for (int i = 1; i <= *count; ++i) {
      const std::optional<std::string> value = store.ReadString(kPluginToolbarKey, std::to_string(i));
      if (!value) break;  // a value that cannot be read ends the list
      if (*value == kSeparatorRow) {
        AddSeparator();
        continue;
      }
      if (*value == kVoidRow) continue;
      ++named;
      const TPlugin* d = FindDescriptor(*value);
      if (!d) {
        ++missing;
        continue;
      }
      if (d->OnToolbar) AppendButton(*d);
    }
    if (named > 0 && missing == named) UseDefaultLayout();
  }
  if (ButtonCount() == 0) items_.clear();
  Synchronise();
}

}  // namespace ide
