// Printing the question page.
#include "ChildWin.h"

void TMDIChild::PrintClick() {}
void TMDIChild::PageSetupClick() {}
