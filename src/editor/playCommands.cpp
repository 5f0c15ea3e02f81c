// Trying a question: play, pause, mark, cheat and reset.
#include "ChildWin.h"

void TMDIChild::PlayClick() {}
void TMDIChild::PauseClick() {}
void TMDIChild::MarkAnswer() {}
void TMDIChild::ResetQuestion() {}
void TMDIChild::ShowAnswers() {}
void TMDIChild::RestoreUserAnswers() {}
void TMDIChild::Cheat1Click() {}
