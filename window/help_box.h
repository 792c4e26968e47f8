#pragma once

class QMessageBox;

// A message box whose text may be taller than the screen: the text goes into a scrolling area as
// wide as the box's usual text and at most as tall as leaves the box, its title bar and its buttons on
// the screen. The box keeps its text(), buttons and answers.
void FitBoxToScreen(QMessageBox& box);
