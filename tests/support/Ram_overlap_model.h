#pragma once
// The program model the RAM-overlap check works on (see Ram_overlap.h): objects in RAM cut into
// byte cells, routines as lists of steps (an instruction or a C statement) with the cells each
// reads and writes and where control goes next, the roots the chip starts from, and the frame
// records of the debug file. The two readers (PIC18 assembler, expanded C) fill it; one analysis
// judges it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/Ram_overlap.h"

namespace cvtest::ramcheck {

enum class Storage {
  Module,     // a module variable or a variable at an address of its own: holds its value always
  Parameter,  // a procedure's parameter: written by the caller, read by the procedure
  Frame,      // any other frame object (local, result, a handler's frame data)
  Temporary   // a temporary of an expression or a statement
};

struct Object {
  std::string name;      // the base name as the code writes it
  std::string identity;  // views of one storage (a temporary read at another width) share it
  Storage storage = Storage::Module;
  uint64_t first = 0;  // address of the first byte
  uint32_t bytes = 1;
};

struct Cell {
  int object = 0;
  uint32_t offset = 0;  // byte within the object
  uint64_t Address(const std::vector<Object>& objects) const { return objects[object].first + offset; }
};

struct Step {
  std::vector<int> uses;   // cells read
  std::vector<int> defs;   // cells written
  std::vector<int> kills;  // of the written cells, those written whole (their old value is gone)
  std::vector<int> next;   // the steps control may go to next, in this routine
  int call = -1;           // the routine this step calls (its effects happen here)
  std::string text;        // for the findings
};

struct Routine {
  std::string name;
  std::vector<Step> steps;  // step 0 is the entry
};

struct Root {
  int routine = 0;
  int priority = 0;  // 0 the main program; an interrupt handler preempts every lower number
};

struct Frame {
  int routine = -1;  // -1 when the record names no routine of the code
  std::string name;
  uint64_t first = 0;
  uint32_t bytes = 0;
  // The records of the procedure's parameters, locals and result that name relocatable bytes:
  // each must lie in the frame.
  std::vector<std::pair<std::string, uint64_t>> records;
};

struct Program {
  std::vector<Object> objects;
  std::vector<Cell> cells;
  std::vector<Routine> routines;
  std::vector<Root> roots;
  std::vector<Frame> frames;     // frame records (8-bit road only)
  std::vector<int> objectCells;  // first cell of each object; its cells follow in order

  // Adds an object with one cell per byte and returns its index.
  int AddObject(const Object& object);
  int CellOf(int object, uint32_t offset) const { return objectCells[object] + static_cast<int>(offset); }
};

// Judges the model: the findings of both witnesses.
std::vector<std::string> Analyse(const Program& program);

// The storage an object's base name shows (its class letters and unique suffix), and the
// identity of its storage: a temporary's unique number, or the name itself.
Storage StorageOfKey(const std::string& key);
std::string IdentityOfKey(const std::string& key);
// Bytes of an object by the size suffix of its name ("_U08", "_S16", "_U272", "_F32"); 0 when the
// name has none.
uint32_t BytesOfKey(const std::string& key);

}  // namespace cvtest::ramcheck
