#pragma once
// The code-list entries of the expression nodes' service table (ExpCodeServices): the nodes sit
// below the code list and reach its temporaries, places, labels and statements through them.
namespace cv {

// Fills in every entry; the code list calls it whenever a list is created.
void InstallExpressionCodeServices();

}  // namespace cv
