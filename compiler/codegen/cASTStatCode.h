#pragma once
// Installs the statement nodes' code-list entries (cASTStatCode.h of the tree): each a plain
// forward to TASTCode or the place classes. The code list calls it whenever a list is created.
namespace cv {

void InstallStatementCodeServices();

}  // namespace cv
