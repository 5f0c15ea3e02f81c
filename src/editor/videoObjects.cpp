// Making videos: the new-video command and the builder from a stored block.
#include "ChildWin.h"

void TMDIChild::CreateNewVideo() {}
void TMDIChild::CreateVideo(const std::string&, bool) {}
