#include "Platform/TBitmap_Splash.h"

bool Splash_Show_Video() { return true; }
bool Splash_Show_Image() { return true; }
bool Splash_Show_Text() { return true; }
