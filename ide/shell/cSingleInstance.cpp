// The single-instance guard and the hand-over (see cSingleInstance.h). The guard mutex is a named
// mutex whose life follows its holders: it exists exactly while a first instance holds it open,
// also when that instance crashed, since a dead holder drops its share. The block is accessed as
// every user of a named block does: cursor to the start, lock (500 ms at most, the access goes on
// without it), the cells, unlock.
#include "ide/shell/cSingleInstance.h"

#include <algorithm>

#include "platform/Paths.h"
#include "platform/TempFolder.h"

namespace ide {

void TSingleInstance::Run(const std::vector<std::string>& args, std::ostream& notes) {
  Close();
  isFirstInstance_ = true;
  handOverText_.clear();
  message_ = plat::RegisterWindowMessage(kHandOverMessageName);
  for (const std::string& refused : plat::RefusedTempRoots())
    notes << "Corvane IDE: runtime folder refused: " << refused << "\n";
  block_ = std::make_unique<TMMServer>(kHandOverBlockName, kHandOverBlockSize);

  if (!mutex_.Open(kGuardMutexName)) {
    mutexCode_ = kMutexFailed;
    notes << "Corvane IDE: no private runtime folder for the single-instance guard; "
             "taking another IDE to be running\n";
  } else {
    mutexCode_ = mutex_.ExistedBefore() ? kMutexAlreadyExists : kMutexCreatedNew;
  }
  if (mutexCode_ == kMutexCreatedNew) return;

  // Another IDE runs (or the guard cannot tell): hand the file over and end.
  isFirstInstance_ = false;
  if (!args.empty()) {
    handOverText_ = args.front();
    if (!handOverText_.empty() && handOverText_.front() != '/')
      handOverText_ = plat::JoinPath(plat::CurrentFolder(), handOverText_);
  }
  // The flag, the name and its zero byte must fit the block as it exists (a block created earlier
  // keeps its own size); a name that does not fit is handed over empty, never cut.
  const size_t room = block_->IsOpen() ? block_->MappedSize() : static_cast<size_t>(kHandOverBlockSize);
  const size_t longest = std::min(kMaxHandOverName, room >= 2 ? room - 2 : 0);
  if (handOverText_.size() > longest) {
    notes << "Corvane IDE: the file name is longer than " << longest
          << " bytes and cannot be handed to the running IDE, which only comes to the front: "
          << handOverText_ << "\n";
    handOverText_.clear();
  }
  if (block_->IsOpen()) {
    block_->Reset();
    block_->Lock();
    block_->WriteByte(HandOverBlock::kRequest);
    block_->WriteString(handOverText_);
    block_->Unlock();
  }
  plat::BroadcastMessage(message_, 0, 0, true);
  mutex_.Close();
}

bool TSingleInstance::AppMessage(const plat::IpcMessage& message, const THandOverActions& actions) {
  if (message_ == 0 || message.message != message_) return false;
  TMMServer* block = block_.get();
  if (!block) return true;
  block->Reset();
  block->Lock();
  const uint8_t flag = block->ReadByte();
  block->Unlock();
  if (flag != HandOverBlock::kNothing) {
    block->Lock();
    const std::string name = block->ReadString();
    block->Unlock();
    const bool exists = actions.fileExists ? actions.fileExists(name) : plat::FileExists(name);
    if (!name.empty() && exists && actions.openOrActivate) actions.openOrActivate(name);
    if (actions.restoreIfMinimized) actions.restoreIfMinimized();
    if (actions.forceForeground) actions.forceForeground();
    block->Reset();
    block->Lock();
    block->WriteByte(HandOverBlock::kNothing);
    block->Unlock();
  }
  return true;
}

void TSingleInstance::Close() {
  block_.reset();
  mutex_.Close();
}

TSingleInstance& SingleInstance() {
  static TSingleInstance guard;
  return guard;
}

}  // namespace ide
