#pragma once
// TCOFF16: the writer of the 16-bit COFF debug file <source>.cof (magic 0x1236), built from the
// debug information file <source>.idf alone. The compile sequence's debug step calls LoadFromIDF
// and SaveToFile on core 1 with the COFF flag on; each load empties the tables itself.
#include <string>

#include "platform/Object.h"

namespace cv {

class TCOFF16 : public plat::TObject {
 public:
  // Builds the COFF image from the ".idf" file; a missing file changes nothing.
  void LoadFromIDF(const std::string& idfPath);
  // Writes the image as the ".cof" file when an image was built.
  void SaveToFile(const std::string& cofPath);
  void ClearTables();
};

// The process-wide 16-bit writer.
TCOFF16& COFF16();

}  // namespace cv
