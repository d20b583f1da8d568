#pragma once
// The code of identifier expressions (data access, calls, casts, computed calls and pointer
// registers): what the code list's PrepareIdentifier and GenerateIdentifier run for a node.
namespace cv {

class TASTExpID;
class TASTCode;

void PrepareIdentifierCode(TASTExpID& id, TASTCode& code);
void GenerateIdentifierCode(TASTExpID& id, TASTCode& code);

}  // namespace cv
