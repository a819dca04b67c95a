// The back-ends of the splash built-ins (show_video, show_image, show_text
// and their splash_ and action_ forms). The game shows no splash screens:
// each back-end shows nothing and reports success, so scripts carry on.
#pragma once

bool Splash_Show_Video();
bool Splash_Show_Image();
bool Splash_Show_Text();
