// The plug-in manager (see cPluginMgr.h).
#include "ide/plugins/cPluginMgr.h"

#include <QCoreApplication>
#include <algorithm>

#include "platform/Text.h"

namespace ide {

namespace {
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
}  // namespace

uint32_t TPluginMgr::GetMessage() {
  static const uint32_t n = plat::RegisterWindowMessage(plg::kGetMessageName);
  return n;
}

uint32_t TPluginMgr::SetMessage() {
  static const uint32_t n = plat::RegisterWindowMessage(plg::kSetMessageName);
  return n;
}

TPluginMgr::TPluginMgr(plat::WindowHandle appWindow, std::string descriptorFolder, TPluginFolders folders,
                       std::string tempFolder)
    : appWindow_(appWindow),
      tempFolder_(std::move(tempFolder)),
      table_(kPluginTableBlock, 65535),
      descriptors_(descriptorFolder, std::move(folders)),
      userPluginFolder_(descriptorFolder),
      toolbar_(&descriptors_, descriptorFolder) {
  Reload();
  if (QCoreApplication::instance()) {
    timer_ = std::make_unique<QTimer>();
    timer_->setInterval(500);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Check(); });
    timer_->start();
  }
  WriteTable();
}

void TPluginMgr::Reload() {
  descriptors_.Reload();
  strips_ = BuildPluginPictures(descriptors_, userPluginFolder_);
  toolbar_.Synchronise();
}

TPluginMgr::~TPluginMgr() {
  timer_.reset();
  processes_.clear();
}

void TPluginMgr::Shutdown() {
  if (timer_) timer_->stop();
  ClearProcesses();
}

TPluginProcess* TPluginMgr::FindProcess(int64_t pluginId) const {
  for (const auto& p : processes_)
    if (p->PluginID == pluginId) return p.get();
  return nullptr;
}

TPluginProcess* TPluginMgr::SameProgram(const TPluginProcess& process) {
  const std::string program = Lower(process.Descriptor().ResolvedProgram);
  for (const auto& p : processes_)
    if (p.get() != &process && Lower(p->Descriptor().ResolvedProgram) == program && p->IsRunning())
      return p.get();
  return nullptr;
}

void TPluginMgr::Start(const TPlugin& descriptor, bool programmingRole) {
  auto process = std::make_unique<TPluginProcess>(&descriptor, appWindow_, tempFolder_);
  process->ProgrammingRole = programmingRole;
  process->SetRedirect(Redirect);
  if (OnProcessCreated) OnProcessCreated(*process);
  if (descriptor.InstanceMode == 0) {
    if (TPluginProcess* old = SameProgram(*process)) Remove(old);
  } else if (descriptor.InstanceMode == 1) {
    if (TPluginProcess* old = SameProgram(*process)) {
      old->ProgrammingRole = programmingRole;
      if (OnProcessCreated) OnProcessCreated(*old);
      old->NotifyHandover();
      return;
    }
  }
  if (!process->Start()) return;
  processes_.push_back(std::move(process));
  WriteTable();
}

void TPluginMgr::StartAutoPlugins() {
  for (int i = 0; i < descriptors_.Count(); ++i)
    if (TPlugin* d = descriptors_.Item(i); d && d->AutoStart) Start(*d, false);
}

void TPluginMgr::Remove(TPluginProcess* process) {
  auto it =
      std::find_if(processes_.begin(), processes_.end(), [&](const auto& p) { return p.get() == process; });
  if (it == processes_.end()) return;
  std::unique_ptr<TPluginProcess> owned = std::move(*it);
  processes_.erase(it);
  if (owned->DisablesIde && DisableCount > 0) {
    --DisableCount;
    if (DisableCount == 0 && OnSetRequest) OnSetRequest(psrEnableIde, owned.get());
  }
  owned.reset();
  WriteTable();
}

void TPluginMgr::ClearProcesses() {
  processes_.clear();
  if (DisableCount > 0) {
    DisableCount = 0;
    if (OnSetRequest) OnSetRequest(psrEnableIde, nullptr);
  }
  WriteTable();
}

void TPluginMgr::Check() {
  std::vector<TPluginProcess*> ended;
  for (const auto& p : processes_)
    if (!p->IsRunning()) ended.push_back(p.get());
  for (TPluginProcess* p : ended) Remove(p);
  TPluginProcess::ReapEnded();
  if (descriptors_.HasChanged() && OnDescriptorsChanged) OnDescriptorsChanged(*this);
}

