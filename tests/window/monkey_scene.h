#pragma once

class TForm1;

// Starts the scene library and gives the window its 3D presenter, as the program does.
void AttachScene(TForm1& form);
