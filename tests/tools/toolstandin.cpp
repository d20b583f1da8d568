// Stand-in for the chip makers' tool chains, for the driver tests. Installed (as links) under the
// names of the tools it stands for, it acts by the name it was started under:
//   pic32-gcc, pic32-ld, pic32-bin2hex   the 32-bit compiler, linker and HEX converter
//   coff-cc1, coff-as, coff-ld, coff-bin2hex   the 16-bit compiler, assembler, linker, converter
// Each run is appended to the file named by CVTEST_TOOL_LOG: "RUN <name>", "CWD <folder>", one
// "ARG <argument>" per argument, "END". What a tool does is steered by marker words in the file
// it reads (the C source, or what the previous stand-in wrote from it):
//   STANDIN:compile-error   compiler prints a GCC error with a final full stop and fails
//   STANDIN:compile-silent  compiler fails without a message and without output
//   STANDIN:as-error        assembler prints an error and fails
//   STANDIN:link-fail       linker fails without output
//   STANDIN:rom-full        16-bit linker reports "could not allocate section" and fails
//   STANDIN:no-map          32-bit linker writes no map
//   STANDIN:hex-fail        HEX converter fails
//   STANDIN:compile-hang    compiler writes its pid to <CVTEST_TOOL_LOG>.pid and sleeps for a
//                           minute (for the tests that end a driver while a tool runs)
// Outputs carry their input's text, so markers travel down the steps. The 16-bit compiler turns
// lines "//ASM:<text>" of the C source into assembler lines <text>. The 32-bit linker copies the
// text of its last -T script to <output>.script; the 16-bit linker fails when an object file it
// is given does not exist.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Read(const std::string& path, bool* ok = nullptr) {
  std::ifstream f(path, std::ios::binary);
  if (ok) *ok = static_cast<bool>(f);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
}

bool Has(const std::string& text, const char* marker) {
  return text.find(std::string("STANDIN:") + marker) != std::string::npos;
}

bool EndsWith(const std::string& s, const char* suffix) {
  std::string x = suffix;
  return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

void Log(const std::string& name, const std::vector<std::string>& args) {
  const char* log = std::getenv("CVTEST_TOOL_LOG");
  if (!log || !*log) return;
  std::ofstream f(log, std::ios::app);
  char cwd[4096];
  f << "RUN " << name << "\n";
  if (getcwd(cwd, sizeof cwd)) f << "CWD " << cwd << "\n";
  for (const auto& a : args) f << "ARG " << a << "\n";
  f << "END\n";
}

// The value of "-o<file>" or "-o <file>".
std::string Output(const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o" && i + 1 < args.size()) return args[i + 1];
    if (args[i].rfind("-o", 0) == 0 && args[i].size() > 2) return args[i].substr(2);
  }
  return {};
}

std::string FirstWithSuffix(const std::vector<std::string>& args, const char* suffix) {
  for (const auto& a : args)
    if (!a.empty() && a[0] != '-' && EndsWith(a, suffix)) return a;
  return {};
}

int Pic32Gcc(const std::vector<std::string>& args) {
  std::string source = FirstWithSuffix(args, ".c"), object = Output(args);
  std::string text = Read(source);
  if (Has(text, "compile-error")) {
    std::fprintf(stderr, "%s: In function 'main':\n", source.c_str());
    std::fprintf(stderr, "%s:12:4: error: 'FOO' undeclared (first use in this function).\n", source.c_str());
    std::fprintf(stderr, "%s:13:4: error: expected ';' before '}' token..\n", source.c_str());
    return 1;
  }
  if (Has(text, "compile-silent")) return 1;
  if (Has(text, "compile-hang")) {
    if (const char* log = std::getenv("CVTEST_TOOL_LOG"))
      Write(std::string(log) + ".pid", std::to_string(getpid()));
    sleep(60);
    return 1;
  }
  Write(object, text);
  return 0;
}