void TPluginMgr::PostEvent(int32_t code) {
  for (const auto& p : processes_) {
    if (!p->IsRunning()) continue;
    if (p->Window != 0)
      plat::PostMessage(p->Window, kPluginEventMessage, code, 0);
    else if (code == pevExplorerRefreshed)
      p->NotifyExplorer();
    else if (code == pevCompiled)
      p->NotifyCompiled();
  }
}

void TPluginMgr::SendEvent(int32_t code) {
  // A copy of the list: a request served during the wait may not free an entry under the loop,
  // but a removal by the check must not invalidate it either.
  std::vector<int32_t> ids;
  for (const auto& p : processes_)
    if (p->IsRunning() && p->Window != 0) ids.push_back(p->PluginID);
  for (int32_t id : ids)
    if (TPluginProcess* p = FindProcess(id))
      plat::SendMessage(p->Window, kPluginEventMessage, code, 0, SendTimeoutMs);
}

void TPluginMgr::PostSelection(const std::string& text) {
  for (const auto& p : processes_)
    if (p->IsRunning() && p->Window != 0 && p->SelectedText != text)
      plat::PostMessage(p->Window, kPluginEventMessage, pevSelection, 0);
}

void TPluginMgr::WriteTable() {
  if (!table_.IsOpen()) return;
  const bool locked = table_.Lock();
  table_.Reset();
  table_.WriteInteger(static_cast<int32_t>(appWindow_));
  table_.WriteInteger(static_cast<int32_t>(processes_.size()));
  for (const auto& p : processes_) {
    table_.WriteInteger(p->ProcessId());
    table_.WriteInteger(p->PluginID);
    table_.WriteString(p->MutexName);
    table_.WriteString(p->BlockName);
    table_.WriteString(p->DataFile);
    table_.WriteString(p->SelectedFile);
  }
  if (locked) table_.Unlock();
}

bool TPluginMgr::HandleMessage(const plat::IpcMessage& m) {
  const bool get = m.message == GetMessage(), set = m.message == SetMessage();
  if (m.message != kPluginRefreshMessage && !get && !set) return false;
  TPluginProcess* process = FindProcess(m.wParam);
  // Only the program the IDE started for that id may speak for it.
  if (!process || process->ProcessId() <= 0 || m.senderPid != process->ProcessId()) return true;
  const int32_t code = static_cast<int32_t>(m.lParam);
  if (m.message == kPluginRefreshMessage) {
    if (OnProcessCreated) OnProcessCreated(*process);
    process->WriteHandover();
  } else if (get) {
    GetRequest(code, *process);
  } else {
    SetRequest(code, *process);
  }
  return true;
}

void TPluginMgr::GetRequest(int32_t code, TPluginProcess& process) {
  TMMObject& block = process.Block();
  switch (code) {
    case pgrIdePresent:
    case pgrProgrammingRole: {
      const bool locked = block.Lock();
      block.Reset();
      if (code == pgrIdePresent)
        block.WriteInteger(1);
      else
        block.WriteByte(process.ProgrammingRole ? 1 : 0);
      if (locked) block.Unlock();
      return;
    }
    case pgrFileText:
    case pgrRtfText:
      if (const ProcessEvent& fill = code == pgrFileText ? OnFileText : OnRtfText) fill(process);
      process.WriteDataFile();
      return;
    case pgrSelectedText:
      if (OnSelectedText) OnSelectedText(process);
      process.WriteSelectionFile();
      return;
    default:
      block.Reset();
      if (OnGetRequest) OnGetRequest(code, &process);
  }
}

void TPluginMgr::SetRequest(int32_t code, TPluginProcess& process) {
  TMMObject& block = process.Block();
  block.Reset();
  switch (code) {
    case psrWindow:
      process.SetWindow(block.ReadInteger());
      return;
    case psrInsertText:
    case psrInsertTextAt:
    case psrReplaceText:
      process.ReadDataFile();
      break;
    case psrDisableIde: {
      const bool first = !process.DisablesIde;
      if (first) {
        ++DisableCount;
        process.DisablesIde = true;
      }
      block.Reset();
      block.WriteByte(first ? 1 : 0);
      if (first && DisableCount == 1 && OnSetRequest) OnSetRequest(psrDisableIde, &process);
      return;
    }
    case psrEnableIde: {
      bool lowered = false;
      if (process.DisablesIde && DisableCount > 0) {
        --DisableCount;
        lowered = true;
      }
      process.DisablesIde = false;
      block.Reset();
      block.WriteByte(lowered ? 1 : 0);
      if (lowered && DisableCount == 0 && OnSetRequest) OnSetRequest(psrEnableIde, &process);
      return;
    }
    default:
      break;
  }
  block.Reset();
  if (OnSetRequest) OnSetRequest(code, &process);
}

}  // namespace ide
