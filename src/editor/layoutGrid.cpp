// The layout grid and the Align command.
#include "ChildWin.h"

void TMDIChild::drawGrid() {}
void TMDIChild::clearGrid() {}
void TMDIChild::alignSelected(int) {}
