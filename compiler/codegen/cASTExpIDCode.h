#pragma once
// The code of identifier expressions (data access, calls, casts, computed calls and pointer
// registers), installed into the identifiers' service table (ExpIdentifierCodeServices) together
// with the other expression entries whenever a code list is created.
namespace cv {

class TASTExpID;
class TASTCode;

void PrepareIdentifierCode(TASTExpID& id, TASTCode& code);
void GenerateIdentifierCode(TASTExpID& id, TASTCode& code);
void InstallIdentifierCodeServices();

}  // namespace cv