int Pic32Ld(const std::vector<std::string>& args) {
  std::string elf = Output(args), map, script, object;
  for (const auto& a : args) {
    if (a.rfind("-Map=", 0) == 0) map = a.substr(5);
    if (a.rfind("-T", 0) == 0) script = a.substr(2);
    if (object.empty() && !a.empty() && a[0] != '-' && EndsWith(a, ".o")) object = a;
  }
  std::string text = Read(object);
  Write(elf + ".script", Read(script));
  if (Has(text, "link-fail")) return 1;
  if (!Has(text, "no-map")) {
    Write(map,
          ".reset          0xbfc00000       0x10 load address 0x1fc00000\n"
          ".bev_excpt      0xbfc00380       0x180 load address 0x1fc00380\n"
          "Total Program Memory used   :  0x2b68  11112 bytes\n");
  }
  Write(elf, text);
  return 0;
}

int Bin2Hex(const std::vector<std::string>& args, const char* inputSuffix) {
  std::string in = FirstWithSuffix(args, inputSuffix);
  std::string text = Read(in);
  if (Has(text, "hex-fail")) return 1;
  Write(in.substr(0, in.size() - std::string(inputSuffix).size()) + ".hex", ":00000001FF\n");
  return 0;
}

int CoffCc1(const std::vector<std::string>& args) {
  std::string out = Output(args);
  if (!args.empty() && args[0] == "-E") {  // start-up preprocessing
    bool ok = false;
    std::string text = Read(args[1], &ok);
    if (!ok) return 1;
    Write(out, text);
    return 0;
  }
  std::string text = Read(FirstWithSuffix(args, ".c"));
  if (Has(text, "compile-silent")) return 1;
  std::string s;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("//ASM:", 0) == 0)
      s += line.substr(6) + "\n";
    else if (line.find("STANDIN:") != std::string::npos)
      s += ";" + line + "\n";
  }
  Write(out, s);
  return 0;
}

int CoffAs(const std::vector<std::string>& args) {
  std::string in;
  for (const auto& a : args)
    if (!a.empty() && a[0] != '-' && (EndsWith(a, ".s") || EndsWith(a, ".pre"))) in = a;
  bool ok = false;
  std::string text = Read(in, &ok);
  if (!ok) {
    std::printf("Assembler messages:\nError: can't open %s for reading: No such file or directory\n",
                in.c_str());
    return 1;
  }
  if (Has(text, "as-error")) {
    std::printf("%s: Assembler messages:\n%s:2: Error: invalid operands (mov.b).\n", in.c_str(), in.c_str());
    return 1;
  }
  Write(Output(args), text);
  return 0;
}

int CoffLd(const std::vector<std::string>& args) {
  std::string cof = Output(args), object;
  for (const auto& a : args) {
    if (a.empty() || a[0] == '-' || !EndsWith(a, ".o")) continue;
    bool ok = false;
    std::string text = Read(a, &ok);
    if (!ok) {
      std::printf("coff-ld: cannot find %s\n", a.c_str());
      return 1;
    }
    if (object.empty()) object = text;
  }
  if (Has(object, "rom-full")) {
    std::printf("coff-ld: Link Error: Could not allocate section .text, size = 70000 bytes\n");
    return 1;
  }
  if (Has(object, "link-fail")) return 1;
  std::printf("Program Memory  [Origin = 0x200, Length = 0x155fe]\n\n");
  std::printf("Total program memory used (bytes):          0x1a2c  (6700) 5%%\n");
  Write(cof, object);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string self = argv[0];
  std::string name = self.substr(self.find_last_of('/') + 1);
  std::vector<std::string> args(argv + 1, argv + argc);
  Log(name, args);
  if (name == "pic32-gcc") return Pic32Gcc(args);
  if (name == "pic32-ld") return Pic32Ld(args);
  if (name == "pic32-bin2hex") return Bin2Hex(args, ".elf");
  if (name == "coff-cc1") return CoffCc1(args);
  if (name == "coff-as") return CoffAs(args);
  if (name == "coff-ld") return CoffLd(args);
  if (name == "coff-bin2hex") return Bin2Hex(args, ".cof");
  std::fprintf(stderr, "toolstandin: unknown tool name %s\n", name.c_str());
  return 2;
}
