// A stand-in plug-in tool for the plug-in host's tests. It reads the hand-over file named by its
// first argument, opens a message endpoint and writes one line "<message> <wParam>" to its log for
// every message it receives; WM_CLOSE (or SIGTERM) ends it.
// Options: --log=<path>; --no-endpoint (no window at all); --window (announces its endpoint with set
// request 1); --claim=<id> (sends its requests under another PluginID); --answer=<n> (answers events
// 256 and 257 by set request 256 / 257 with the byte n); --hang (never answers events 256 and 257
// in time); --die (ends at once on events 256 and 257); --flood=<n> (posts n set requests 22 once
// connected); --refresh (sends message 1025 once connected); --script=<file> (sends the requests of
// the file, one a line, once connected, and logs each answer).
//
// A script line is "get|set <code> <argument>... [: <answer cell>...]". Arguments are written into
// the request block in order: i<n> an integer, b<n> a byte, s<text> a string, D<text> the data
// file's text (not a cell), f<n> n bytes 'A' without a zero byte. Texts are percent-encoded (%20 a blank,
// %0D%0A a line end). The answer cells i, b and s are read from offset 0 after the reply, F is the data
// file's text and S the selection file's text; the log line is "= " and the answers joined by "|" (texts
// percent-encoded again for their CR, LF, "|" and "%"). "wait <ms>" pauses; "exit" ends the tool at once.
// After the script the tool logs "done" and ends, unless --stay is given.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ide/plugins/cMMObject.h"
#include "platform/IniFile.h"
#include "platform/LocalIpc.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnTerm(int) {
  g_stop = 1;
}

std::string Option(int argc, char** argv, const std::string& name, const std::string& def = "") {
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == name) return "1";
    if (a.rfind(name + "=", 0) == 0) return a.substr(name.size() + 1);
  }
  return def;
}

std::string Decode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Encode(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c == '\r' || c == '\n' || c == '|' || c == '%') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::signal(SIGTERM, OnTerm);
  plat::IniFile ini(argv[1]);
  const plat::WindowHandle ide = ini.ReadInteger("STARTUP", "ManagerID", 0);
  const int32_t ownId = ini.ReadInteger("STARTUP", "PluginID", 0);
  const std::string claim = Option(argc, argv, "--claim");
  const int32_t id = claim.empty() ? ownId : std::stoi(claim);
  const std::string logPath = Option(argc, argv, "--log");
  const std::string answer = Option(argc, argv, "--answer");
  const bool hang = !Option(argc, argv, "--hang").empty();
  const bool die = !Option(argc, argv, "--die").empty();
  const uint32_t setMessage = plat::RegisterWindowMessage("01112004_WM_PLG_UPDATE_SET");
  ide::TMMObject block("PIB_" + std::to_string(ownId));
  block.Open(4095);

  auto log = [&](const std::string& line) {
    if (logPath.empty()) return;
    if (FILE* f = std::fopen(logPath.c_str(), "a")) {
      std::fprintf(f, "%s\n", line.c_str());
      std::fclose(f);
    }
  };
  bool close = false;
  auto handler = [&](const plat::IpcMessage& m) -> int64_t {
    log(std::to_string(m.message) + " " + std::to_string(m.wParam));
    if (m.message == 16) close = true;
    if (m.message == 1224 && (m.wParam == 256 || m.wParam == 257)) {
      if (die) std::_Exit(0);  // gone while the IDE waits for the answer
      if (hang) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      } else if (!answer.empty()) {
        block.Reset();
        block.WriteByte(static_cast<uint8_t>(std::stoi(answer)));
        plat::SendMessage(ide, setMessage, id, m.wParam, 2000);
      }
    }
    return 0;
  };
  if (!Option(argc, argv, "--no-endpoint").empty()) {
    for (int i = 0; i < 400 && !g_stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return 0;
  }
  plat::LocalIpcReceiver window(handler);
  if (!window.Valid()) return 3;
  window.ServeWhileSending();
  if (!Option(argc, argv, "--window").empty()) {
    block.Reset();
    block.WriteInteger(static_cast<int32_t>(window.Handle()));
    plat::SendMessage(ide, setMessage, id, 1, 2000);
  }
  if (!Option(argc, argv, "--refresh").empty()) plat::SendMessage(ide, 1025, id, 0, 2000);
  if (const std::string flood = Option(argc, argv, "--flood"); !flood.empty())
    for (int i = std::stoi(flood); i > 0; --i) plat::PostMessage(ide, setMessage, id, 22);
  log("ready");
  const std::string script = Option(argc, argv, "--script");
  if (!script.empty()) {
    const uint32_t getMessage = plat::RegisterWindowMessage("01112004_WM_PLG_UPDATE_GET");
    const std::string dataFile = ini.ReadString("STARTUP", "FileData", "");
    const std::string selectedFile = ini.ReadString("STARTUP", "FileSelected", "");
    std::ifstream lines(script);
    std::string line;
    while (std::getline(lines, line) && !g_stop) {
      std::istringstream words(line);
      std::string kind, code;
      words >> kind;
      if (kind == "exit") {
        log("done");
        return 0;
      }
      if (kind == "wait") {
        int ms = 0;
        words >> ms;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end && !g_stop) window.ProcessPending(10);
        continue;
      }
      if (kind != "get" && kind != "set") continue;
      words >> code;
      block.Reset();
      std::string word;
      bool answers = false;
      std::vector<std::string> cells;
      while (words >> word) {
        if (word == ":") {
          answers = true;
        } else if (answers) {
          cells.push_back(word);
        } else if (word[0] == 'i') {
          block.WriteInteger(std::stoi(word.substr(1)));
        } else if (word[0] == 'b') {
          block.WriteByte(static_cast<uint8_t>(std::stoi(word.substr(1))));
        } else if (word[0] == 's') {
          block.WriteString(Decode(word.substr(1)));
        } else if (word[0] == 'f') {
          // n bytes of 'A' and no zero byte: a string that never ends.
          for (int n = std::stoi(word.substr(1)); n > 0; --n) block.WriteByte('A');
        } else if (word[0] == 'D') {
          if (FILE* f = std::fopen(dataFile.c_str(), "wb")) {
            const std::string text = Decode(word.substr(1));
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
          }
        }
      }
      plat::SendMessage(ide, kind == "get" ? getMessage : setMessage, id, std::stol(code, nullptr, 0), 5000);
      block.Reset();
      std::string out = "=";
      for (size_t i = 0; i < cells.size(); ++i) {
        out += i == 0 ? " " : "|";
        const std::string& c = cells[i];
        if (c == "i") out += std::to_string(block.ReadInteger());
        if (c == "b") out += std::to_string(block.ReadByte());
        if (c == "s") out += Encode(block.ReadString());
        if (c == "F") out += Encode(ReadWhole(dataFile));
        if (c == "S") out += Encode(ReadWhole(selectedFile));
      }
      log(out);
    }
    log("done");
    if (Option(argc, argv, "--stay").empty()) return 0;
  }
  // At most 20 s, so a test that fails never leaves the tool behind.
  for (int i = 0; i < 400 && !close && !g_stop; ++i) window.ProcessPending(50);
  return 0;
}
