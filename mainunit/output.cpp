// The commands of the three small buttons: copy, save and print the results list.
#include "mainunit/mainunit.h"

void TForm1::CopyResults() {}

void TForm1::SaveResults() {}

void TForm1::PrintResults() {}
