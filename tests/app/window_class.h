#pragma once
#include <string>

// The class of an X window's WM_CLASS, as the desktop matches it with StartupWMClass; empty if none.
std::string WindowClass(unsigned long window);

// Whether an X window carries an icon (_NET_WM_ICON), which window lists and task bars show.
bool HasWindowIcon(unsigned long window);
