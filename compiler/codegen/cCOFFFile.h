#pragma once
// TCOFF: the writer of the PIC18 COFF debug file <source>.cof (magic 0x1240), built from the
// debug information file <source>.idf alone. The compile sequence's debug step calls LoadFromIDF
// and SaveToFile on core 0 with the COFF flag on, and Clear whenever it wrote a ".idf".
#include <string>

#include "platform/Object.h"

namespace cv {

class TCOFF : public plat::TObject {
 public:
  // Builds the COFF image from the ".idf" file; a missing file changes nothing.
  void LoadFromIDF(const std::string& idfPath);
  // Writes the image as the ".cof" file.
  void SaveToFile(const std::string& cofPath);
  // Empties the PIC18 COFF tables.
  void Clear();
};

// The process-wide PIC18 writer.
TCOFF& COFF();

}  // namespace cv
