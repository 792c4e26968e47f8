#pragma once

#include <tform1.h>

#include <memory>

// Starts the scene library and gives the window its 3D presenter, as the program does.
void AttachScene(TForm1& form);

// The window as the game makes it, with its 3D view and data files, shown on the real (virtual) screen.
std::unique_ptr<TForm1> RealForm(TFormOptions options);
