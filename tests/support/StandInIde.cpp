// The stand-in IDE (see StandInIde.h).
#include "support/StandInIde.h"

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

namespace cvtest {

namespace {

constexpr uint32_t kGet = 0xC103;  // "01112004_WM_PLG_UPDATE_GET"
constexpr uint32_t kSet = 0xC104;  // "01112004_WM_PLG_UPDATE_SET"

// A write cursor over a block, as the IDE's block class lays cells out.
struct Cells {
  uint8_t* data;
  size_t size;
  size_t at = 0;
  void Integer(int32_t v) {
    if (at + 4 > size) return;
    for (int i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
    at += 4;
  }
  void String(const std::string& s) {
    if (at + s.size() + 1 > size) return;
    std::memcpy(data + at, s.data(), s.size());
    data[at + s.size()] = 0;
    at += s.size() + 1;
  }
  int32_t ReadInteger() {
    if (at + 4 > size) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data[at + i]) << (8 * i);
    at += 4;
    return static_cast<int32_t>(v);
  }
  std::string ReadString() {
    std::string s;
    while (at < size && data[at] != 0) s += static_cast<char>(data[at++]);
    ++at;
    return s;
  }
};

std::string ReadWhole(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace

StandInIde::StandInIde(const std::string& folder, int32_t pluginId, pid_t pid, int otherEntries)
    : pluginId_(pluginId), dataFile_(folder + "/Plugin.data"), selectionFile_(folder + "/Plugin.selected") {
  std::ofstream(dataFile_, std::ios::binary).flush();
  std::ofstream(selectionFile_, std::ios::binary).flush();
  const std::string id = std::to_string(pluginId);
  pluginMutex_.Open("Mutex_" + id);
  block_.Open("PIB_" + id, 4095);
  blockMutex_.Open("PIB_" + id + "Mutex");
  tableMutex_.Open("PluginManagerGIBMutex");
  receiver_ =
      std::make_unique<plat::LocalIpcReceiver>([this](const plat::IpcMessage& m) { return Handle(m); });
  if (!receiver_->Valid()) receiver_.reset();
  if (table_.Open("PluginManagerGIB", 65535)) {
    tableMutex_.Lock(500);
    Cells t{table_.Data(), table_.Size()};
    t.Integer(static_cast<int32_t>(Window()));
    t.Integer(otherEntries + 1);
    for (int i = 0; i < otherEntries; ++i) {
      const std::string other = std::to_string(9000 + i);
      t.Integer(static_cast<int32_t>(pid) + 100000 + i);
      t.Integer(9000 + i);
      t.String("Mutex_" + other);
      t.String("PIB_" + other);
      t.String(folder + "/Other" + other + ".data");
      t.String(folder + "/Other" + other + ".selected");
    }
    t.Integer(static_cast<int32_t>(pid));
    t.Integer(pluginId);
    t.String("Mutex_" + id);
    t.String("PIB_" + id);
    t.String(dataFile_);
    t.String(selectionFile_);
    tableMutex_.Unlock();
  }
  if (receiver_) thread_ = std::thread([this] { Run(); });
}

StandInIde::~StandInIde() {
  CloseWindow();
}

bool StandInIde::Valid() const {
  return receiver_ && table_.IsOpen() && block_.IsOpen() && pluginMutex_.IsOpen();
}

void StandInIde::Run() {
  for (;;) {
    {
      std::lock_guard<std::mutex> g(lock_);
      if (stop_) return;
    }
    receiver_->ProcessPending(20);
  }
}

void StandInIde::CloseWindow() {
  {
    std::lock_guard<std::mutex> g(lock_);
    stop_ = true;
  }
  if (thread_.joinable()) thread_.join();
  receiver_.reset();
}

void StandInIde::SetCaret(int32_t column, int32_t line) {
  std::lock_guard<std::mutex> g(lock_);
  caretColumn_ = column;
  caretLine_ = line;
}

void StandInIde::SetFileOpen(bool open) {
  std::lock_guard<std::mutex> g(lock_);
  fileOpen_ = open;
}

void StandInIde::WriteTableBytes(const std::string& bytes) {
  if (!table_.IsOpen()) return;
  std::memset(table_.Data(), 0, table_.Size());
  std::memcpy(table_.Data(), bytes.data(), std::min(bytes.size(), table_.Size()));
}

int64_t StandInIde::Handle(const plat::IpcMessage& m) {
  // The manager swallows every request; only its own plug-in's are carried out.
  if ((m.message != kGet && m.message != kSet) || m.wParam != pluginId_) return 0;
  IdeRequest r;
  r.get = m.message == kGet;
  r.code = static_cast<int32_t>(m.lParam);
  Cells b{block_.Data(), block_.Size()};
  std::unique_lock<std::mutex> g(lock_);
  if (r.get) {
    if (r.code == 0x8000) {
      blockMutex_.Lock(500);
      b.Integer(1);
      blockMutex_.Unlock();
    } else if (r.code == 0x800E && fileOpen_) {
      b.Integer(caretColumn_);
      b.Integer(caretLine_);
    }
  } else if (r.code == 3) {
    r.text = b.ReadString();
  } else if (r.code == 6) {
    const bool locked = pluginMutex_.Lock(1000);
    r.text = ReadWhole(dataFile_);
    if (locked) pluginMutex_.Unlock();
  } else if (r.code == 10) {
    r.integers.push_back(b.ReadInteger());
    r.integers.push_back(b.ReadInteger());
  }
  requests_.push_back(std::move(r));
  changed_.notify_all();
  return 0;
}

std::vector<IdeRequest> StandInIde::Requests() const {
  std::lock_guard<std::mutex> g(lock_);
  return requests_;
}

bool StandInIde::WaitForRequests(size_t count, int timeoutMs) const {
  std::unique_lock<std::mutex> g(lock_);
  return changed_.wait_for(g, std::chrono::milliseconds(timeoutMs),
                           [&] { return requests_.size() >= count; });
}

}  // namespace cvtest
