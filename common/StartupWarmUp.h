#pragma once

// What the first window of every start needs from the system, made ready
// while the start waits anyway (for an instance that is just ending): the
// display driver and this thread's connection to the display, the window
// theme, and the font system with the faces the layouts name. It shows
// nothing and leaves nothing behind that a window, a test or a second
// instance could see.
void WarmUpWindowing();
